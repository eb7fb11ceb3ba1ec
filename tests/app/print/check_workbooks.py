#!/usr/bin/env python3
"""Reads back the workbooks the spreadsheet export writes, as another program would.

Runs the test binary's WorkbookSamples test to write them into a temporary folder,
then opens each one with openpyxl and checks it cell by cell.

Usage:  check_workbooks.py TEST_BINARY
"""

import os
import subprocess
import sys
import tempfile
import zipfile

try:
    import openpyxl
    from openpyxl.worksheet.protection import hash_password
except ImportError:
    sys.exit("python3-openpyxl is missing: run scripts/setup-deps.sh")

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def equal(actual, expected, what):
    check(actual == expected, f"{what}: {actual!r}, expected {expected!r}")


def rgb(colour):
    return colour.rgb if colour is not None else None


SILVER = "FFC0C0C0"
PALE = "FFFFFF80"
NAVY = "FF000080"
WEB = "https://tombolix.velmora.example/"


def boxed(cell, colour, what):
    for side in ("left", "right", "top", "bottom"):
        edge = getattr(cell.border, side)
        check(edge.style == "thin" and rgb(edge.color) == colour,
              f"{what}: {side} border {edge.style} {rgb(edge.color)}, expected thin {colour}")


def no_formulas(path):
    with zipfile.ZipFile(path) as z:
        for name in z.namelist():
            if name.startswith("xl/worksheets/"):
                check(b"<f>" not in z.read(name) and b"<f " not in z.read(name),
                      f"{path}: a formula in {name}")


def common(path, ws):
    no_formulas(path)
    check(ws.protection.sheet, f"{path}: the sheet is not protected")
    equal(ws.protection.password, hash_password("385-Kol-7106"), f"{path}: password hash")
    check(not ws.sheet_view.showGridLines, f"{path}: grid lines shown")
    for col, width in (("B", 3), ("C", 15)):
        w = ws.column_dimensions[col].width
        check(abs(w - (width + 0.71)) < 0.05, f"{path}: column {col} width {w}")


def ten(path):
    wb = openpyxl.load_workbook(path)
    ws = wb.active
    common(path, ws)
    equal(ws.title, "Pool", "ten: sheet name")
    equal(ws["H1"].value, "POOL NIGHT", "ten: title")
    check(ws["H1"].font.b, "ten: title bold")
    equal(ws["H1"].font.name, "Arial", "ten: font")
    equal(ws["H1"].font.sz, 9, "ten: font size")
    for k in range(1, 11):
        cell = ws.cell(row=2, column=3 + k)
        equal(cell.value, k, f"ten: {cell.coordinate}")
        equal(cell.data_type, "n", f"ten: {cell.coordinate} is a number")
        boxed(cell, "FF000000", f"ten: {cell.coordinate}")
    for k in range(51, 55):
        equal(ws.cell(row=7, column=4 + k - 51).value, k, f"ten: number {k}")
    for col in "HIJKLM":
        cell = ws[f"{col}7"]
        equal(cell.value, None, f"ten: filler {col}7 value")
        equal(cell.fill.fill_type, "solid", f"ten: filler {col}7 fill")
        equal(rgb(cell.fill.fgColor), SILVER, f"ten: filler {col}7 colour")
    equal(ws["N7"].value, None, "ten: N7")
    equal(rgb(ws["J2"].fill.fgColor), PALE, "ten: 7 selected")
    for coordinate, text in (("B3", "Tombolix"), ("B4", "Velmora Software"),
                             ("B8", "Velmora Software")):
        equal(ws[coordinate].value, text, f"ten: {coordinate}")
        equal(rgb(ws[coordinate].font.color), NAVY, f"ten: {coordinate} navy")
        check(ws[coordinate].font.b, f"ten: {coordinate} bold")
    equal(ws["G8"].number_format, ";;;", "ten: hidden notice")
    check(ws["G8"].value.strip().startswith("Velmora Software"), "ten: notice text")
    check(ws.sheet_properties.pageSetUpPr.fitToPage, "ten: printed to fit")
    # one page wide: 1 is the default, which the writer leaves out
    check(ws.page_setup.fitToWidth in (None, 1), "ten: one page wide")
    equal(ws.page_setup.fitToHeight, 0, "ten: as many pages down as it needs")
    for col in "BCDEFGHIJKLM":
        equal(ws[f"{col}9"].border.bottom.style, "thin", f"ten: rule at {col}9")
    equal(ws["N9"].border.bottom.style, None, "ten: the rule ends at M")
    equal(ws["F10"].value, "Tuesday, December 15th", "ten: date")
    equal(ws["L10"].value, "3  Players", "ten: players")
    equal(ws["F10"].alignment.horizontal, "left", "ten: date row left-aligned")
    check(ws["A10"].comment is not None
          and ws["A10"].comment.text.startswith("Spreadsheet created by Tombolix."),
          "ten: the note on A10")
    equal(ws["A11"].value, 1, "ten: line number")
    equal(ws["A11"].number_format, "###.", "ten: line number format")
    equal(ws["C11"].value, " Ann", "ten: Ann")
    equal(ws["D11"].value, 7, "ten: Ann's 7")
    equal(rgb(ws["D11"].fill.fgColor), PALE, "ten: Ann's 7 matched")
    equal(ws["B11"].value, 1, "ten: Ann's count")
    equal(ws["C12"].value, ' =HYPERLINK("http://x","y")', "ten: a formula-like name")
    equal(ws["C12"].data_type, "s", "ten: that name is text")
    equal(ws["C13"].value, " +cmd", "ten: +cmd")
    boxed(ws["M12"], "FF000000", "ten: M12")
    equal(ws["G15"].value, "TOMBOLIX", "ten: footer")
    check(ws["G15"].font.b, "ten: footer bold")
    equal(ws["G16"].font.sz, 8, "ten: notice size")
    equal(ws["G17"].value, WEB, "ten: web address")
    check(ws["G17"].hyperlink is not None and ws["G17"].hyperlink.target == WEB,
          "ten: web link")
    equal(ws["B18"].border.bottom.style, "thin", "ten: comments rule")
    equal([ws[f"B{r}"].value for r in (19, 20, 21, 22)], ["c" * 114, "c" * 114, "c" * 72, "=1+1"],
          "ten: comments")
    equal(ws["B22"].data_type, "s", "ten: a formula-like comment is text")
    with zipfile.ZipFile(path) as z:
        names = z.namelist()
        check(any(n.startswith("xl/media/") and n.endswith(".bmp") for n in names),
              "ten: the emblem picture")
        rels = [z.read(n) for n in names if n.startswith("xl/drawings/_rels/")]
        check(any(WEB.encode() in r for r in rels), "ten: the emblem's link")


