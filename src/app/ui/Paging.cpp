/*
 * Scrolls the player grid by rotating its rows and moves the edit cell in answer to the mouse. The
 * scroll bars, the wheel and goToLine lead to scrollHgtChanged, which turns the distance from
 * scrollGuard.shown into a number of rows to rotate and then refreshes the labels and the editor.
 * Because rows rotate, a grid row and a line of the game are different things once the grid is
 * scrolled; editRow is a grid row. Methods that move the edit cell first commit the pending entry,
 * and a rejected entry stops the move.
 */
#include "Paging.h"

#include "app/FrmTombolix.h"
#include "board/Keys.h"

#include <algorithm>

namespace tbx {

// The captions count from 1: a target of 3 * ScrollUnitsPerLine gives first = 3, so the top label
// reads 4.
void Paging::relabel(int target) {
    const int first = target / ScrollUnitsPerLine;
    for (int i = 0; i < static_cast<int>(f.LblPc.size()); ++i)
        f.LblPc[static_cast<size_t>(i)].caption = QString::number(first + i + 1);
}

void Paging::setScrollHgt(int value) {
    if (f.board.ScrollHgt.moveTo(value))
        scrollHgtChanged();
}

void Paging::scrollHgtChanged() {
    Board& b = f.board;
    // Changes that arrive while the guard is busy are ignored, so code that sets the bar itself
    // does not rotate the rows.
    if (b.scrollGuard.busy)
        return;
    // Integer division rounds down to a whole line, so a thumb between two lines shows the upper
    // one.
    const int target = b.ScrollHgt.value / ScrollUnitsPerLine * ScrollUnitsPerLine;
    // Scrolling down moves grid row 0 to the end, once per line.
    b.rotateRows((target - b.scrollGuard.shown) / ScrollUnitsPerLine);
    // The next change measures its distance from here; with an old value the same rows would be
    // rotated twice.
    b.scrollGuard.shown = target;
    b.ScrollPage.value = b.ScrollHgt.value;
    f.LblLine.caption = b.GridData.textMatrix(b.editRow, 0);
    f.editors.refreshCellEditor();
    relabel(target);
    // The thumb stands less than one line from the top, so it snaps to 0. The second pass has the
    // same target, rotates by zero lines, and ends in f.done.
    if (f.LblPc.front().caption == QLatin1String("1") && b.ScrollHgt.value != 0) {
        b.ScrollHgt.value = 0;
        scrollHgtChanged();
        return;
    }
    f.done(FocusAfter::VisibleEditor);
}

void Paging::scrollPageChanged() {
    setScrollHgt(f.board.ScrollPage.value);
}

void Paging::scrollBarGotFocus() {
    Board& b = f.board;
    b.typedNumber = 0;
    f.calendar.close();
    f.autoPicture = AutoPicture::Normal;
    f.Timer1.enabled = false;
    // f.done comes after the commit whether or not the entry was accepted. A rejected one puts the
    // grid back on the edit cell for correction; an accepted one updates the line label.
    if (f.editors.pickChangePending() || f.editors.nameChangePending()) {
        f.editors.commitEntry();
        f.done(FocusAfter::VisibleEditor);
        if (b.entryRejected)
            b.GridData.setCurrent(b.editRow, b.editCol);
        else
            f.LblLine.caption = b.GridData.textMatrix(b.editRow, 0);
        return;
    }
    f.done(FocusAfter::VisibleEditor);
    f.LblLine.caption = b.GridData.textMatrix(b.editRow, 0);
}

void Paging::gridMouseDown(MouseButton button, int shift) {
    Q_UNUSED(shift);
    Board& b = f.board;
    Grid& g = b.GridData;
    f.calendar.close();
    // The clicked cell is remembered because the commit needs the grid on the edit cell. If the
    // entry is rejected, the grid stays there and the click is lost; otherwise the clicked cell is
    // restored below.
    const int r = g.row();
    const int c = g.col();
    if (f.editors.pickChangePending() || f.editors.nameChangePending()) {
        g.setCurrent(b.editRow, b.editCol);
        f.editors.commitEntry();
        if (b.entryRejected)
            return;
    }
    g.setCurrent(r, c);
    f.autoPicture = AutoPicture::Normal;
    // The right button does not move the current cell, so it is taken from the mouse position.
    if (button == MouseButton::Right)
        g.setCurrent(g.mouseRow, g.mouseCol);
    if (f.FrmLine[OutlineTop].visible && g.row() != b.editRow)
        f.editors.showRowOutline(false);
    b.editRow = g.row();
    // Column 0 holds the line label and cannot be edited: a click there changes the row but keeps
    // the edit column.
    if (g.col() != 0)
        b.editCol = g.col();

    const int clickedCol = g.col();
    const bool nameColumn = clickedCol == 1;
    if (clickedCol != 0) {
        f.editors.showCellEditor(nameColumn ? EditorKind::Name : EditorKind::Pick);
    } else {
        // Whichever editor is open moves along to the new row, and only the left button outlines
        // it.
        if (f.FrmTxtNum.visible)
            f.editors.showCellEditor(EditorKind::Pick);
        else if (f.FrmPlayer.visible)
            f.editors.showCellEditor(EditorKind::Name);
        if (button == MouseButton::Left)
            f.editors.showRowOutline(true);
    }
    if (button == MouseButton::Right && clickedCol != 0 &&
        (f.FrmTxtNum.visible || f.FrmPlayer.visible))
        f.keyboard.showLinePopup(nameColumn ? LinePopupSource::GridNameColumn
                                            : LinePopupSource::GridPickColumn);
}

void Paging::rowLabelClick(int index) {
    Board& b = f.board;
    Grid& g = b.GridData;
    f.calendar.close();
    if (!f.editors.commitOrStay())
        return;
    // A click on the label of the current row leaves the editor alone but still shows the outline
    // and the menu.
    if (b.editRow != index) {
        b.editRow = index;
        g.setRow(index);
        if (f.FrmTxtNum.visible)
            f.editors.showCellEditor(EditorKind::Pick);
        else if (f.FrmPlayer.visible)
            f.editors.showCellEditor(EditorKind::Name);
    }
    f.editors.showRowOutline(true);
    f.keyboard.showRowLabelMenu(index);
}

void Paging::outlineClick(int index) {
    if (index == 2)
        f.editors.showRowOutline(false);
}

void Paging::lineLabelMouseDown() {
    f.editors.showRowOutline(false);
}

void Paging::rowCountMouseDown() {
    f.calendar.close();
}

void Paging::rowCountMouseMove() {
    f.LblRow.toolTip =
        QStringLiteral(" Rows ") + QString::number(f.board.GridData.rows()) + QLatin1Char(' ');
}

void Paging::wheel(int lines) {
    if (f.board.GridData.rows() <= VisibleLines || !f.editors.commitOrStay())
        return;
    // Counts from the line shown rather than the bar's raw value, so a step begins on a whole
    // line.
    setScrollHgt(f.board.scrollGuard.shown + lines * ScrollUnitsPerLine);
}

void Paging::windowClick() {
    f.calendar.close();
    f.editors.commitOrStay();
}

void Paging::goToLine(int line) {
    Board& b = f.board;
    const int rows = b.GridData.rows();
    if (line < 0 || line >= rows || !f.enabled)
        return;
    f.calendar.close();
    if (!f.editors.commitOrStay())
        return;
    const int first = b.scrollOffset();
    if (rows > VisibleLines && (line < first || line >= first + VisibleLines))
        setScrollHgt(std::min(line, rows - VisibleLines) * ScrollUnitsPerLine);
    // rowOf is asked after scrolling, since the rotation changes the row on which the line stands.
    // Column 1 opens the name editor.
    f.onGridDataMouseDown(MouseButton::Left, 0, b.rowOf(line), 1);
}

} // namespace tbx
