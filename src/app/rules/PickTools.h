#pragma once

#include "game/Game.h"

namespace tbx {

class FrmTombolix;

// Removing, drawing and sorting picks, for one line or for all lines.
class PickTools {
public:
    explicit PickTools(FrmTombolix& form) : f(form) {}

    // The current line (editRow).
    void removeLinePicks();
    void quickPickLine();
    // Ascending first, then each repetition flips the direction (MnuMovNum(2)).
    void sortLinePicks();
    // Every line.
    void removeAllPicks();
    void quickPickAll();
    void sortAllPicks(SortDirection direction);

    // The per-line sort direction starts again at ascending (the current line changed).
    void resetLineSortDirection();

private:
    FrmTombolix& f;
};

} // namespace tbx
