/*
 * Empties the picks of the edit line and puts the line sort direction back to ascending. Removing
 * picks also undoes what marking left on the line: its match count, its highlighted cells and its
 * part in LstPlayer.
 */
#include "PickTools.h"

#include "app/FrmTombolix.h"

namespace tbx {

void PickTools::resetLineSortDirection() {
    // A checked item stands for the other direction; unchecked, the caption is left alone.
    if (!f.menus.MnuMovNum[2].checked)
        return;
    f.menus.MnuMovNum[2].checked = false;
    f.menus.MnuNumx[2].caption = QStringLiteral("&Ascending");
}

void PickTools::removeLinePicks() {
    Board& b = f.board;
    Grid& g = b.GridData;
    const int row = b.editRow;
    b.typedNumber = 0;
    if (!b.LstNum.isEmpty())
        g.setRedraw(false);

    bool hadPick = false;
    if (b.isPlayer(row)) {
        f.editors.markGameChanged();
        for (int c = 2; c < g.cols(); ++c) {
            if (!g.textMatrix(row, c).isEmpty())
                hadPick = true;
            g.setTextMatrix(row, c, QString());
            if (b.isMarked(g, row, c)) {
                g.setCurrent(row, c);
                g.setCellBackColor(b.colours.normalBackground);
                g.setCellForeColor(b.colours.text);
            }
        }
    }
    if (hadPick) {
        // Only a line that held at least one pick takes an entry off LstPlayer, and it is the
        // first entry that goes.
        if (!b.LstPlayer.isEmpty())
            b.LstPlayer.removeFirst();
        f.editors.markGameChanged();
    }
    // Asked while column 0 still holds the match count, which is cleared further down.
    if (b.isCompleteLine(row)) {
        for (int c : {0, 1}) {
            g.setCurrent(row, c);
            g.setCellBackColor(b.colours.nameBackground);
        }
    }
    // The loops above moved the current cell, and refreshCellEditor loads from it, so it returns
    // to the edit column first.
    g.setCurrent(row, b.editCol);
    g.setTextMatrix(row, 0, QString());
    f.LblLine.caption.clear();
    g.setRedraw(true);
    f.editors.refreshCellEditor();
    b.typedNumber = 0;
}

} // namespace tbx
