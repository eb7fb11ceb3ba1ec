/*
 * Clears the drawn numbers or gathers the matched picks, for the game as a whole. Both commands do
 * nothing without a drawn number; otherwise they hold back redrawing, repaint the lines the game
 * reports as changed and finish through endBulk.
 */
#include "SelectionTools.h"

namespace tbx {

FocusAfter SelectionTools::clearSelected() {
    Board& b = w.board;
    Grid& num = b.GridNum;
    Grid& g = b.GridData;
    if (!b.game().anyDrawn())
        return FocusAfter::VisibleEditor;
    w.window.busy(true);
    w.window.enableSelectionTools(false);
    b.game().lastSelected = 0;
    w.window.setAutoPicture(AutoPicture::Normal);
    num.setRedraw(false);
    g.setRedraw(false);
    b.LstNum.clear();
    for (int line : clearDrawn().changed)
        b.paintRow(b.rowOf(line));
    num.setCurrent(0, 1);
    num.setRedraw(true);
    return w.endBulk();
}

FocusAfter SelectionTools::moveMatchedPicks(PickSide side) {
    Board& b = w.board;
    Grid& g = b.GridData;
    if (!b.game().anyDrawn())
        return FocusAfter::VisibleEditor;
    w.window.busy(true);
    g.setRedraw(false);
    for (int line : b.game().gatherMatched(side).changed)
        b.paintRow(b.rowOf(line));
    return w.endBulk();
}

// LstNum is not touched here, so a caller has to empty it as clearSelected does.
ClearOutcome SelectionTools::clearDrawn() {
    Board& b = w.board;
    const ClearOutcome out = b.game().clearDrawn(w.stamp(DrawHow::Cleared));
    for (int n : out.numbers)
        b.paintNumber(n);
    return out;
}

} // namespace tbx
