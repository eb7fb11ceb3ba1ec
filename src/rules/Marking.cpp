#include "Marking.h"

#include "app/FrmTombolix.h"

namespace tbx {

void Marking::setMarkingMode(int mode) {
    Menus& m = f.menus;
    Board& b = f.board;
    const ColourRoles& c = b.colours;
    const bool highlight = mode == 0;
    if (!m.MnuOptNum[static_cast<size_t>(mode)].checked) {
        m.MnuOptNum[0].checked = highlight;
        m.MnuOptNum[1].checked = !highlight;
        const Colour back = highlight ? c.highlight : c.normalBackground;
        const Colour fore = highlight ? c.text : c.normalBackground;
        if (!b.LstNum.isEmpty()) {
            f.hourglass = true;
            b.GridNum.setRedraw(false);
            for (const QString& number : b.LstNum) {
                const NumberCell nc = Board::numberCell(number.toInt());
                b.GridNum.setCurrent(nc.row, nc.col);
                b.GridNum.setCellBackColor(back);
                b.GridNum.setCellForeColor(fore);
            }
            b.GridNum.setRedraw(true);

            Grid& g = b.GridData;
            g.setRedraw(false);
            for (int r = 0; r < g.rows(); ++r) {
                if (!b.isPlayer(r))
                    continue;
                for (int col = 2; col < g.cols(); ++col) {
                    if (b.isMarked(g, r, col)) {
                        g.setCurrent(r, col);
                        g.setCellBackColor(back);
                        g.setCellForeColor(fore);
                    }
                }
            }
            g.setCurrent(b.editRow, b.editCol);
            f.LblLine.caption = g.textMatrix(b.editRow, 0);
            f.editors.refreshCellEditor();
            g.setRedraw(true);
            f.hourglass = false;
        }
    }
    f.settings.saveSettings();
    f.CmdTool[11].backColor = highlight ? c.highlight : c.normalBackground;
    f.editors.focusVisibleEditor();
}

} // namespace tbx
