#include "Toolbar.h"

#include "Keys.h"
#include "app/FrmTombolix.h"
#include "platform/Shell.h"

namespace tbx {

void Toolbar::popupBelow(int index, const char* menuName, const char* defaultMenu,
                         int defaultIndex) {
    const Button& b = f.CmdTool[static_cast<size_t>(index)];
    const int x = f.FrmTool.rect.left + b.rect.left;
    const int y = f.FrmTool.rect.top + b.rect.height;
    f.popupMenu(QString::fromUtf8(menuName), x, y,
                PopupChoice{QString::fromUtf8(defaultMenu), defaultIndex});
}

void Toolbar::click(int index) {
    if (index < 0 || index > 25)
        return;
    f.autoPicture = AutoPicture::Normal;
    if (!f.editors.commitOrStay())
        return;
    if (index != 2 && index != 3 && !(index == 25 && !f.FrmDate.visible))
        f.editors.focusVisibleEditor();

    switch (index) {
    case 6:
        preparePlayerMenu();
        popupBelow(6, "MnuPlayBtn", "MnuPlayers", 7);
        break;
    case 7: {
        const bool ranked = !f.board.LstNum.isEmpty() && !f.board.LstPlayer.isEmpty();
        for (int i : {2, 3, 4})
            f.menus.MnuPosPop[static_cast<size_t>(i)].visible = ranked;
        popupBelow(7, "MnuPlayersPop", "MnuPosPop", 6);
        break;
    }
    case 8:
        f.gameShape.addRowCommand();
        break;
    case 9:
        f.gameShape.deleteRow();
        break;
    case 10:
        f.marking.prepareOptionsMenu();
        popupBelow(10, "MnuOptions", "MnuOpt", 8);
        break;
    case 11:
        f.marking.toggleMarkingMode();
        break;
    case 14:
        popupBelow(14, "MnuGridPop", "MnuGridPops", 6);
        break;
    case 22:
        openHelp();
        break;
    case 15:
        f.marking.prepareToolsMenu();
        popupBelow(15, "MnuTool", "MnuTools", 9);
        break;
    default:
        break;
    }
}

void Toolbar::preparePlayerMenu() {
    Board& b = f.board;
    Menus& m = f.menus;
    MenuArray& p = m.MnuPlayers;
    p[2].visible = b.GridData.rows() < MaxRows;
    const GameShape::DeleteOffer offer = f.gameShape.deleteOffer();
    p[3].visible = offer.visible;
    if (offer.moveDown)
        p[3].caption = QStringLiteral("&Move Down");
    else if (!offer.name.isEmpty())
        p[3].caption = QStringLiteral("&Delete ") + offer.name + QLatin1Char(' ');
    else
        p[3].caption = QStringLiteral("&Delete Row ");
    const bool ranked = !b.LstNum.isEmpty() && !b.LstPlayer.isEmpty();
    for (int i : {2, 3, 4})
        m.MnuPos[static_cast<size_t>(i)].visible = ranked;
    p[5].visible = !b.playerCountText.isEmpty();
    p[6].visible = p[5].visible;
}

void Toolbar::openHelp() {
    f.platform.shell.openDocument(f.platform.programFolder + QStringLiteral("/help/index.html"));
}

void Toolbar::mouseDown(int index, int button, int shift) {
    Q_UNUSED(shift);
    if (button == mouse::Left)
        return;
    if (index == 3) {
        f.Timer1.enabled = false;
        popupBelow(3, "MnuSave", "MnuPrompt", 4);
    }
}

} // namespace tbx
