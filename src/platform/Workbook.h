#pragma once

#include "AppError.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace tbx {

// The workbook writer: one sheet kept in memory with the few properties the
// spreadsheet export sets (values, fonts, fills, borders, number formats, widths,
// comments, links, one picture, protection), saved as an Office Open XML workbook.
// Rows and columns count from 1, as on a sheet (A = 1). Colours are 0x00BBGGRR.
namespace sheet {

using Colour = std::uint32_t;

enum class Align { General, Left, Centre };

// Unset fields are left as they were when a format is laid over another.
struct Format {
    std::optional<QString> fontName;
    std::optional<double> fontSize;
    std::optional<bool> bold;
    std::optional<Colour> fontColour;
    std::optional<Colour> fill;
    std::optional<QString> numberFormat;
    std::optional<Align> align;
    // Thin borders, by side.
    std::optional<Colour> borderTop;
    std::optional<Colour> borderBottom;
    std::optional<Colour> borderLeft;
    std::optional<Colour> borderRight;

    void overlay(const Format& over);
    // All four sides in one colour.
    static Format box(Colour colour);
    bool operator==(const Format&) const = default;
};

// Text is always kept as text: nothing written here is ever read as a formula.
using Value = std::variant<std::monostate, double, QString>;

struct Cell {
    Value value;
    Format format;
    std::optional<QString> link; // the cell is a hyperlink to this address
};

struct Picture {
    QByteArray bitmap; // a BMP file's bytes
    double xScale = 1; // of its own pixel size
    double yScale = 1;
    int row = 1;
    int col = 1;
    int xOffsetPixels = 0;
    int yOffsetPixels = 0;
    std::optional<QString> link;
};

class Sheet {
public:
    QString name = QStringLiteral("Sheet1");
    bool gridLinesShown = true;
    std::optional<QString> protectionPassword;
    std::optional<Picture> picture;

    // The format of every column, and of the cells made in it from then on.
    void formatAllColumns(const Format& f);
    void formatColumn(int col, const Format& f);
    void setAllColumnWidths(double width);
    void setColumnWidth(int col, double width);
    double columnWidth(int col) const;
    // A width that fits the column's texts as shown.
    void autoFitColumn(int col);
    // Laid over every cell made so far and every column (a whole-sheet format).
    void formatAllCells(const Format& f);
    // Laid over the cells of a row made so far.
    void formatRow(int row, const Format& f);

    // The cell, made from its column's format when new.
    Cell& cell(int row, int col);
    const Cell* find(int row, int col) const;
    void setNumber(int row, int col, double value) { cell(row, col).value = value; }
    // An empty text leaves the cell without a value.
    void setText(int row, int col, const QString& text);
    void format(int row, int col, const Format& f) { cell(row, col).format.overlay(f); }
    // A hidden note on the cell.
    void setComment(int row, int col, const QString& text) { m_comments[{row, col}] = text; }
    std::optional<QString> comment(int row, int col) const;

    int lastRow() const;
    // The last column that holds a cell or has a width or format of its own.
    int lastColumn() const;
    const std::map<std::pair<int, int>, Cell>& cells() const { return m_cells; }
    const std::map<std::pair<int, int>, QString>& comments() const { return m_comments; }
    const Format& columnFormat(int col) const;

private:
    Format m_allColumns;
    double m_allWidth = 8.43;
    std::map<int, Format> m_columnFormats;
    std::map<int, double> m_widths;
    std::map<std::pair<int, int>, Cell> m_cells; // (row, col)
    std::map<std::pair<int, int>, QString> m_comments;
};

// Writes `sheet` as a workbook file at `path`, replacing it. Errors come back as
// 75 (the file cannot be created or written) or 1004 (the writer refused the sheet).
std::optional<AppError> saveWorkbook(const Sheet& sheet, const QString& path);

// "libxlsxwriter Version 1": the writer's name and major version.
QString writerName();
// A sheet name the writer accepts: characters it refuses become "_".
QString acceptableSheetName(const QString& name);

} // namespace sheet
} // namespace tbx
