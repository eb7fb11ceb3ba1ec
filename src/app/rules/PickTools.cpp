#include "PickTools.h"

#include "app/FrmTombolix.h"
#include "platform/Random.h"

namespace tbx {

void PickTools::resetLineSortDirection() {
    if (!f.menus.MnuMovNum[MovNumPlayer].checked)
        return;
    f.menus.MnuMovNum[MovNumPlayer].checked = false;
    f.menus.MnuNumx[NumxSort].caption = QStringLiteral("&Ascending");
}

namespace {
// The window's generator as the game draws from it.
UniformDraw drawWith(Random& random) {
    return [&random] { return random.next(); };
}
} // namespace

void PickTools::removeLinePicks() {
    Board& b = f.board;
    Grid& g = b.GridData;
    const int row = b.editRow;
    b.typedNumber = 0;
    if (b.game().anyDrawn())
        g.setRedraw(false);

    if (b.isPlayer(row))
        f.editors.markGameChanged();
    const bool hadPick = !b.game().removePicks(b.gamePosition(row)).emptied.empty();
    if (hadPick) {
        if (!b.LstPlayer.isEmpty())
            b.LstPlayer.removeFirst();
        f.editors.markGameChanged();
    }
    b.paintRow(row);
    g.setCurrent(row, b.editCol);
    f.LblLine.caption.clear();
    g.setRedraw(true);
    f.editors.refreshCellEditor();
    b.typedNumber = 0;
    f.editors.focusVisibleEditor();
}

void PickTools::quickPickLine() {
    Board& b = f.board;
    Grid& g = b.GridData;
    const int row = b.editRow;
    b.typedNumber = 0;
    f.platform.random.seedFromClock();
    if (b.isPlayer(row)) {
        const PicksOutcome out =
            b.game().quickPick(b.gamePosition(row), drawWith(f.platform.random));
        g.setRedraw(false);
        const bool hadPick = out.started.empty();
        if (!hadPick)
            b.LstPlayer.append(QStringLiteral("1"));
    }
    f.editors.markGameChanged();
    b.paintRow(row);
    f.LblLine.caption = g.textMatrix(row, 0);
    g.setCurrent(row, b.editCol);
    f.editors.refreshCellEditor();
    g.setRedraw(true);
    b.typedNumber = 0;
    f.editors.focusVisibleEditor();
}

void PickTools::sortLinePicks() {
    Board& b = f.board;
    Grid& g = b.GridData;
    Menus& m = f.menus;
    if (!b.game().anyPicks() || !b.isPlayer(b.editRow)) {
        f.editors.focusVisibleEditor();
        return;
    }
    g.setRedraw(false);
    if (m.MnuMovNum[MovNumPlayer].checked) {
        m.MnuMovNum[MovNumPlayer].checked = false;
        m.MnuNumx[NumxSort].caption = QStringLiteral("&Ascending");
        b.game().sortPicks(b.gamePosition(b.editRow), SortDirection::Descending);
    } else {
        m.MnuMovNum[MovNumPlayer].checked = true;
        m.MnuNumx[NumxSort].caption = QStringLiteral("&Descending");
        b.game().sortPicks(b.gamePosition(b.editRow), SortDirection::Ascending);
    }
    b.paintRow(b.editRow);
    g.setCurrent(b.editRow, b.editCol);
    f.LblLine.caption = g.textMatrix(b.editRow, 0);
    f.editors.refreshCellEditor();
    g.setRedraw(true);
    f.editors.markGameChanged();
    f.editors.focusVisibleEditor();
}

void PickTools::sortAllPicks(SortDirection direction) {
    Board& b = f.board;
    Grid& g = b.GridData;
    if (!b.game().anyPicks()) {
        f.editors.focusVisibleEditor();
        return;
    }
    f.hourglass = true;
    g.setRedraw(false);
    for (int line : b.game().sortAllPicks(direction).changed)
        b.paintRow(b.rowOf(line));
    f.editors.endBulkCommand();
}

void PickTools::removeAllPicks() {
    Board& b = f.board;
    Grid& g = b.GridData;
    if (!b.game().anyPicks()) {
        f.editors.focusVisibleEditor();
        return;
    }
    f.hourglass = true;
    f.autoPicture = AutoPicture::Normal;
    b.LstPlayer.clear();
    b.GridNum.setRedraw(false);
    g.setRedraw(false);
    for (int line : b.game().removeAllPicks().changed)
        b.paintRow(b.rowOf(line));
    b.GridNum.setCurrent(0, 1);
    b.GridNum.setRedraw(true);
    f.editors.endBulkCommand();
}

void PickTools::quickPickAll() {
    Board& b = f.board;
    Grid& g = b.GridData;
    if (!b.hasPlayers()) {
        f.editors.focusVisibleEditor();
        return;
    }
    f.hourglass = true;
    b.LstPlayer.clear();
    f.platform.random.seedFromClock();
    g.setRedraw(false);
    // The lines are picked for in the order the window lists them, from its top row.
    const PicksOutcome out = b.game().quickPickAll(drawWith(f.platform.random), b.gamePosition(0));
    for (int line : out.changed) {
        b.LstPlayer.append(QStringLiteral("1"));
        b.paintRow(b.rowOf(line));
    }
    f.editors.endBulkCommand();
}

} // namespace tbx
