/*
 * Drives the menu commands that work on selected numbers: gathering matched picks at one end of a
 * line, clearing the selection and undoing changes. A test lays out lines with arrange(), runs a
 * command through runMenu() and reads the result back as text, where * marks a matched pick, a dot
 * an empty cell and "= 2" the number of matches. MarkedSelectionTest runs its tests once for each
 * marking mode, because the colours of a matched pick differ between the modes. Flags and buttons
 * are preset after arrange(), so that their final values can be put down to the command under
 * test.
 */
#include "support/PlayerGridFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tbx::test {

namespace {

// Five picks a line.
class SelectionToolsTest : public PlayerGridTest {
protected:
    // The base fixture comes first, since the menu command works on its window. The dirty flag is
    // cleared last, so a test starts from an unchanged document in spite of the column change.
    void SetUp() override {
        PlayerGridTest::SetUp();
        runMenu("MnuColx", 0);
        ASSERT_EQ(board().playerColumns(), 5);
        document().dirty = false;
    }

    // The selection grid by rows: "*" selected, "x" out of the game, "." neither.
    QStringList numberPicture() {
        const Grid& g = board().GridNum;
        QStringList out;
        // Three rows of 18 cells hold the 54 numbers, starting at column 1. The out-of-game test
        // comes first, so a number that is both out of the game and marked shows as x.
        for (int r = 0; r < 3; ++r) {
            QString row;
            for (int c = 1; c <= 18; ++c)
                row += board().isOutOfGame(g, r, c) ? QLatin1Char('x')
                       : board().isMarked(g, r, c)  ? QLatin1Char('*')
                                                    : QLatin1Char('.');
            out << row;
        }
        return out;
    }

    const Cell& numberCell(int number) {
        const NumberCell nc = Board::numberCell(number);
        return board().GridNum.cell(nc.row, nc.col);
    }

    // Every cell of a player line in its resting colours.
    void expectAtRest(int row) {
        const ColourRoles& k = board().colours;
        // Columns 0 and 1 rest in the name background, the picks from column 2 on in the normal
        // one. A pick left in the colours of a match fails here with its row and column.
        for (int c = 0; c < grid().cols(); ++c) {
            EXPECT_EQ(grid().cell(row, c).back, c <= 1 ? k.nameBackground : k.normalBackground)
                << row << "," << c;
            EXPECT_EQ(grid().cell(row, c).fore, k.text) << row << "," << c;
        }
    }
};

// Runs each TEST_P once with Highlight and once with Delete. The mode is set after the base SetUp
// and before the test arranges its lines.
class MarkedSelectionTest : public SelectionToolsTest,
                            public testing::WithParamInterface<MarkingMode> {
protected:
    void SetUp() override {
        SelectionToolsTest::SetUp();
        setMarkingMode(GetParam());
    }

    // The pick cells of a line carry exactly the colours of their state in this mode.
    void expectPickColours(int row) {
        const ColourRoles& k = board().colours;
        for (int c = 2; c < grid().cols(); ++c) {
            const Cell& cell = grid().cell(row, c);
            // Highlight changes only the background. Delete keeps the background and gives the
            // text the same colour, so a matched number can no longer be seen.
            if (!board().isMarked(grid(), row, c)) {
                EXPECT_EQ(cell.back, k.normalBackground) << c;
                EXPECT_EQ(cell.fore, k.text) << c;
            } else if (GetParam() == MarkingMode::Delete) {
                EXPECT_EQ(cell.back, k.normalBackground) << c;
                EXPECT_EQ(cell.fore, k.normalBackground) << c;
            } else {
                EXPECT_EQ(cell.back, k.highlight) << c;
                EXPECT_EQ(cell.fore, k.text) << c;
            }
        }
    }
};

INSTANTIATE_TEST_SUITE_P(MarkingModes, MarkedSelectionTest,
                         testing::Values(MarkingMode::Highlight, MarkingMode::Delete),
                         [](const testing::TestParamInfo<MarkingMode>& info) {
                             // The mode name becomes the suffix of the test name, so a failure
                             // tells which mode broke. GoogleTest accepts only unique names made
                             // of letters, digits and underscores here.
                             return std::string(markingModeName(info.param));
                         });

// --- Move Selected Left and Right ------------------------------------------------------

TEST_P(MarkedSelectionTest, MovingSelectedGathersTheMatchedPicksAtOneEnd) {
    struct Case {
        int direction; // MnuMovWin: 0 left, 1 right
        const char* before;
        const char* after;
    };
    // The results follow from swapping inwards from both ends. Moving 5 . 9* 12 3* left, the 3
    // trades with the 5 and then the 9 with the empty cell, which gives 3* 9* . 12 5. To the
    // right, the 3 is already in place, so only 9 and 12 trade.
    const std::vector<Case> cases = {
        {0, "Ann | 5 . 9* 12 3*", "Ann | 3* 9* . 12 5 = 2"},
        {1, "Ann | 5 . 9* 12 3*", "Ann | 5 . 12 9* 3* = 2"},
        // The only match in the last column trades places with the first pick.
        {0, "Ann | 4 6 8 10 15*", "Ann | 15* 6 8 10 4 = 1"},
        {1, "Ann | 15* 4 6 8 10", "Ann | 10 4 6 8 15* = 1"},
        // Empty cells count as not matched.
        {0, "Ann | . 7* . 2", "Ann | 7* . . 2 = 1"},
        {1, "Ann | . 7* . 2", "Ann | . . . 2 7* = 1"},
        // Only the swaps move picks: 3 stays where it stood.
        {0, "Ann | 1* 2 3* 4 5*", "Ann | 1* 5* 3* 4 2 = 3"},
    };
    // The complete line, the line without matches and the empty line have nothing to move. The
    // last line has a match but no name, and it stays as it is in both directions, though a move
    // to the right would otherwise carry its 11 to the end.
    const QStringList others = {"Bob | 40* 42* 44* 46* 48* = 5 complete", "Cid | 6 . 10", "|",
                                "| 11* 13 = 1"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.direction == 0 ? "left " : "right ") << c.before);
        arrange({c.before, "Bob | 40* 42* 44* 46* 48*", "Cid | 6 . 10", "|", "| 11* 13"});
        // Column 2 is the first pick, whose content a move can change, so the editor has to be
        // filled again afterwards. Its position stays put and does not follow the moved pick.
        editPick(0, 2);
        document().dirty = false;

