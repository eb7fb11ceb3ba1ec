#pragma once

#include <QString>

namespace tbx {

class FrmTombolix;

enum class SortDirection { Ascending, Descending };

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

    // A number 1..H not yet drawn for a line (pool entry k still holds k), drawn
    // uniformly; the pool entry is then used up.
    int drawFromPool(QStringList& pool);

private:
    void fillPool(QStringList& pool) const;
    void sortLine(int row, SortDirection direction);
    FrmTombolix& f;
};

} // namespace tbx
