/*
 * Carries out toolbar clicks: a pending entry is settled first, then the focus goes back to the
 * open editor, and then the button's command runs or its menu opens. Menus whose items depend on
 * the game are prepared just before they open, from the state of the board at that moment. A mouse
 * button other than the left one opens a menu on the Save button only.
 */
#include "Toolbar.h"

#include "app/FrmTombolix.h"
#include "board/Keys.h"
#include "platform/Shell.h"

namespace tbx {

// Button positions count from the toolbar frame, so the frame's position is added to get a point
// in the window. The last two arguments name the menu item shown as default.
void Toolbar::popupBelow(int index, const char* menuName, const char* defaultMenu,
                         int defaultIndex) {
    const Button& b = f.CmdTool[static_cast<size_t>(index)];
    const int x = f.FrmTool.rect.left + b.rect.left;
    const int y = f.FrmTool.rect.top + b.rect.height;
    f.popupMenu(QString::fromUtf8(menuName), x, y,
                PopupChoice{QString::fromUtf8(defaultMenu), defaultIndex});
}

void Toolbar::click(int index) {
    // Checked before the index is used to pick a button.
    if (index < 0 || index >= ToolCount)
        return;
    f.autoPicture = AutoPicture::Normal;
    if (!f.editors.commitOrStay())
        return;
    // Open, Save and a click that is about to open the calendar leave the focus where it is. A
    // click on the calendar button while the calendar is showing gives it back to the editor.
    if (index != ToolOpen && index != ToolSave && !(index == ToolCalendar && !f.FrmDate.visible))
        f.editors.focusVisibleEditor();

    switch (index) {
    case ToolPlayerMenu:
        preparePlayerMenu();
        popupBelow(ToolPlayerMenu, "MnuPlayBtn", "MnuPlayers", PlayersClose);
        break;
    case ToolPositionPlayers: {
        // Ordering by matches needs both selected numbers and entries in LstPlayer; without
        // either, those items and their separator are hidden.
        const bool ranked = !f.board.LstNum.isEmpty() && !f.board.LstPlayer.isEmpty();
        for (int i : {PosSeparator, PosMostSelected, PosLeastSelected})
            f.menus.MnuPosPop[i].visible = ranked;
        popupBelow(ToolPositionPlayers, "MnuPlayersPop", "MnuPosPop", PosPopClose);
        break;
    }
    case ToolAddRow:
        f.gameShape.addRowCommand();
        break;
    case ToolDeleteRow:
        f.gameShape.deleteRow();
        break;
    case ToolOptionsMenu:
        f.marking.prepareOptionsMenu();
        popupBelow(ToolOptionsMenu, "MnuOptions", "MnuOpt", OptClose);
        break;
    case ToolHighlight:
        f.marking.toggleMarkingMode();
        break;
    case ToolGridOptions:
        popupBelow(ToolGridOptions, "MnuGridPop", "MnuGridPops", GridPopsClose);
        break;
    case ToolHelp:
        openHelp();
        break;
    case ToolToolsMenu:
        f.marking.prepareToolsMenu();
        popupBelow(ToolToolsMenu, "MnuTool", "MnuTools", ToolsClose);
        break;
    default:
        break;
    }
}

void Toolbar::preparePlayerMenu() {
    Board& b = f.board;
    Menus& m = f.menus;
    MenuArray& p = m.MnuPlayers;
    p[PlayersAddRow].visible = b.GridData.rows() < MaxRows;
    const GameShape::DeleteOffer offer = f.gameShape.deleteOffer();
    p[PlayersDeleteRow].visible = offer.visible;
    // Moving down takes precedence over a name. Otherwise a named line is offered by its name, and
    // a line without one as a plain row.
    if (offer.moveDown)
        p[PlayersDeleteRow].caption = QStringLiteral("&Move Down");
    else if (!offer.name.isEmpty())
        p[PlayersDeleteRow].caption = QStringLiteral("&Delete ") + offer.name + QLatin1Char(' ');
    else
        p[PlayersDeleteRow].caption = QStringLiteral("&Delete Row ");
    const bool ranked = !b.LstNum.isEmpty() && !b.LstPlayer.isEmpty();
    for (int i : {PosSeparator, PosMostSelected, PosLeastSelected})
        m.MnuPos[i].visible = ranked;
    // Removing players is offered only while there is a player count, and its separator goes with
    // it.
    p[PlayersRemovePlayers].visible = !b.playerCountText.isEmpty();
    p[PlayersSeparator].visible = p[PlayersRemovePlayers].visible;
}

void Toolbar::openHelp() {
    f.platform.shell.openDocument(f.platform.programFolder + QStringLiteral("/help/index.html"));
}

void Toolbar::mouseDown(int index, MouseButton button, int shift) {
    Q_UNUSED(shift);
    if (button == MouseButton::Left)
        return;
    if (index == ToolSave) {
        // The timer is stopped before the menu opens, and only for this button.
        f.Timer1.enabled = false;
        popupBelow(ToolSave, "MnuSave", "MnuPrompt", PromptClose);
    }
}

} // namespace tbx
