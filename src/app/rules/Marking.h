#pragma once

#include "Workspace.h"

namespace tbx {

class Positioning;

// Marking drawn numbers: the game and every line that holds the number follow, a line
// it completes goes to the top, and the draw log records the change. Also the two ways
// a number is chosen besides a click: typed into the selection grid, or drawn at
// random for the automatic draw.
class Marking {
public:
    Marking(Workspace& workspace, Positioning& positioning)
        : w(workspace), m_positioning(positioning) {}

    // Marks `number` as drawn, or unmarks it. The window has committed any pending entry
    // first. With Ctrl alone held, a player line this completes stays where it is instead
    // of moving to the top; `focus` is where the focus goes when lines were moved. The draw
    // log records the change as made `how`.
    [[nodiscard]] FocusAfter toggleNumber(int number, int shift, DrawHow how, FocusAfter focus);
    // A character typed while the selection grid has the focus: digits build a number,
    // Return chooses it (or the grid's current cell) and returns it; 0 when nothing is chosen.
    int typedKey(int ch);
    // A number 1..H that is not drawn yet, drawn at random; 0 when every number is drawn.
    int drawFreeNumber();

private:
    Workspace& w;
    Positioning& m_positioning;
};

} // namespace tbx
