/*
 * Clicks tool 6 on the form and inspects the popup menu recorded by the test dialogs. One test
 * lays out three board pictures and looks for the item with index 3; the other queues item 5 as
 * the answer and expects a board without players.
 */
#include "PlayerGridFixture.h"

namespace tbx::test {
namespace {

using ToolbarTest = PlayerGridTest;

// The player menu offers Delete Row for the current line by the same rule as the line menu.
TEST_F(ToolbarTest, PlayerMenuOffersDeleteMoveDownOrNothing) {
    struct Case {
        const char* name;
        QStringList picture;
        int row;
        bool visible;
        QString caption;
    };
    const std::vector<Case> cases = {
        {"a named line", {"Ann | 3", "Bob"}, 0, true, QStringLiteral("&Delete Ann ")},
        {"an empty line above a named one", {"|", "Bob"}, 0, true, QStringLiteral("&Move Down")},
        {"an empty line below every named one", {"Ann", "|"}, 1, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one form, so column 1 is blanked in each row before the next picture is
        // laid out.
        for (int r = 0; r < grid().rows(); ++r)
            grid().setTextMatrix(r, 1, QString());
        arrange(c.picture);
        editName(c.row);
        tp.dialogs.menus.clear();
        form().onCmdToolClick(6);
        ASSERT_EQ(tp.dialogs.menus.size(), 1u);
        const PopupMenu& menu = tp.dialogs.menus.front().menu;
        const auto item = std::find_if(menu.items.begin(), menu.items.end(),
                                       [](const PopupItem& i) { return i.index == 3; });
        EXPECT_EQ(item != menu.items.end(), c.visible);
        // EXPECT_EQ lets the test run on after a mismatch, so the end iterator is ruled out again
        // before it is dereferenced.
        if (c.visible && item != menu.items.end()) {
            EXPECT_EQ(item->caption, c.caption);
        }
    }
}

TEST_F(ToolbarTest, PlayerMenuRemovePlayersRunsAndNeedsPlayers) {
    form().onCmdToolClick(6);
    const PopupMenu& empty = tp.dialogs.menus.back().menu;
    EXPECT_TRUE(std::none_of(empty.items.begin(), empty.items.end(),
                             [](const PopupItem& i) { return i.index == 5; }));

    arrange({"Ann | 3 8", "Bob | 4"});
    editName(0);
    // Queued before the click, because the checks straight after it expect the choice to have run.
    tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuPlayers"), 5}};
    form().onCmdToolClick(6);
    EXPECT_EQ(board().playerCount(), 0);
    EXPECT_TRUE(board().playerCountText.isEmpty());
    EXPECT_TRUE(board().LstPlayer.isEmpty());
}

} // namespace
} // namespace tbx::test
