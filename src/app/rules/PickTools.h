#pragma once

#include "Workspace.h"

namespace tbx {

// Removing, drawing and sorting picks, for one line or for all lines.
class PickTools {
public:
    explicit PickTools(Workspace& workspace) : w(workspace) {}

    // The current line (editRow).
    [[nodiscard]] FocusAfter removeLinePicks();
    [[nodiscard]] FocusAfter quickPickLine();
    // Ascending first, then each repetition flips the direction.
    [[nodiscard]] FocusAfter sortLinePicks();

    // Every line.
    [[nodiscard]] FocusAfter removeAllPicks();
    [[nodiscard]] FocusAfter quickPickAll();
    [[nodiscard]] FocusAfter sortAllPicks(SortDirection direction);

private:
    Workspace& w;
};

} // namespace tbx