        runMenu("MnuMovWin", c.direction);

        EXPECT_EQ(line(0), QString::fromUtf8(c.after));
        expectPickColours(0);
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ(line(r), others[r - 1]);
        EXPECT_TRUE(document().dirty);
        EXPECT_EQ(form().LblLine.caption, grid().textMatrix(0, 0));
        EXPECT_EQ(form().TxtNumx.text, grid().textMatrix(0, 2)) << "the editor shows its cell";
        EXPECT_EQ(board().editRow, 0);
        EXPECT_EQ(board().editCol, 2);
    }
}

// --- Clear Selected ----------------------------------------------------------------------

TEST_P(MarkedSelectionTest, ClearSelectedPutsEveryNumberAndLineBackToRest) {
    arrange({"Ann | 3* 8* 12* 20* 41*", "Bob | 3* 9 50*", "|", "Cid | 7"});
    editPick(1, 4);
    // The buttons, the last selected number and the picture are given values other than those
    // expected at the end. Without that, the checks below could pass although the command did
    // nothing.
    for (int i : {17, 18, 19})
        form().CmdTool[static_cast<size_t>(i)].enabled = true;
    form().CmdTool[21].enabled = false;
    board().game().lastSelected = 50;
    form().autoPicture = AutoPicture::Winner;
    const QStringList picked = board().LstPlayer;

    runMenu("MnuTools", 2);

    EXPECT_EQ(line(0), QStringLiteral("Ann | 3 8 12 20 41"));
    EXPECT_EQ(line(1), QStringLiteral("Bob | 3 9 50"));
    EXPECT_EQ(line(2), QStringLiteral("|"));
    EXPECT_EQ(line(3), QStringLiteral("Cid | 7"));
    for (int r : {0, 1, 3})
        expectAtRest(r);
    // All 54 cells are checked, not just the six numbers that were selected, so a stray mark
    // elsewhere on the grid is caught too.
    for (int n = 1; n <= 54; ++n) {
        EXPECT_EQ(numberCell(n).back, board().colours.normalBackground) << n;
        EXPECT_EQ(numberCell(n).fore, board().colours.text) << n;
    }
    EXPECT_TRUE(board().LstNum.isEmpty());
    for (int i : {17, 18, 19})
        EXPECT_FALSE(form().CmdTool[static_cast<size_t>(i)].enabled) << i;
    EXPECT_TRUE(form().CmdTool[21].enabled);
    EXPECT_EQ(board().lastSelectedText(), QString());
    EXPECT_EQ(form().autoPicture, AutoPicture::Normal);
    // Clearing the selection must leave the list of players alone. The empty line is not counted,
    // so four lines give 3 players.
    EXPECT_EQ(board().LstPlayer, picked);
    EXPECT_EQ(board().playerCountText(), QStringLiteral("3  Players"));
    EXPECT_TRUE(document().dirty);
    // The editor stands on Bob's third pick, a matched 50 until now, so its box has to be back in
    // the normal background like the cell behind it.
    EXPECT_EQ(form().TxtNumx.text, QStringLiteral("50"));
    EXPECT_EQ(form().TxtNumx.backColor, board().colours.normalBackground);
}

