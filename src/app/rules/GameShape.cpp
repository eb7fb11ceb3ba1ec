/*
 * Changes the size of the game and keeps the grid, the scroll bars, the window and LstPlayer in
 * step with it. Two tests on the menu items guard the matching setters, so choosing the size
 * already in force does nothing. Those setters let the game make the change and then repaint what
 * its outcome lists, while the row methods work on the board's lines directly. LstPlayer carries
 * an entry for a line with picks, so a line has to be looked at before its picks or its row go.
 */
#include "GameShape.h"

#include "PickTools.h"

namespace tbx {

// Has to run again whenever the row count changes, because both maxima come from it. The arrows of
// ScrollPage move as far as a large change does, those of ScrollHgt a single line.
void GameShape::setScrollRange() {
    Board& b = w.board;
    b.ScrollHgt.max = b.scrollMax();
    b.ScrollPage.max = b.scrollMax();
    b.ScrollHgt.largeChange = VisibleLines * ScrollUnitsPerLine;
    b.ScrollHgt.smallChange = ScrollUnitsPerLine;
    b.ScrollPage.largeChange = VisibleLines * ScrollUnitsPerLine;
    b.ScrollPage.smallChange = VisibleLines * ScrollUnitsPerLine;
}

bool GameShape::changesPlayerColumns(int index) const {
    // Only the items the menu holds.
    if (index < 0 || index >= w.window.listItems(ShapeList::Columns))
        return false;
    // The range test above has to come before this read of the array. Item 4 gives 0 and so is no
    // change; item 2 gives 15, a change unless the board has 15 columns already.
    const int n = ColxColumns[static_cast<size_t>(index)];
    return n != 0 && n != w.board.playerColumns();
}

// Goes by the check mark in the list, not by the game's own value, so the mark has to follow the
// highest number wherever that is set.
bool GameShape::changesHighestNumber(int index) const {
    return index >= 0 && index < w.window.listItems(ShapeList::Highest) &&
           !w.window.listItemChecked(ShapeList::Highest, index);
}

FocusAfter GameShape::setPlayerColumns(int index, bool loading) {
    Board& b = w.board;
    Grid& g = b.GridData;
    if (!changesPlayerColumns(index))
        return FocusAfter::Unchanged;
    const int n = ColxColumns[static_cast<size_t>(index)];
    w.window.checkListItem(ShapeList::Columns, index);
    w.window.busy(true);
    g.setRedraw(false);
    // Picks beyond the new last column go; a line left without picks leaves the list.
    for (int r = 0; r < g.rows(); ++r) {
        // With n = 5, a line with picks at positions 2 and 7 keeps its entry because of the first,
        // while a line whose only pick is at position 7 loses it. This runs before changeColumns,
        // which takes the picks being tested here.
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
    const ShapeOutcome out = b.game().changeColumns(n, w.stamp(DrawHow::Cleared));
    for (int number : out.cleared.numbers)
        b.paintNumber(number);
    b.layoutPlayerColumns();

    // Needs the new column count, so it follows layoutPlayerColumns: with 7 columns left, an
    // editor in column 9 goes to column 6.
    if (b.editCol > g.cols() - 1)
        b.editCol = g.cols() - 1;
    g.setCol(b.editCol);
    w.window.fitPickEditor();
    // The loader gets the board back still busy and with the grid's redraw off, and has to end
    // both itself.
    if (loading)
        return FocusAfter::Unchanged;
    g.setCurrent(b.editRow, b.editCol);
    w.window.reloadEditor();
    w.window.busy(false);
    g.setRedraw(true);
    return FocusAfter::VisibleEditor;
}

void GameShape::removeLastLine() {
    Board& b = w.board;
    Grid& g = b.GridData;
    if (g.rows() <= MinRows)
        return;
    const int last = g.rows() - 1;
    // Read before removeRow, after which the line can no longer be asked for its picks.
    if (b.lineAt(last).hasPicks() && !b.LstPlayer.isEmpty())
        b.LstPlayer.removeFirst();
    b.removeRow(last);
    if (b.editRow >= g.rows())
        b.editRow = g.rows() - 1;
    setScrollRange();
    // The values are cut back to the new maxima first, so that followScroll works from a position
    // within the range.
    b.ScrollHgt.value = std::min(b.ScrollHgt.value, b.ScrollHgt.max);
    b.ScrollPage.value = std::min(b.ScrollPage.value, b.ScrollPage.max);
    b.followScroll();
}

void GameShape::addRow(AddRowMode mode) {
    Board& b = w.board;
    Grid& g = b.GridData;
    if (g.rows() > MaxRows - 1)
        return;
    g.setRedraw(false);
    b.formatAddedLine();
    // For AtEnd the grid's redraw stays off and the scroll range is not set yet; both are left to
    // the caller, who can add several lines before finishing.
    if (mode == AddRowMode::AtEnd)
        return;

    // The new line is the last row at this point. With the editor on row 3 it goes to row 3, and
    // the line that stood there becomes row 4.
    b.moveRow(g.rows() - 1, b.editRow);
    g.setCurrent(b.editRow, b.editCol);
    w.window.reloadEditor();
    w.window.lockPickEditor();
    w.window.setNameText(QString());
    w.window.setPickText(QString());
    setScrollRange();
    g.setRedraw(true);
    // A blank line counts as a change only in a game that has a file and at least one player.
    if (!w.document.path.isEmpty() && b.hasPlayers())
        w.markChanged();
}

} // namespace tbx

namespace tbx {

// Tests the limit itself because addRow returns silently at the maximum and the user would not
// learn why nothing happened.
FocusAfter GameShape::addRowCommand() {
    if (w.board.GridData.rows() < MaxRows)
        addRow(AddRowMode::AtCurrentLine);
    else
        w.message(QStringLiteral("264 rows is the maximum."), MsgIcon::Information);
    return FocusAfter::VisibleEditor;
}

GameShape::DeleteOffer GameShape::deleteOffer() const {
    const Board& b = w.board;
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
    // With 24 rows and the last name on row 9, an empty row 4 offers the move down, row 9 offers
    // the deletion, and row 12 offers nothing. Without any name lastNamed stays -1, which hides
    // the command too.
    if (lastNamed < g.row())
        offer.visible = false;
    else if (lastNamed > g.row() && offer.name.isEmpty())
        offer.moveDown = true;
    return offer;
}

FocusAfter GameShape::deleteRow() {
    Board& b = w.board;
    Grid& g = b.GridData;
    const int row = b.editRow;
    const bool named = b.isPlayer(row);
    if (g.rows() <= MinRows) {
        if (named)
            (void)m_pickTools.removeLinePicks(); // the focus goes to the editor all the same
        // Searched before the name is cleared, so that a line which is itself the last named one
        // still counts and goes to the bottom row.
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
            w.message(QStringLiteral("24 rows is the minimum."), MsgIcon::Information);
        b.editRow = g.row();
        w.window.reloadEditor();
        if (b.hasPlayers())
            w.markChanged();
        return FocusAfter::VisibleEditor;
    }

    if (b.lineAt(row).hasPicks() && !b.LstPlayer.isEmpty())
        b.LstPlayer.removeFirst();
    // Players counted as if the line had gone already: deleting the last one changes
    // nothing worth saving.
    if (b.playerCount() - (named ? 1 : 0) > 0)
        w.markChanged();
    b.removeRow(row);
    // The maximum has to shrink before the value is compared with it: going from 25 rows to 24
    // takes it from 24 to 0, and a view scrolled down to 24 is brought back.
    setScrollRange();
    if (b.ScrollHgt.value > b.ScrollHgt.max)
        w.window.scrollTo(b.ScrollHgt.max);
    g.setCurrent(b.editRow, b.editCol);
    w.window.reloadEditor();
    return FocusAfter::VisibleEditor;
}

// Empties the lines but keeps their number. In a game without a file, only the removal of picks
// marks a change here, through endBulk.
FocusAfter GameShape::removePlayers() {
    Board& b = w.board;
    Grid& g = b.GridData;
    if (!b.hasPlayers())
        return FocusAfter::VisibleEditor;
    if (b.game().anyPicks())
        (void)m_pickTools.removeAllPicks(); // the focus goes to the editor all the same
    for (int r = 0; r < g.rows(); ++r) {
        b.lineAt(r).name.clear();
        b.paintRow(r);
    }
    w.window.setNameText(QString());
    w.window.setPickText(QString());
    if (!w.document.path.isEmpty())
        w.markChanged();
    return FocusAfter::VisibleEditor;
}

FocusAfter GameShape::setHighestNumber(int index) {
    Board& b = w.board;
    if (!changesHighestNumber(index))
        return FocusAfter::Unchanged;
    w.window.checkListItem(ShapeList::Highest, index);
    b.GridNum.setRedraw(false);
    const ShapeOutcome out =
        b.game().changeHighest(HighestNumberMin + index, w.stamp(DrawHow::Cleared));
    // Numbers and lines are reported in two parts, by the clearing of the draw and by the new
    // limit, and both need repainting. The lines come as game positions, which rowOf turns into
    // grid rows.
    for (const std::vector<int>* numbers : {&out.cleared.numbers, &out.numbers}) {
        for (int number : *numbers)
            b.paintNumber(number);
    }
    for (const std::vector<int>* lines : {&out.cleared.changed, &out.picks.changed}) {
        for (int line : *lines)
            b.paintRow(b.rowOf(line));
    }
    b.GridNum.setRedraw(true);
    w.markChanged();
    return FocusAfter::VisibleEditor;
}

} // namespace tbx
