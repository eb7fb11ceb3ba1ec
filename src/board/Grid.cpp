/*
 * Keeps a table of coloured text cells, with each row owned through a pointer and the column
 * widths stored once for all rows. Single-cell access goes through at(), which checks both indexes
 * and raises an AppError. Cell-level properties and sort() work from the current cell, so the row,
 * column and selection must be set first. Setters for texts, colours and sizes move the change
 * counter only when a value differs, while moving the current cell or selection leaves it alone.
 * Row moves shift pointers, so a row's cells, height and line id stay together.
 */
#include "Grid.h"

#include "game/TextValue.h"
#include "platform/AppError.h"

#include <algorithm>

namespace tbx {

namespace {
constexpr int kSubscriptOutOfRange = 381;
constexpr int kInvalidValue = 380;
// In twips: a column starts 960/1440 = 2/3 inch wide and a row 1/6 inch high.
constexpr int kDefaultColWidth = 960;
constexpr int kDefaultRowHeight = 240;

[[noreturn]] void outOfRange() {
    throw AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}
} // namespace

Grid::Grid(Colour defaultBack, Colour defaultFore)
    : m_defaultBack(defaultBack), m_defaultFore(defaultFore) {}

Cell Grid::newCell() const {
    return Cell{QString(), m_defaultBack, m_defaultFore, AlignLeftCentre};
}

void Grid::checkRow(int row) const {
    if (row < 0 || row >= rows())
        outOfRange();
}

void Grid::checkCol(int col) const {
    if (col < 0 || col >= cols())
        outOfRange();
}

Cell& Grid::at(int row, int col) {
    checkRow(row);
    checkCol(col);
    return m_rows[static_cast<size_t>(row)]->cells[static_cast<size_t>(col)];
}

const Cell& Grid::at(int row, int col) const {
    checkRow(row);
    checkCol(col);
    return m_rows[static_cast<size_t>(row)]->cells[static_cast<size_t>(col)];
}

// Shrinking drops rows from the end; growing appends blank ones. The resize leaves null pointers
// in the new slots, which the loop must fill before anything reads them. Each new row gets one
// cell per entry in m_colWidths.
void Grid::setRows(int rows) {
    if (rows < 0)
        throw AppError(kInvalidValue, QStringLiteral("Invalid property value"));
    const auto oldRows = static_cast<int>(m_rows.size());
    m_rows.resize(static_cast<size_t>(rows));
    for (int r = oldRows; r < rows; ++r) {
        auto row = std::make_unique<RowData>();
        row->cells.assign(m_colWidths.size(), newCell());
        row->height = kDefaultRowHeight;
        // The counter never goes back, so ids are not reused: after going from 3 new rows to 2 and
        // back to 3, the last row has id 4.
        row->line = ++m_lastLine;
        m_rows[static_cast<size_t>(r)] = std::move(row);
    }
    // Going from 5 rows to 2 moves a current row of 4 to 1. With no rows the index rests at 0,
    // which checkRow() still rejects.
    m_row = std::clamp(m_row, 0, std::max(0, rows - 1));
    m_rowSel = std::clamp(m_rowSel, 0, std::max(0, rows - 1));
    touch();
}

// Widths and every row's cells are resized together, because checkCol() tests against the widths
// and at() then indexes the cells.
void Grid::setCols(int cols) {
    if (cols < 0)
        throw AppError(kInvalidValue, QStringLiteral("Invalid property value"));
    m_colWidths.resize(static_cast<size_t>(cols), kDefaultColWidth);
    for (auto& r : m_rows)
        r->cells.resize(static_cast<size_t>(cols), newCell());
    m_col = std::clamp(m_col, 0, std::max(0, cols - 1));
    touch();
}

QString Grid::textMatrix(int row, int col) const {
    return at(row, col).text;
}

void Grid::setTextMatrix(int row, int col, const QString& text) {
    Cell& c = at(row, col);
    if (c.text != text) {
        c.text = text;
        touch();
    }
}

// Also collapses the selection to this row, so to select a range call setRowSel() afterwards.
void Grid::setRow(int row) {
    checkRow(row);
    m_row = row;
    m_rowSel = row;
}

void Grid::setCol(int col) {
    checkCol(col);
    m_col = col;
}

void Grid::setRowSel(int row) {
    checkRow(row);
    m_rowSel = row;
}

void Grid::setCurrent(int row, int col) {
    setRow(row);
    setCol(col);
}

Colour Grid::cellBackColor() const {
    return at(m_row, m_col).back;
}

void Grid::setCellBackColor(Colour colour) {
    Cell& c = at(m_row, m_col);
    if (c.back != colour) {
        c.back = colour;
        touch();
    }
}

Colour Grid::cellForeColor() const {
    return at(m_row, m_col).fore;
}

void Grid::setCellForeColor(Colour colour) {
    Cell& c = at(m_row, m_col);
    if (c.fore != colour) {
        c.fore = colour;
        touch();
    }
}

int Grid::cellAlignment() const {
    return at(m_row, m_col).alignment;
}

void Grid::setCellAlignment(int alignment) {
    Cell& c = at(m_row, m_col);
    if (c.alignment != alignment) {
        c.alignment = alignment;
        touch();
    }
}

const Cell& Grid::cell(int row, int col) const {
    return at(row, col);
}

void Grid::paintCell(int row, int col, const QString& text, Colour back, Colour fore) {
    if (repaint(at(row, col), text, back, fore))
        touch();
}

int Grid::colWidth(int col) const {
    checkCol(col);
    return m_colWidths[static_cast<size_t>(col)];
}

// Negative widths are stored as 0. Comparing with the clamped value means that setting -5 on a
// column already at 0 is no change.
void Grid::setColWidth(int col, int width) {
    checkCol(col);
    int& stored = m_colWidths[static_cast<size_t>(col)];
    if (stored != std::max(0, width)) {
        stored = std::max(0, width);
        touch();
    }
}

int Grid::rowHeight(int row) const {
    checkRow(row);
    return m_rows[static_cast<size_t>(row)]->height;
}

std::uint64_t Grid::lineId(int row) const {
    checkRow(row);
    return m_rows[static_cast<size_t>(row)]->line;
}

void Grid::setRowHeight(int row, int height) {
    checkRow(row);
    int& stored = m_rows[static_cast<size_t>(row)]->height;
    if (stored != std::max(0, height)) {
        stored = std::max(0, height);
        touch();
    }
}

// With rows A B C D, moving row 0 to position 2 gives B C A D, and moving row 3 to position 1
// gives A D B C. The current row index stays as it was, so it may then point at a different line.
void Grid::setRowPosition(int row, int position) {
    checkRow(row);
    checkRow(position);
    if (row == position)
        return;
    auto first = m_rows.begin();
    if (row < position)
        std::rotate(first + row, first + row + 1, first + position + 1);
    else
        std::rotate(first + position, first + row, first + row + 1);
    touch();
}

void Grid::rotateRows(int count) {
    const int n = rows();
    if (n == 0)
        return;
    // C++ keeps the sign of the dividend in %, hence the added n: with 5 rows, -1 becomes 4, which
    // brings the last row to the top, and 7 becomes 2. The empty grid has to return earlier, as n
    // divides here.
    const int shift = ((count % n) + n) % n;
    if (shift == 0)
        return;
    std::rotate(m_rows.begin(), m_rows.begin() + shift, m_rows.end());
    touch();
}

// The current index is kept where possible, so the row below slides under it; after removing the
// last row it steps back by one.
void Grid::removeItem(int row) {
    checkRow(row);
    m_rows.erase(m_rows.begin() + row);
    const int last = std::max(0, rows() - 1);
    m_row = std::min(m_row, last);
    m_rowSel = std::min(m_rowSel, last);
    touch();
}

std::vector<size_t> Grid::sort(int mode) {
    if (rows() == 0)
        return {};
    checkCol(m_col);
    if (mode < SortNumericAscending || mode > SortTextDescending)
        throw AppError(kInvalidValue, QStringLiteral("Invalid property value"));
    // The selection may have been made upwards, so its ends are put in order first. Both ends are
    // included.
    const int lo = std::min(m_row, m_rowSel);
    const int hi = std::max(m_row, m_rowSel);
    const auto key = static_cast<size_t>(m_col);
    const auto count = static_cast<size_t>(hi - lo + 1);

    // Each row's key is read once; the rows then move in one pass.
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = i;
    auto rowText = [&](size_t i) -> const QString& {
        return m_rows[static_cast<size_t>(lo) + i]->cells[key].text;
    };
    if (mode == SortNumericAscending || mode == SortNumericDescending) {
        std::vector<double> values(count);
        for (size_t i = 0; i < count; ++i)
            values[i] = numericValue(rowText(i));
        const bool descending = mode == SortNumericDescending;
        // Descending swaps the operands instead of negating the result, so equal keys still
        // compare as equal and keep their order.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return descending ? values[b] < values[a] : values[a] < values[b];
        });
    } else {
        const bool descending = mode == SortTextDescending;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const int c = QString::compare(rowText(a), rowText(b), Qt::CaseInsensitive);
            return descending ? c > 0 : c < 0;
        });
    }
    // With keys 30, 10, 20 sorted ascending, order is {1, 2, 0}: the first selected row receives
    // what the second held. Callers can use the returned order to rearrange data kept beside the
    // grid.
    reorderRows(lo, order);
    return order;
}