TEST_P(MarkedSelectionTest, ClearSelectedLeavesTheNumbersOutOfTheGameAlone) {
    runMenu("MnuHigh", 5); // H = 30
    arrange({"Ann | 3* 30* 17 26*"});

    runMenu("MnuTools", 2);

    // 30 is 18 + 12, so the second row shows twelve numbers in the game and six out of it.
    EXPECT_EQ(numberPicture(),
              (QStringList{"..................", "............xxxxxx", "xxxxxxxxxxxxxxxxxx"}));
    // Numbers out of the game have the window colour as both text and background, which hides
    // them. A reset that painted all 54 cells alike would bring 31 to 54 back into view.
    for (int n = 31; n <= 54; ++n) {
        EXPECT_EQ(numberCell(n).back, board().colours.window) << n;
        EXPECT_EQ(numberCell(n).fore, board().colours.window) << n;
    }
    for (int n : {3, 26, 30})
        EXPECT_EQ(numberCell(n).fore, board().colours.text) << n;
    EXPECT_EQ(line(0), QStringLiteral("Ann | 3 30 17 26"));
}

TEST_F(SelectionToolsTest, WithNothingSelectedTheSelectionCommandsChangeNothing) {
    arrange({"Ann | 5 . 9 12 3", "Bob | 1 2"});
    editPick(0, 3);
    for (int i : {0, 1, 2}) {
        SCOPED_TRACE(i);
        const QStringList before = cellStates(grid());
        const QStringList numbers = cellStates(board().GridNum);
        // The focus is moved off the editor first. Finding it on TxtNumf afterwards shows that a
        // command with nothing to do still hands the focus back to the pick editor.
        form().setFocus(FocusTarget::GridNum);
        document().dirty = false;

        if (i == 2)
            runMenu("MnuTools", 2);
        else
            runMenu("MnuMovWin", i);

        EXPECT_EQ(cellStates(grid()), before);
        EXPECT_EQ(cellStates(board().GridNum), numbers);
        EXPECT_FALSE(document().dirty);
        EXPECT_EQ(form().focus.target, FocusTarget::TxtNumf);
    }
}

// --- Undo Changes ------------------------------------------------------------------------

TEST_F(SelectionToolsTest, UndoChangesReadsTheSavedGameAgain) {
    arrange({"Ann | 3* 8", "Bob | 12"});
    document().path = tp.programFolder() + QStringLiteral("/Pool.tbx");
    form().gameFile.createGameFile();
    ASSERT_FALSE(form().gameFile.creationFailed);
    ASSERT_TRUE(form().gameFile.saveGame());
    document().dirty = false;
    form().CmdTool[16].enabled = false;

    // Not marked changed: nothing is read again.
    grid().setTextMatrix(1, 2, QStringLiteral("13"));
    form().editors.refreshCellEditor();
    runMenu("MnuTools", 0);
    EXPECT_EQ(line(1), QStringLiteral("Bob | 13"));
    EXPECT_FALSE(form().CmdTool[16].enabled);

    // These two commands wipe the picks and the selection and mark the document changed, so
    // whatever the next undo brings back has to come from the file.
    runMenu("MnuTools", 5); // Remove Picks
    runMenu("MnuTools", 2); // Clear Selected
    ASSERT_EQ(line(0), QStringLiteral("Ann |"));
    ASSERT_TRUE(document().dirty);
    ASSERT_TRUE(form().CmdTool[16].enabled);

    runMenu("MnuTools", 0);

    // Bob is back at 12, so the earlier change to 13 is lost as well. The match on 3 and the
    // selection list return with the picks, and the empty message list shows that no question was
    // asked.
    EXPECT_EQ(line(0), QStringLiteral("Ann | 3* 8 = 1"));
    EXPECT_EQ(line(1), QStringLiteral("Bob | 12"));
    EXPECT_TRUE(board().isNumberSelected(3));
    EXPECT_EQ(board().LstNum, QStringList{QStringLiteral("3")});
    EXPECT_EQ(board().LstPlayer.size(), 2);
    EXPECT_EQ(board().playerCountText(), QStringLiteral("2  Players"));
    EXPECT_FALSE(document().dirty);
    EXPECT_FALSE(form().CmdTool[16].enabled);
    EXPECT_TRUE(messages().empty());
}

TEST_F(SelectionToolsTest, UndoChangesWithoutAFileOnlyForgetsTheChanges) {
    arrange({"Ann | 3* 8", "Bob | 12"});
    // With no saved game to read, the flag and the button are set by hand, and they are all that
    // the undo resets. The selected 3 and both grids stay as they were.
    document().dirty = true;
    form().CmdTool[16].enabled = true;
    const QStringList before = cellStates(grid());
    const QStringList numbers = cellStates(board().GridNum);

    runMenu("MnuTools", 0);

    EXPECT_FALSE(document().dirty);
    EXPECT_FALSE(form().CmdTool[16].enabled);
    EXPECT_EQ(cellStates(grid()), before);
    EXPECT_EQ(cellStates(board().GridNum), numbers);
    EXPECT_EQ(board().LstNum, QStringList{QStringLiteral("3")});
}

} // namespace
} // namespace tbx::test
