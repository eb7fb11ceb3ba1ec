#pragma once

#include "game/Game.h"

namespace tbx {

class FrmTombolix;

// Commands on the selection as a whole.
class SelectionTools {
public:
    explicit SelectionTools(FrmTombolix& form) : f(form) {}

    // Deselects every number and removes every mark from the lines.
    void clearSelected();
    // Gathers each unfinished line's matched picks at one end.
    void moveMatchedPicks(PickSide side);
    // Throws away the changes since the last save by reading the file again.
    void undoChanges();

private:
    FrmTombolix& f;
};

} // namespace tbx