def ten_delete(path):
    ws = openpyxl.load_workbook(path).active
    common(path, ws)
    equal(ws["J2"].value, 7, "delete: 7 keeps its value")
    equal(ws["J2"].number_format, ";;;", "delete: 7 hidden")
    equal(ws["D11"].value, 7, "delete: Ann's 7 keeps its value")
    equal(ws["D11"].number_format, ";;;", "delete: Ann's 7 hidden")
    equal(ws["D11"].fill.fill_type, None, "delete: no fill")


def rows_3(path):
    ws = openpyxl.load_workbook(path).active
    common(path, ws)
    equal(ws["G2"].value, "POOL NIGHT", "rows 3: title without the grid")
    equal(ws["A6"].value, 3, "rows 3: the one line")
    equal(ws["A6"].number_format, "###.", "rows 3: its number format")
    equal(ws["A7"].value, None, "rows 3: no second line")
    equal(ws["G8"].value, "TOMBOLIX", "rows 3: footer")
    equal(ws["C2"].value, "Velmora", "rows 3: maker beside the emblem")
    equal(ws["C1"].border.top.style, "thin", "rows 3: top rule")
    equal(ws["C4"].border.bottom.style, "thin", "rows 3: second rule")


def five(path):
    ws = openpyxl.load_workbook(path).active
    common(path, ws)
    for row in (6, 7):
        for col in "IJKLM":
            boxed(ws[f"{col}{row}"], "FF00FFFF", f"five: {col}{row}")
        boxed(ws[f"H{row}"], "FF000000", f"five: H{row}")


def twenty(path):
    ws = openpyxl.load_workbook(path).active
    common(path, ws)
    equal(ws.title, "A game name of thirty-five ...", "twenty: sheet name")
    equal(ws["M1"].value, "POOL NIGHT", "twenty: title")
    equal(ws["W2"].value, 20, "twenty: 20")
    equal(ws["W3"].value, 40, "twenty: 40")
    equal(ws["Q4"].value, 54, "twenty: 54")
    for row in (5, 6, 7):
        for col in range(4, 24):
            cell = ws.cell(row=row, column=col)
            equal(rgb(cell.fill.fgColor), SILVER, f"twenty: {cell.coordinate} silver")
    w = ws.column_dimensions["D"].width
    check(abs(w - (2.57 + 0.71)) < 0.05, f"twenty: column D width {w}")


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as out:
        env = dict(os.environ, TOMBOLIX_WORKBOOK_SAMPLES=out)
        env.setdefault("QT_QPA_PLATFORM", "offscreen")
        run = subprocess.run([binary, "--gtest_filter=SpreadsheetExportTest.WorkbookSamples"],
                             env=env, capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("writing the samples failed:\n" + run.stdout + run.stderr)
        for name, check_one in (("ten.xlsx", ten), ("ten-delete.xlsx", ten_delete),
                                ("rows-3.xlsx", rows_3), ("five.xlsx", five),
                                ("twenty.xlsx", twenty)):
            path = os.path.join(out, name)
            if not os.path.exists(path):
                failures.append(f"{name} was not written")
                continue
            check_one(path)
    for f in failures:
        print("FAIL", f)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
