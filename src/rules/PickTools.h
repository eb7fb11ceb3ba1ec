#pragma once

namespace tbx {

class FrmTombolix;

// Removing, drawing and sorting picks, for one line or for all lines.
class PickTools {
public:
    explicit PickTools(FrmTombolix& form) : f(form) {}

    // Empties the picks and the match count of line editRow.
    void removeLinePicks();
    // The per-line sort direction starts again at ascending (the current line changed).
    void resetLineSortDirection();

private:
    FrmTombolix& f;
};

} // namespace tbx
