/*
 * Switches the toolbar's information area between player count, start date and weeks, and opens
 * the related menu and windows. The count label is moved out of sight, not hidden, when the weeks
 * take its place.
 */
#include "InfoBar.h"

#include "app/FrmTombolix.h"

namespace tbx {

namespace {
// Where the player count sits in the bar, and where it goes so the weeks show instead.
constexpr int kCountTop = 60;
constexpr int kCountOutOfSight = -300;
} // namespace

void InfoBar::menuClick(int index) {
    // The menu's separator and Close entries change nothing.
    if (index != InfosPlayers && index != InfosStartDate && index != InfosWeeks)
        return;
    MenuArray& items = f.menus.MnuInfos;
    for (int i : {InfosPlayers, InfosStartDate, InfosWeeks})
        items[static_cast<size_t>(i)].checked = i == index;
    Label& count = f.LblPlayers[InfoPlayers];
    switch (index) {
    case InfosPlayers:
        count.rect.top = kCountTop;
        break;
    case InfosWeeks:
        countWeeks();
        count.rect.top = kCountOutOfSight;
        break;
    default:
        break;
    }
    const bool startDate = index == InfosStartDate;
    f.CmbStart.visible = startDate;
    f.CmdTool[ToolCalendar].visible = startDate;
}

void InfoBar::countWeeks() {
    m_weeks = f.calendar.countWeeks();
}

void InfoBar::labelClick(int index) {
    if (index != InfoPlayers)
        return;
    // A running automatic draw is stopped before the entry is committed; a refused entry then
    // keeps the menu shut.
    f.autoPicture = AutoPicture::Normal;
    f.autoSelect.stop();
    if (!f.editors.commitOrStay())
        return;
    showMenu();
}

void InfoBar::showNearest() {
    f.done(FocusAfter::VisibleEditor);
    // The callback may be unset, in which case the click just returns the focus to the editor.
    if (f.showNearest)
        f.showNearest();
}

void InfoBar::showDrawLog() {
    f.done(FocusAfter::VisibleEditor);
    if (f.showDrawLog)
        f.showDrawLog();
}

void InfoBar::showMenu() {
    f.toolbar.popupBelow(ToolInfoMenu, "MnuInfo",
                         PopupChoice{QStringLiteral("MnuInfos"), InfosClose});
}

} // namespace tbx
