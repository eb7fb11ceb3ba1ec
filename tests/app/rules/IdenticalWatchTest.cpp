/*
 * Checks the notice that tells which lines hold the same set of picks, whatever order the picks
 * stand in. A test lays out a board, settles the starting point with check(), and then works
 * through the form with typed picks, menus, keys, clicks or an import. From there the notice has
 * to follow by itself, so its text is read without another check(). The last test covers jumping
 * to a line by its index.
 */
#include "app/document/GameFileFixture.h"
#include "game/PlayersCsv.h"

#include <gtest/gtest.h>

#include <functional>

namespace tbx::test {

namespace {

// Five picks a line.
class IdenticalWatchTest : public GameFileTest {
protected:
    void SetUp() override {
        GameFileTest::SetUp();
        runMenu("MnuColx", 0);
        // The pictures in these tests take five picks as a full line; a fatal failure here makes
        // GoogleTest skip the test body instead of running it on the wrong width.
        ASSERT_EQ(board().playerColumns(), 5);
    }

    void commitPick(int row, int col, const char* text) {
        editPick(row, col);
        type(Pick, QString::fromLatin1(text));
        form().editors.commitEntry();
    }

    const QString& notice() { return form().identicalWatch.notice(); }
};

TEST_F(IdenticalWatchTest, TypingTheLastPickOfTheSameSetIsToldOnceAndNothingIsRefused) {
    arrange({"Ann | 1 2 3 4 5", "Bob | 5 4 3 2", "Cleo | 1 2 3 4", "Dan | 1 2 3"});
    form().identicalWatch.check();
    EXPECT_EQ(notice(), QString()) << "a line short of picks is never compared";

    commitPick(1, 6, "1");
    EXPECT_EQ(line(1), QStringLiteral("Bob | 5 4 3 2 1"));
    EXPECT_TRUE(tp.dialogs.messages.empty());
    EXPECT_EQ(notice(), QStringLiteral("Ann (line 1) and Bob (line 2) hold the same picks."));

    // Told once: other work leaves the dismissed notice away.
    form().identicalWatch.dismissNotice();
    // Dan now has 1 2 3 9, still one pick short, so nothing new can match.
    commitPick(3, 5, "9");
    select(4);
    EXPECT_EQ(notice(), QString());

    // A third line joining the group is told, with the whole group.
    commitPick(2, 6, "5");
    EXPECT_EQ(notice(),
              QStringLiteral("Ann (line 1), Bob (line 2) and Cleo (line 3) hold the same picks."));
    // A line that leaves the group leaves the notice; once the lines differ the notice
    // goes by itself; the same set again is new.
    commitPick(0, 2, "20");
    // Ann's first pick went from 1 to 20, so only Bob and Cleo still share 1 to 5.
    EXPECT_EQ(notice(), QStringLiteral("Bob (line 2) and Cleo (line 3) hold the same picks."));
    commitPick(1, 2, "21");
    EXPECT_EQ(notice(), QString());
    commitPick(1, 2, "5");
    EXPECT_EQ(notice(), QStringLiteral("Bob (line 2) and Cleo (line 3) hold the same picks."));
    EXPECT_EQ(boardFaults(form()), QStringList());
}

// Moving lines renumbers them: the notice names each line where it stands now.
TEST_F(IdenticalWatchTest, TheNoticeNamesTheLinesWhereASortAMoveOrAutoPositionPutThem) {
    form().options.setAutoPosition(true);
    // Bob differs from Cleo and Eve in one number, 11 for 10, and so belongs to no group.
    arrange({"Dan | 1 2 3 4 5", "Cleo | 6 7 8 9 10", "Ann | 5 4 3 2 1", "Bob | 6 7 8 9 11",
             "Eve | 10 9 8 7 6"});
    form().identicalWatch.check();
    EXPECT_EQ(notice(), QStringLiteral("Dan (line 1) and Ann (line 3) hold the same picks. "
                                       "Cleo (line 2) and Eve (line 5) hold the same picks."));
    // The steps build on each other: each starts from the order the step before it left.
    const std::pair<std::function<void()>, const char*> steps[] = {
        {[&] { runMenu("MnuPos", PosAtoZ); },
         "Ann (line 1) and Dan (line 4) hold the same picks. "
         "Cleo (line 3) and Eve (line 5) hold the same picks."},
        {[&] {
             editPick(0, 2);
             keyDown(Pick, key::Down, shiftstate::Ctrl);
         },
         "Ann (line 2) and Dan (line 4) hold the same picks. "
         "Cleo (line 3) and Eve (line 5) hold the same picks."},
        // Drawing 10 completes Cleo and Eve: Auto Position takes them to the top.
        {[&] {
             for (int n : {6, 7, 8, 9, 10}) {
                 const NumberCell cell = Board::numberCell(n);
                 form().onGridNumMouseDown(MouseButton::Left, 0, cell.row, cell.col, QPoint());
             }
         },
         "Eve (line 1) and Cleo (line 2) hold the same picks. "
         "Ann (line 4) and Dan (line 5) hold the same picks."},
    };
    for (const auto& [step, told] : steps) {
        step();
        EXPECT_EQ(notice(), QString::fromUtf8(told));
    }
    EXPECT_EQ(boardFaults(form()), QStringList());
}

TEST_F(IdenticalWatchTest, QuickPicksImportsAndLoadedGamesAreToldToo) {
    runMenu("MnuHigh", 5); // H = 30: a draw is floor(31 r)
    arrange({"Ann | 6 7 8 9 10", "Bob |", "Cleo | 1 2 3 4 5", "Dan | 5 4 3 2 1"});
    form().identicalWatch.check();
    // Cleo and Dan match from the start; dismissing them here keeps them out of the next notice,
    // which must name Ann and Bob alone.
    form().identicalWatch.dismissNotice();
    // The added half keeps rounding away from a boundary: 10 becomes 10.5 / 31, and 31 times that
    // has floor 10.
    for (int x : {10, 9, 8, 7, 6})
        tp.random.values.push_back((x + 0.5) / 31);
    editPick(1, 2);
    runMenu("MnuNumx", 1);
    EXPECT_EQ(notice(), QStringLiteral("Ann (line 1) and Bob (line 2) hold the same picks."));

    // Imported twins of a line already there, and of each other.
    form().identicalWatch.dismissNotice();
    form().done(form().playersFile.applyImport(
        readPlayersCsv("Eve,1,2,3,4,5\nFay,11,12,13,14,15\nGus,15,14,13,12,11\n", board().game())));
    // Cleo and Dan are told again because Eve joined them, while the dismissed, unchanged pair Ann
    // and Bob stays out.
    EXPECT_EQ(notice(),
              QStringLiteral("Cleo (line 3), Dan (line 4) and Eve (line 5) hold the same picks. "
                             "Fay (line 6) and Gus (line 7) hold the same picks."));

    const QString path = gamePath(QStringLiteral("Twins.tbx"));
    saveAsNew(path);
    form().gameFile.closeDatabase();
    std::unique_ptr<FrmTombolix> loaded = loadInNewWindow(path);
    // A freshly loaded game starts with nothing dismissed. The text spells out two groups and only
    // counts the rest, here Fay and Gus.
    EXPECT_EQ(loaded->identicalWatch.notice(),
              QStringLiteral("Ann (line 1) and Bob (line 2) hold the same picks. "
                             "Cleo (line 3), Dan (line 4) and Eve (line 5) hold the same picks. "
                             "One more group of lines holds the same picks."));
    int shown = 0;
    loaded->showIdentical = [&] { ++shown; };
    loaded->showIdenticalWindow();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(loaded->identicalWatch.notice(), QString()) << "the window takes over";
}

TEST_F(IdenticalWatchTest, GoingToALineScrollsItIntoViewWithTheNameEditorOnIt) {
    growWindowTo(form(), 100);
    arrange({"Ann | 1 2 3 4 5"}, 80);
    arrange({"Bob | 1 2 3 4 5"}, 2);
    // goToLine() takes a line index, while editRow is a row of the scrolled grid; rowOf() and
    // lineAt() convert between the two.
    const auto editedName = [&] { return board().lineAt(board().editRow).name; };
    form().paging.goToLine(80);
    EXPECT_EQ(board().rowOf(80), board().editRow);
    EXPECT_LT(board().editRow, VisibleLines);
    EXPECT_EQ(board().editCol, 1);
    EXPECT_TRUE(form().FrmPlayer.visible);
    EXPECT_EQ(editedName(), QStringLiteral("Ann"));

    // Back up near the top; a line out of the game does nothing.
    form().paging.goToLine(2);
    EXPECT_EQ(editedName(), QStringLiteral("Bob"));
    EXPECT_EQ(board().rowOf(2), board().editRow);
    form().paging.goToLine(100);
    EXPECT_EQ(editedName(), QStringLiteral("Bob"));
    EXPECT_EQ(boardFaults(form()), QStringList());
}

} // namespace
} // namespace tbx::test
