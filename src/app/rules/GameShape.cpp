#include "GameShape.h"

#include "app/FrmTombolix.h"

namespace tbx {

void GameShape::setScrollRange() {
    Board& b = f.board;
    b.ScrollHgt.max = b.scrollMax();
    b.ScrollPage.max = b.scrollMax();
    b.ScrollHgt.largeChange = VisibleLines * ScrollUnitsPerLine;
    b.ScrollHgt.smallChange = ScrollUnitsPerLine;
    b.ScrollPage.largeChange = VisibleLines * ScrollUnitsPerLine;
    b.ScrollPage.smallChange = VisibleLines * ScrollUnitsPerLine;
}

bool GameShape::changesPlayerColumns(int index) const {
    // Only the items the menu holds.
    if (index < 0 || index >= static_cast<int>(f.menus.MnuColx.size()))
        return false;
    const int n = ColxColumns[static_cast<size_t>(index)];
    return n != 0 && n != f.board.playerColumns();
}

bool GameShape::changesHighestNumber(int index) const {
    const Menus& m = f.menus;
    return index >= 0 && index < static_cast<int>(m.MnuHigh.size()) &&
           !m.MnuHigh[static_cast<size_t>(index)].checked;
}

void GameShape::setPlayerColumns(int index, bool loading) {
    Board& b = f.board;
    Menus& m = f.menus;
    Grid& g = b.GridData;
    if (!changesPlayerColumns(index))
        return;
    const int n = ColxColumns[static_cast<size_t>(index)];
    for (MenuArray* a : {&m.MnuColx, &m.MnuColxPop}) {
        for (MenuItem& item : *a)
            item.checked = false;
        (*a)[static_cast<size_t>(index)].checked = true;
    }
    f.hourglass = true;
    g.setRedraw(false);
    // Picks beyond the new last column go; a line left without picks leaves the list.
    for (int r = 0; r < g.rows(); ++r) {
        bool had = false;
        bool keeps = false;
        const std::vector<Pick>& picks = b.lineAt(r).picks;
        for (size_t i = 0; i < picks.size(); ++i) {
            const bool pick = picks[i].number != 0;
            had = had || pick;
            keeps = keeps || (pick && static_cast<int>(i) < n);
        }
        if (had && !keeps && !b.LstPlayer.isEmpty())
            b.LstPlayer.removeFirst();
    }
    const ShapeOutcome out = b.game().changeColumns(n, f.marking.stamp(DrawHow::Cleared));
    for (int number : out.cleared.numbers)
        b.paintNumber(number);
    b.layoutPlayerColumns();

    const int width = g.colWidth(2);
    f.FrmTxtNum.rect.width = width + 15;
    f.TxtNumx.rect.width = width - 80;
    f.TxtNumf.rect.width = width - 80;
    f.ShpNum.rect.width = width - 15;
    if (b.editCol > g.cols() - 1)
        b.editCol = g.cols() - 1;
    g.setCol(b.editCol);
    f.FrmTxtNum.rect.left = g.rect.left + g.cellLeft() - 20;
    if (loading)
        return;
    g.setCurrent(b.editRow, b.editCol);
    f.editors.refreshCellEditor();
    f.hourglass = false;
    g.setRedraw(true);
    f.editors.focusVisibleEditor();
}

void GameShape::removeLastLine() {
    Board& b = f.board;
    Grid& g = b.GridData;
    if (g.rows() <= MinRows)
        return;
    const int last = g.rows() - 1;
    if (b.lineAt(last).hasPicks() && !b.LstPlayer.isEmpty())
        b.LstPlayer.removeFirst();
    b.removeRow(last);
    if (b.editRow >= g.rows())
        b.editRow = g.rows() - 1;
    setScrollRange();
    b.ScrollHgt.value = std::min(b.ScrollHgt.value, b.ScrollHgt.max);
    b.ScrollPage.value = std::min(b.ScrollPage.value, b.ScrollPage.max);
    b.followScroll();
}

void GameShape::addRow(AddRowMode mode) {
    Board& b = f.board;
    Grid& g = b.GridData;
    if (g.rows() > MaxRows - 1)
        return;
    g.setRedraw(false);
    b.formatAddedLine();
    if (mode == AddRowMode::AtEnd)
        return;

    b.moveRow(g.rows() - 1, b.editRow);
    g.setCurrent(b.editRow, b.editCol);
    f.editors.refreshCellEditor();
    f.TxtNumx.locked = true;
    f.TxtNumf.locked = true;
    f.editors.setNameText(QString());
    f.editors.setPickText(QString());
    setScrollRange();
    g.setRedraw(true);
    if (!b.gameFilePath.isEmpty() && b.hasPlayers())
        f.editors.markGameChanged();
}

} // namespace tbx

