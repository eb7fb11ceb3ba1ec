/*
 * Checks what the info bar shows, the player count, the start date or the weeks, and what a click
 * on the count does. Choices go in through onMenuClick() and are read back from check marks, the
 * label's position, visible controls and weeksCaption(). A click on the count opens a popup menu,
 * recorded and answered by tp.dialogs, from which the draw windows are reached through callbacks
 * set on the form.
 */
#include "support/BoardSetup.h"
#include "support/PlayerGridFixture.h"

namespace tbx::test {
namespace {

using InfoBarTest = PlayerGridTest;

TEST_F(InfoBarTest, TheBarShowsPlayersStartDateOrWeeks) {
    struct Case {
        int item;
        int countTop; // the player count's place in the bar; above it, out of sight
        bool startDate;
        const char* weeks;
    };
    // The running week counts too: 14 days back is 14 / 7 + 1 = 3 weeks, and a start today gives
    // 1.
    putStartDate(board(), tp.clock.today().addDays(-14).toString(QStringLiteral("MM/dd/yy")));
    // Each case starts from the bar the one before left. The last two items are no choice of
    // display, so the start date chosen before them stays.
    const std::vector<Case> cases = {
        {InfosWeeks, -300, false, "3  Weeks"}, {InfosStartDate, -300, true, "3  Weeks"},
        {InfosPlayers, 60, false, "3  Weeks"}, {InfosStartDate, 60, true, "3  Weeks"},
        {InfosClose, 60, true, "3  Weeks"},    {3, 60, true, "3  Weeks"},
    };
    EXPECT_TRUE(form().menus.MnuInfos[InfosPlayers].checked) << "players at start";
    EXPECT_FALSE(form().CmbStart.visible);
    EXPECT_FALSE(form().CmdTool[ToolCalendar].visible);
    int checked = InfosPlayers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        form().onMenuClick(QStringLiteral("MnuInfos"), c.item);
        // Items after Weeks leave the check mark where it was, so the expected one carries over.
        if (c.item <= InfosWeeks)
            checked = c.item;
        for (int i : {InfosPlayers, InfosStartDate, InfosWeeks})
            EXPECT_EQ(form().menus.MnuInfos[static_cast<size_t>(i)].checked, i == checked);
        EXPECT_EQ(form().LblPlayers[InfoPlayers].rect.top, c.countTop);
        EXPECT_EQ(form().CmbStart.visible, c.startDate);
        EXPECT_EQ(form().CmdTool[ToolCalendar].visible, c.startDate);
        EXPECT_EQ(form().infoBar.weeksCaption(), QString::fromUtf8(c.weeks));
    }
}

// The weeks are counted when Weeks is chosen, not when the start date changes.
TEST_F(InfoBarTest, WeeksAreRecountedWhenChosenAgain) {
    putStartDate(board(), tp.clock.today().toString(QStringLiteral("MM/dd/yy")));
    form().onMenuClick(QStringLiteral("MnuInfos"), InfosWeeks);
    EXPECT_EQ(form().infoBar.weeksCaption(), QStringLiteral("1  Week"));
    // This text is no date. The old caption stands until Weeks is chosen again and then becomes
    // empty.
    putStartDate(board(), QStringLiteral("Start Date"));
    EXPECT_EQ(form().infoBar.weeksCaption(), QStringLiteral("1  Week"));
    form().onMenuClick(QStringLiteral("MnuInfos"), InfosWeeks);
    EXPECT_EQ(form().infoBar.weeksCaption(), QString());
}

TEST_F(InfoBarTest, ThePlayerCountOpensTheInformationMenu) {
    // Puts the form in the middle of an automatic draw, so that the click has something to stop.
    form().Timer1.enabled = true;
    form().autoPicture = AutoPicture::Winner;
    form().onLblPlayersClick(InfoPlayers);

    EXPECT_FALSE(form().Timer1.enabled) << "the automatic draw stops";
    EXPECT_EQ(form().autoPicture, AutoPicture::Normal);
    ASSERT_EQ(tp.dialogs.menus.size(), 1u);
    const MenuCall& call = tp.dialogs.menus[0];
    EXPECT_EQ(call.menu.name, QStringLiteral("MnuInfo"));
    // The place comes from the info menu's tool button, not from the label clicked. The button's
    // left edge counts from its frame, so the frame's is added.
    EXPECT_EQ(call.x, form().FrmTool.rect.left + form().CmdTool[ToolInfoMenu].rect.left);
    EXPECT_EQ(call.y, form().FrmTool.rect.top + form().CmdTool[ToolInfoMenu].rect.height);
    QStringList items;
    // Writes each item as its caption, with "+" if checked and "!" if it is the default.
    for (const PopupItem& item : call.menu.items)
        items << item.caption + (item.checked ? "+" : "") + (item.isDefault ? "!" : "");
    EXPECT_EQ(items, QStringList({"&Players+", "&Start Date", "&Weeks", "-",
                                  "&Nearest to Complete...   Ctrl+Shift+N",
                                  "&Find Identical Picks...   Ctrl+Shift+I",
                                  "&Draw Log...   Ctrl+Shift+L", "-", "&Close!"}));

    // The other labels of the bar do nothing.
    form().onLblPlayersClick(InfoWeeks);
    EXPECT_EQ(tp.dialogs.menus.size(), 1u);
}

TEST_F(InfoBarTest, ARefusedEntryKeepsTheMenuClosed) {
    arrange({"Ann | 4 9"});
    editPick(0, 4);
    // Ann already has the 9 in column 3, so a second one in column 4 is refused, and after Retry
    // the click must not open the menu.
    type(Pick, QStringLiteral("9"));
    tp.dialogs.answers = {MsgResult::Retry};
    form().onLblPlayersClick(InfoPlayers);
    EXPECT_TRUE(tp.dialogs.menus.empty());
}

TEST_F(InfoBarTest, TheDrawWindowsAreAskedOfTheDesktop) {
    int nearest = 0;
    int identical = 0;
    int log = 0;
    // The callbacks hold references to the counters above, so they may run only while this test
    // does.
    form().showNearest = [&] { ++nearest; };
    form().showIdentical = [&] { ++identical; };
    form().showDrawLog = [&] { ++log; };
    for (int item : {DrawsNearest, DrawsIdentical, DrawsLog}) {
        // Queues the choice before the click, as the menu is answered while the click is handled.
        tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuDraws"), item}};
        form().onLblPlayersClick(InfoPlayers);
    }
    // Three clicks and a count of one each show that no item opens another's window.
    EXPECT_EQ(nearest, 1);
    EXPECT_EQ(identical, 1);
    EXPECT_EQ(log, 1);
}

} // namespace
} // namespace tbx::test
