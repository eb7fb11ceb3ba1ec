#pragma once

namespace tbx {

class FrmTombolix;

// Commands on the selection as a whole.
class SelectionTools {
public:
    explicit SelectionTools(FrmTombolix& form) : f(form) {}

    // Deselects every number and removes every mark from the lines.
    void clearSelected();
    // Gathers each unfinished line's matched picks at the left (0) or right (1) end.
    void moveMatchedPicks(int direction);
    // Throws away the changes since the last save by reading the file again.
    void undoChanges();

private:
    void rearrangeLine(int row, int direction);
    FrmTombolix& f;
};

} // namespace tbx
