#pragma once

#include "Controls.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace tbx {

// Cell alignments as the grid names them.
inline constexpr int AlignLeftCentre = 1;
inline constexpr int AlignCentreCentre = 4;

// Line styles for GridLines.
inline constexpr int GridLinesFlat = 1;
inline constexpr int GridLinesInset = 2;

// Sort modes.
inline constexpr int SortNumericAscending = 3;
inline constexpr int SortNumericDescending = 4;
inline constexpr int SortTextAscending = 5;
inline constexpr int SortTextDescending = 6;

struct Cell {
    QString text;
    Colour back = 0;
    Colour fore = 0;
    int alignment = AlignLeftCentre;

    bool operator==(const Cell&) const = default;
};

// A grid of cells whose state is text plus two colours. Cell-level properties
// act on the current cell (Row, Col). Every change moves the change counter so
// a view knows when to repaint. Indexes out of range raise error 381.
class Grid {
public:
    explicit Grid(Colour defaultBack = 0x00FFFFFF, Colour defaultFore = 0);

    int rows() const { return static_cast<int>(m_rows.size()); }
    void setRows(int rows);
    int cols() const { return static_cast<int>(m_colWidths.size()); }
    void setCols(int cols);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    int row() const { return m_row; }
    void setRow(int row);
    int col() const { return m_col; }
    void setCol(int col);
    // The other end of the selected row range (used by sort); follows setRow.
    int rowSel() const { return m_rowSel; }
    void setRowSel(int row);
    // Makes (row, col) current and selects just that row.
    void setCurrent(int row, int col);

    Colour cellBackColor() const;
    void setCellBackColor(Colour colour);
    Colour cellForeColor() const;
    void setCellForeColor(Colour colour);
    int cellAlignment() const;
    void setCellAlignment(int alignment);

    // Read-only access to any cell, for tests and the view.
    const Cell& cell(int row, int col) const;
    // Sets a cell's text and colours without moving the current cell.
    void paintCell(int row, int col, const QString& text, Colour back, Colour fore);
    // Paints cells first..last of a row: look(col) gives each one's text and
    // colours as {const QString&, Colour back, Colour fore}.
    template <typename Look> void paintCells(int row, int first, int last, Look look) {
        checkRow(row);
        checkCol(first);
        checkCol(last);
        std::vector<Cell>& cells = m_rows[static_cast<size_t>(row)]->cells;
        bool changed = false;
        for (int col = first; col <= last; ++col) {
            const auto [text, back, fore] = look(col);
            changed = repaint(cells[static_cast<size_t>(col)], text, back, fore) || changed;
        }
        if (changed)
            touch();
    }

    int colWidth(int col) const;
    void setColWidth(int col, int width);
    int rowHeight(int row) const;
    void setRowHeight(int row, int height);
    // Names the line a row holds: the name travels with the row when rows move, and no
    // two rows ever made by this grid share one.
    std::uint64_t lineId(int row) const;

    // Moves a whole row (texts, colours, height) to `position`, shifting the rows between.
    void setRowPosition(int row, int position);
    // Moves row 0 to the end `count` times (negative: the last row to the top),
    // as that many setRowPosition moves would, in one step.
    void rotateRows(int count);
    // Deletes a whole row; the rows below move up.
    void removeItem(int row);
    // Puts rows first.. in a new order: row first + i takes what row first + order[i]
    // held.
    void reorderRows(int first, const std::vector<size_t>& order);
    // Stable reordering of the selected rows (row()..rowSel()) by the current column.
    // Returns where each sorted row came from, counted from the first selected row.
    std::vector<size_t> sort(int mode);

    bool redraw() const { return m_redraw; }
    void setRedraw(bool on);

    int gridLines() const { return m_gridLines; }
    void setGridLines(int style);
    bool fontBold() const { return m_bold; }
    void setFontBold(bool bold);

    // The cell under the pointer; the view sets these before a mouse-down handler runs.
    int mouseRow = 0;
    int mouseCol = 0;

    // The current cell's place inside the grid, in twips.
    int cellLeft() const;
    int cellTop() const;
    int cellWidth() const { return colWidth(m_col); }
    int cellHeight() const { return rowHeight(m_row); }

    // Placement of the widget in the window, in twips.
    Rect rect;
    Colour backColor() const { return m_defaultBack; }

    std::uint64_t changeCount() const { return m_changes; }

    // Gives cells first..last of a row the colours and alignment style(col) returns
    // as {Colour back, Colour fore, int alignment}, their texts unchanged.
    template <typename Style> void styleCells(int row, int first, int last, Style style) {
        checkRow(row);
        checkCol(first);
        checkCol(last);
        std::vector<Cell>& cells = m_rows[static_cast<size_t>(row)]->cells;
        for (int col = first; col <= last; ++col) {
            Cell& c = cells[static_cast<size_t>(col)];
            const auto [back, fore, alignment] = style(col);
            c.back = back;
            c.fore = fore;
            c.alignment = alignment;
        }
        touch();
    }

private:
    // Gives a cell a text and colours; true when that changed it.
    static bool repaint(Cell& c, const QString& text, Colour back, Colour fore) {
        // Painted texts are mostly shared ones: the same data is the same text.
        const bool sameText =
            c.text.constData() == text.constData() && c.text.size() == text.size();
        if ((sameText || c.text == text) && c.back == back && c.fore == fore)
            return false;
        c.text = text;
        c.back = back;
        c.fore = fore;
        return true;
    }
    struct RowData {
        std::vector<Cell> cells;
        int height = 240;
        std::uint64_t line = 0;
    };

    Cell& at(int row, int col);
    const Cell& at(int row, int col) const;
    void checkRow(int row) const;
    void checkCol(int col) const;
    void touch() { ++m_changes; }
    Cell newCell() const;

    // Rows are held by pointer so moving and rotating them moves no cells.
    std::vector<std::unique_ptr<RowData>> m_rows;
    std::vector<int> m_colWidths;
    int m_row = 0;
    int m_col = 0;
    int m_rowSel = 0;
    bool m_redraw = true;
    int m_gridLines = GridLinesFlat;
    bool m_bold = false;
    Colour m_defaultBack;
    Colour m_defaultFore;
    std::uint64_t m_changes = 0;
    std::uint64_t m_lastLine = 0;
};

} // namespace tbx
