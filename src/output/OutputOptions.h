#pragma once

#include "game/SelectionGrid.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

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
    // The workbook's cells in bold, as the grids are.
    bool boldFont = false;
};

// What an output needs besides the game and its options.
struct ReportContext {
    QDate today;
    QLocale locale;
    // The game's comments file; none when the output leaves the comments out or the
    // game has none.
    std::optional<QString> commentsPath;
};

} // namespace tbx