namespace tbx {

void GameShape::addRowCommand() {
    if (f.board.GridData.rows() < MaxRows)
        addRow(AddRowMode::AtCurrentLine);
    else
        f.message(QStringLiteral("264 rows is the maximum."), MsgIcon::Information);
    f.editors.focusVisibleEditor();
}

GameShape::DeleteOffer GameShape::deleteOffer() const {
    const Board& b = f.board;
    const Grid& g = b.GridData;
    DeleteOffer offer;
    offer.name = b.lineAt(b.editRow).name;
    if (g.rows() > MinRows)
        return offer;
    int lastNamed = -1;
    for (int r = g.rows() - 1; r >= 0; --r) {
        if (b.isPlayer(r)) {
            lastNamed = r;
            break;
        }
    }
    if (lastNamed < g.row())
        offer.visible = false;
    else if (lastNamed > g.row() && offer.name.isEmpty())
        offer.moveDown = true;
    return offer;
}

void GameShape::deleteRow() {
    Board& b = f.board;
    Grid& g = b.GridData;
    const int row = b.editRow;
    const bool named = b.isPlayer(row);
    if (g.rows() <= MinRows) {
        if (named)
            f.pickTools.removeLinePicks();
        int lastNamed = -1;
        for (int r = g.rows() - 1; r >= 0; --r) {
            if (b.isPlayer(r)) {
                lastNamed = r;
                break;
            }
        }
        b.lineAt(row).name.clear();
        b.paintRow(row);
        if (lastNamed >= row)
            b.moveRow(row, g.rows() - 1);
        else if (!named)
            f.message(QStringLiteral("24 rows is the minimum."), MsgIcon::Information);
        b.editRow = g.row();
        f.editors.refreshCellEditor();
        if (b.hasPlayers())
            f.editors.markGameChanged();
        f.editors.focusVisibleEditor();
        return;
    }

    if (b.lineAt(row).hasPicks() && !b.LstPlayer.isEmpty())
        b.LstPlayer.removeFirst();
    // Players counted as if the line had gone already: deleting the last one changes
    // nothing worth saving.
    if (b.playerCount() - (named ? 1 : 0) > 0)
        f.editors.markGameChanged();
    b.removeRow(row);
    setScrollRange();
    if (b.ScrollHgt.value > b.ScrollHgt.max)
        f.paging.setScrollHgt(b.ScrollHgt.max);
    g.setCurrent(b.editRow, b.editCol);
    f.editors.refreshCellEditor();
    f.editors.focusVisibleEditor();
}

void GameShape::removePlayers() {
    Board& b = f.board;
    Grid& g = b.GridData;
    if (!b.hasPlayers()) {
        f.editors.focusVisibleEditor();
        return;
    }
    if (b.game().anyPicks())
        f.pickTools.removeAllPicks();
    for (int r = 0; r < g.rows(); ++r) {
        b.lineAt(r).name.clear();
        b.paintRow(r);
    }
    f.editors.setNameText(QString());
    f.editors.setPickText(QString());
    if (!b.gameFilePath.isEmpty())
        f.editors.markGameChanged();
    f.editors.focusVisibleEditor();
}

void GameShape::setHighestNumber(int index) {
    Board& b = f.board;
    Menus& m = f.menus;
    if (!changesHighestNumber(index))
        return;
    for (MenuArray* a : {&m.MnuHigh, &m.MnuHighTool}) {
        for (MenuItem& item : *a)
            item.checked = false;
        (*a)[static_cast<size_t>(index)].checked = true;
    }
    b.GridNum.setRedraw(false);
    const ShapeOutcome out =
        b.game().changeHighest(HighestNumberMin + index, f.marking.stamp(DrawHow::Cleared));
    for (const std::vector<int>* numbers : {&out.cleared.numbers, &out.numbers}) {
        for (int number : *numbers)
            b.paintNumber(number);
    }
    for (const std::vector<int>* lines : {&out.cleared.changed, &out.picks.changed}) {
        for (int line : *lines)
            b.paintRow(b.rowOf(line));
    }
    f.editors.focusVisibleEditor();
    b.GridNum.setRedraw(true);
    f.editors.markGameChanged();
}

} // namespace tbx
