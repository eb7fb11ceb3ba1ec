/*
 * Sorts the player lines through the grid, or moves one player to the current line. A sort also
 * places the lines without a name, so sinkEmptyLines runs afterwards to bring them below the named
 * ones. The lines move but keep their picks, so both commands report a change that skips the
 * search for identical lines.
 */
#include "Positioning.h"

namespace tbx {

void Positioning::sinkEmptyLines(bool stopAtFirstNamed) {
    Board& b = w.board;
    Grid& g = b.GridData;
    const int rows = g.rows();
    int p = 0;
    // p stays put after a move, because another line has come up into its place. The count of
    // looks ends the loop, since sunk lines would otherwise come round again: with A, empty, B it
    // passes A, sinks the empty line and stops.
    for (int looks = 0; looks < rows - 1 && p < rows; ++looks) {
        if (!b.isPlayer(p)) {
            b.moveRow(p, rows - 1);
        } else if (stopAtFirstNamed) {
            break;
        } else {
            ++p;
        }
    }
}

FocusAfter Positioning::positionPlayers(PlayerOrder order, FocusAfter focus) {
    Board& b = w.board;
    Grid& g = b.GridData;
    const bool byName = order == PlayerOrder::AtoZ || order == PlayerOrder::ZtoA;
    if (byName ? !b.hasPlayers() : (!b.game().anyDrawn() || !b.game().anyPicks()))
        return FocusAfter::Unchanged;
    int mode = SortTextAscending;
    switch (order) {
    case PlayerOrder::AtoZ:
        mode = SortTextAscending;
        break;
    case PlayerOrder::ZtoA:
        mode = SortTextDescending;
        break;
    case PlayerOrder::MostSelected:
        mode = SortNumericDescending;
        break;
    case PlayerOrder::LeastSelected:
        mode = SortNumericAscending;
        break;
    }

    w.window.busy(true);
    g.setRedraw(false);
    // Names are sorted as text in column 1, matches as numbers in column 0.
    b.sortRows(0, g.rows() - 1, byName ? 1 : 0, mode);
    // Ascending text puts empty names first, so the sinking can stop at the first named line.
    // Descending text leaves them last already, and a sort by matches may leave them anywhere.
    if (order == PlayerOrder::AtoZ)
        sinkEmptyLines(true);
    else if (order != PlayerOrder::ZtoA)
        sinkEmptyLines(false);

    // The sorted order is the game order: back to the first page without rotating.
    b.setScrollValue(0);

    g.setCurrent(b.editRow, b.editCol);
    w.window.setLineLabel(g.textMatrix(b.editRow, 0));
    w.window.reloadEditor();
    w.window.relabelRows();
    w.markChanged(Change::KeepingLines);
    g.setRedraw(true);
    w.window.busy(false);
    return focus;
}

void Positioning::movePlayerHere(int index, const QString& wanted) {
    Board& b = w.board;
    Grid& g = b.GridData;
    // The menu lists the names as the grid shows them, after one space.
    auto named = [&](int row) {
        const QString shown = b.isPlayer(row) ? QLatin1Char(' ') + b.lineAt(row).name : QString();
        return shown.compare(wanted, Qt::CaseInsensitive) == 0;
    };
    // When the current line already shows the wanted name nothing moves, even if another line has
    // the same name.
    if (!named(b.editRow)) {
        for (int r = index; r < g.rows(); ++r) {
            if (named(r)) {
                b.moveRow(r, g.row());
                break;
            }
        }
    }
    w.window.reloadEditor();
    w.markChanged(Change::KeepingLines);
}

} // namespace tbx