// The order must name each offset from 0 to size - 1 exactly once. Rows are moved out of their
// slots, so a repeated offset would put a null row into the grid.
void Grid::reorderRows(int first, const std::vector<size_t>& order) {
    if (order.empty())
        return;
    checkRow(first);
    checkRow(first + static_cast<int>(order.size()) - 1);
    std::vector<std::unique_ptr<RowData>> sorted;
    sorted.reserve(order.size());
    for (size_t i : order)
        sorted.push_back(std::move(m_rows[static_cast<size_t>(first) + i]));
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + first);
    touch();
}

void Grid::setRedraw(bool on) {
    if (m_redraw != on) {
        m_redraw = on;
        touch();
    }
}

void Grid::setGridLines(int style) {
    if (m_gridLines != style) {
        m_gridLines = style;
        touch();
    }
}

void Grid::setFontBold(bool bold) {
    if (m_bold != bold) {
        m_bold = bold;
        touch();
    }
}

// Adds up the widths left of the current column; a column of width 0 takes no room.
int Grid::cellLeft() const {
    checkCol(m_col);
    int x = 0;
    for (int c = 0; c < m_col; ++c)
        x += m_colWidths[static_cast<size_t>(c)];
    return x;
}

int Grid::cellTop() const {
    checkRow(m_row);
    int y = 0;
    for (int r = 0; r < m_row; ++r)
        y += m_rows[static_cast<size_t>(r)]->height;
    return y;
}

} // namespace tbx
