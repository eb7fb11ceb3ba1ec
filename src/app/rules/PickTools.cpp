/*
 * Runs the pick commands in one pattern: the game changes the picks, LstPlayer is adjusted, the
 * changed lines are repainted and the editor is reloaded. The commands for one line work on
 * editRow and finish the window themselves. Those for all lines turn busy on and redraw off, and
 * leave it to Workspace::endBulk to undo both and mark the change.
 */
#include "PickTools.h"

#include "platform/Random.h"

namespace tbx {

namespace {
// The window's generator as the game draws from it.
UniformDraw drawWith(Random& random) {
    // Holds a reference to the generator, so the returned function must not outlive it; the
    // callers here pass it straight into a call on the game.
    return [&random] { return random.next(); };
}
} // namespace

FocusAfter PickTools::removeLinePicks() {
    Board& b = w.board;
    Grid& g = b.GridData;
    const int row = b.editRow;
    b.typedNumber = 0;
    if (b.game().anyDrawn())
        g.setRedraw(false);

    if (b.isPlayer(row))
        w.markChanged();
    // The game wants its own line position, not the grid row. A line that held no pick is not
    // among the emptied ones, and LstPlayer then stays as it is.
    const bool hadPick = !b.game().removePicks(b.gamePosition(row)).emptied.empty();
    if (hadPick) {
        if (!b.LstPlayer.isEmpty())
            b.LstPlayer.removeFirst();
        w.markChanged();
    }
    b.paintRow(row);
    g.setCurrent(row, b.editCol);
    w.window.setLineLabel(QString());
    g.setRedraw(true);
    w.window.reloadEditor();
    b.typedNumber = 0;
    return FocusAfter::VisibleEditor;
}

FocusAfter PickTools::quickPickLine() {
    Board& b = w.board;
    Grid& g = b.GridData;
    const int row = b.editRow;
    b.typedNumber = 0;
    w.platform.random.seedFromClock();
    if (b.isPlayer(row)) {
        const PicksOutcome out =
            b.game().quickPick(b.gamePosition(row), drawWith(w.platform.random));
        g.setRedraw(false);
        // A line that held picks before is not reported as started and has its entry in LstPlayer
        // already, so a second one would count it twice.
        const bool hadPick = out.started.empty();
        if (!hadPick)
            b.LstPlayer.append(QStringLiteral("1"));
    }
    w.markChanged();
    b.paintRow(row);
    w.window.setLineLabel(g.textMatrix(row, 0));
    g.setCurrent(row, b.editCol);
    w.window.reloadEditor();
    g.setRedraw(true);
    b.typedNumber = 0;
    return FocusAfter::VisibleEditor;
}

FocusAfter PickTools::sortLinePicks() {
    Board& b = w.board;
    Grid& g = b.GridData;
    if (!b.game().anyPicks() || !b.isPlayer(b.editRow)) {
        return FocusAfter::VisibleEditor;
    }
    g.setRedraw(false);
    // The direction is asked for only after the guard above, so a command that sorts nothing does
    // not use up a turn.
    b.game().sortPicks(b.gamePosition(b.editRow), w.window.nextLineSortDirection());
    b.paintRow(b.editRow);
    g.setCurrent(b.editRow, b.editCol);
    w.window.setLineLabel(g.textMatrix(b.editRow, 0));
    w.window.reloadEditor();
    g.setRedraw(true);
    w.markChanged();
    return FocusAfter::VisibleEditor;
}

FocusAfter PickTools::sortAllPicks(SortDirection direction) {
    Board& b = w.board;
    Grid& g = b.GridData;
    if (!b.game().anyPicks()) {
        return FocusAfter::VisibleEditor;
    }
    w.window.busy(true);
    g.setRedraw(false);
    for (int line : b.game().sortAllPicks(direction).changed)
        b.paintRow(b.rowOf(line));
    return w.endBulk();
}

FocusAfter PickTools::removeAllPicks() {
    Board& b = w.board;
    Grid& g = b.GridData;
    if (!b.game().anyPicks()) {
        return FocusAfter::VisibleEditor;
    }
    w.window.busy(true);
    w.window.setAutoPicture(AutoPicture::Normal);
    // No line keeps a pick, so the whole list goes at once instead of one entry for each line.
    b.LstPlayer.clear();
    b.GridNum.setRedraw(false);
    g.setRedraw(false);
    for (int line : b.game().removeAllPicks().changed)
        b.paintRow(b.rowOf(line));
    b.GridNum.setCurrent(0, 1);
    b.GridNum.setRedraw(true);
    return w.endBulk();
}

FocusAfter PickTools::quickPickAll() {
    Board& b = w.board;
    Grid& g = b.GridData;
    if (!b.hasPlayers()) {
        return FocusAfter::VisibleEditor;
    }
    w.window.busy(true);
    b.LstPlayer.clear();
    w.platform.random.seedFromClock();
    g.setRedraw(false);
    // The lines are picked for in the order the window lists them, from its top row.
    const PicksOutcome out = b.game().quickPickAll(drawWith(w.platform.random), b.gamePosition(0));
    // LstPlayer was emptied above and is built anew here, one entry for each line that received
    // picks.
    for (int line : out.changed) {
        b.LstPlayer.append(QStringLiteral("1"));
        b.paintRow(b.rowOf(line));
    }
    return w.endBulk();
}

} // namespace tbx
