#pragma once

namespace tbx {

// The selection grid: the numbers 1 to 54 in 3 rows of 18, number n in row
// (n - 1) div 18 and column (n - 1) mod 18 + 1 (column 0 holds no number).
inline constexpr int SelectionRows = 3;
inline constexpr int SelectionColumns = 18;

struct NumberCell {
    int row = 0;
    int col = 0;
    bool operator==(const NumberCell&) const = default;
};

inline constexpr NumberCell numberCell(int number) {
    return {(number - 1) / SelectionColumns, (number - 1) % SelectionColumns + 1};
}

// The number shown in a selection-grid cell, 0 for column 0.
inline constexpr int numberAt(int row, int col) {
    return col == 0 ? 0 : SelectionColumns * row + col;
}

// How a drawn number and its matched picks are shown: in the highlight colour, or
// blanked out.
enum class MarkingMode { Highlight, Delete };

} // namespace tbx
