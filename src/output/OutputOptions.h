#pragma once

#include "board/Board.h"

namespace tbx {

// What an output of the game covers. The print dialog fills it from its controls;
// a command line can fill it from its options.
struct OutputOptions {
    // All lines of the game (lines without a name left out), or the lines at the
    // game positions from..to (1-based, both included, empty lines too).
    bool rowsMode = false;
    int from = 1;
    int to = 1;
    bool selectionGrid = true;
    bool comments = true;
    // How selected numbers and matched picks are shown.
    MarkingMode marking = MarkingMode::Highlight;
};

} // namespace tbx
