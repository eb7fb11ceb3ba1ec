#pragma once

#include "board/Keys.h"

namespace tbx {

class FrmTombolix;

// Paging the player grid by rotating its rows, and the mouse on the grid, the
// row-number labels, the row outline and the row-count label.
class Paging {
public:
    explicit Paging(FrmTombolix& form) : f(form) {}

    // Change of ScrollHgt (also while its thumb is dragged): rotates the rows to its value.
    void scrollHgtChanged();
    // Change of ScrollPage: copies its value into ScrollHgt.
    void scrollPageChanged();
    // Sets ScrollHgt as the user would, running its change handler when the value moves.
    void setScrollHgt(int value);
    // A scroll bar got the focus: commit a pending entry and give the focus back.
    void scrollBarGotFocus();

    // The grid has set MouseRow/MouseCol (and, for the left button, the current cell).
    void gridMouseDown(MouseButton button, int shift);
    void rowLabelClick(int index);
    void outlineClick(int index);
    void lineLabelMouseDown();
    void rowCountMouseDown();
    void rowCountMouseMove();
    void windowClick();
    // The mouse wheel over the player grid scrolls by whole lines (negative: up).
    void wheel(int lines);

    // The row-number labels for the lines shown from scroll position `target`.
    void relabel(int target);
    // Puts the name editor on the line at `line` (game order), scrolled into view: the
    // Find Identical Picks window's choice.
    void goToLine(int line);

private:
    FrmTombolix& f;
};

} // namespace tbx
