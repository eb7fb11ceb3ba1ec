#pragma once

#include "Workspace.h"

namespace tbx {

// Commands on the selection as a whole.
class SelectionTools {
public:
    explicit SelectionTools(Workspace& workspace) : w(workspace) {}

    // Deselects every number and removes every mark from the lines.
    [[nodiscard]] FocusAfter clearSelected();
    // Gathers each unfinished line's matched picks at one end.
    [[nodiscard]] FocusAfter moveMatchedPicks(PickSide side);
    // Undraws every number in the game, logged as cleared, and repaints the selection
    // grid; the lines whose marks went are for the caller to repaint.
    ClearOutcome clearDrawn();

private:
    Workspace& w;
};

} // namespace tbx
