// The commands run on a workspace alone: a board, a document, the options, the test
// platform and a window that records what it is asked. No window's model is built.
#include "app/rules/Entries.h"
#include "app/rules/IdenticalWatch.h"
#include "app/rules/Marking.h"
#include "app/rules/PickTools.h"
#include "app/rules/Positioning.h"
#include "support/WorkspaceFixture.h"

#include <gtest/gtest.h>

namespace tbx::test {
namespace {

class Commands : public WorkspaceFixture {
protected:
    PickTools pickTools{w};
    Positioning positioning{w};
    Marking marking{w, positioning};
    Entries entries{w, pickTools};
};

TEST_F(Commands, DrawingALinesLastPickCompletesItAndTellsTheWindowOnly) {
    fullLine(5, QStringLiteral("Ann"));
    const int columns = board.playerColumns();
    for (int n = 1; n < columns; ++n)
        EXPECT_EQ(marking.toggleNumber(n, 0, DrawHow::Hand, FocusAfter::VisibleEditor),
                  FocusAfter::Unchanged);
    EXPECT_FALSE(window.asked.contains(QStringLiteral("stop draw")));
    EXPECT_TRUE(window.selectionTools);

    // The last pick completes the line: it goes to the top, the draw stops, and the
    // focus goes where the window asked for it.
    EXPECT_EQ(marking.toggleNumber(columns, 0, DrawHow::Auto, FocusAfter::VisibleEditor),
              FocusAfter::VisibleEditor);
    EXPECT_EQ(board.lineAt(0).name, QStringLiteral("Ann"));
    EXPECT_TRUE(window.asked.contains(QStringLiteral("stop draw")));
    EXPECT_EQ(window.picture, AutoPicture::Winner);
    EXPECT_TRUE(document.dirty);
    EXPECT_FALSE(window.undo); // a game never saved has nothing to undo to
    EXPECT_EQ(board.game().drawLog.back().how, DrawHow::Auto);

    // A number out of the game is no command at all.
    window.asked.clear();
    EXPECT_EQ(marking.toggleNumber(0, 0, DrawHow::Hand, FocusAfter::VisibleEditor),
              FocusAfter::Unchanged);
    EXPECT_TRUE(window.asked.isEmpty());
}

TEST_F(Commands, EmptyingANameOfASavedGameTakesThePicksAndOffersUndo) {
    document.path = QStringLiteral("/games/Pool.tbx");
    fullLine(0, QStringLiteral("Ann"));
    board.editRow = 0;
    EXPECT_EQ(entries.commitName(QStringLiteral("   ")), Entries::NameCommit::Emptied);
    EXPECT_FALSE(board.lineAt(0).isPlayer());
    EXPECT_FALSE(board.lineAt(0).hasPicks());
    EXPECT_TRUE(document.dirty);
    EXPECT_TRUE(window.undo);
}

TEST_F(Commands, ARefusedPickIsCorrectedOrGivenUpThroughTheWindow) {
    struct Case {
        MsgResult answer;
        const char* asked;
        bool rejected;
    };
    for (const Case& c :
         {Case{MsgResult::Retry, "retry", true}, Case{MsgResult::Cancel, "abandon", false}}) {
        SCOPED_TRACE(c.asked);
        fullLine(0, QStringLiteral("Ann"));
        board.editRow = 0;
        board.editCol = FirstPickCol;
        window.asked.clear();
        tp.dialogs.answers = {c.answer};
        window.pick = QStringLiteral("99");
        entries.commitPick(window.pick);
        ASSERT_FALSE(tp.dialogs.messages.empty());
        EXPECT_TRUE(tp.dialogs.messages.back().text.startsWith(
            QString::number(board.highestNumber()) + QStringLiteral(" is the highest")));
        EXPECT_TRUE(window.asked.contains(QString::fromLatin1(c.asked)));
        EXPECT_EQ(board.entryRejected, c.rejected);
        EXPECT_EQ(board.lineAt(0).picks[0].number, 1); // the line keeps its pick
    }
}

} // namespace
} // namespace tbx::test
