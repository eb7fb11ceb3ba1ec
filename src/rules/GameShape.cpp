/*
 * Adds lines to the player grid, up to MaxRows, and fits both scroll bars to its rows.
 */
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

void GameShape::addRow(int mode) {
    Board& b = f.board;
    Grid& g = b.GridData;
    if (g.rows() > MaxRows - 1)
        return;
    g.setRedraw(false);
    b.formatAddedLine();
    // Mode 1 ends here with the new line still last and the grid's redraw still off.
    if (mode == 1)
        return;

    // The new line moves from the end to the edit row. Its pick fields are locked below because a
    // line without a name takes no picks.
    g.setRowPosition(g.rows() - 1, b.editRow);
    g.setCurrent(b.editRow, b.editCol);
    f.editors.refreshCellEditor();
    f.TxtNumx.locked = true;
    f.TxtNumf.locked = true;
    f.editors.setNameText(QString());
    f.editors.setPickText(QString());
    setScrollRange();
    g.setRedraw(true);
    if (!b.gameFilePath.isEmpty() && !b.playerCountText.isEmpty())
        f.editors.markGameChanged();
}

} // namespace tbx
