/*
 * Checks the commands that work on whole lines of picks: quick pick, sorting and removing, each
 * for the current line and for all lines. A test arranges the board as text, puts an editor on a
 * line, runs a menu item and reads the lines back as text, where a star marks a pick whose number
 * is selected, a dot an empty cell, and the tail counts the marked picks. PickToolsTest fixes the
 * line length and scripts the random draws, MarkedPickTest repeats its tests per marking mode, and
 * SortDirectionTest makes one check after different commands. Cases looped over in one test share
 * one form, so a loop sets up again what its checks depend on.
 */
#include "support/PlayerGridFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <vector>

namespace tbx::test {

namespace {

// Five picks a line.
class PickToolsTest : public PlayerGridTest {
protected:
    // The column command runs on the board the base set-up has prepared, and the assertion ends
    // the test if it did not take hold, since the scripted draws and the complete lines below
    // count on five cells. The dirty flag is cleared last, so the set-up itself never looks like a
    // change made by a test.
    void SetUp() override {
        PlayerGridTest::SetUp();
        runMenu("MnuColx", 0);
        ASSERT_EQ(board().playerColumns(), 5);
        document().dirty = false;
    }

    // Makes the generator return exactly these draws, in turn, for the game's H.
    void scriptDraws(std::initializer_list<int> draws) {
        // H is read at the time of the call, so a test that changes it has to do so before
        // scripting. With H = 30, x = 12 becomes 12.5 / 31 = 0.4032, and floor(31 * 0.4032) gives
        // 12 again. The added half keeps the value in the middle of its step, where rounding
        // cannot tip it into 11 or 13.
        const int h = board().highestNumber();
        for (int x : draws)
            tp.random.values.push_back((x + 0.5) / (h + 1));
    }

    Menus& menus() { return form().menus; }
};

// Both modes share one set of expected lines, so the text of a line must not depend on how a
// selected pick is shown.
class MarkedPickTest : public PickToolsTest, public testing::WithParamInterface<MarkingMode> {
protected:
    void SetUp() override {
        PickToolsTest::SetUp();
        setMarkingMode(GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(MarkingModes, MarkedPickTest,
                         testing::Values(MarkingMode::Highlight, MarkingMode::Delete),
                         [](const testing::TestParamInfo<MarkingMode>& info) {
                             // The text becomes part of the test's name, where GoogleTest takes
                             // only letters, digits and underscores, so the mode names have to
                             // keep to these.
                             return std::string(markingModeName(info.param));
                         });

// --- Quick pick ------------------------------------------------------------------

TEST_P(MarkedPickTest, QuickPickDrawsDistinctNumbersAndMarksTheSelectedOnes) {
    runMenu("MnuHigh", 5); // H = 30: a draw is floor(31 r)
    arrange({"Bob | 1 2", "Ann | 7* 9 . 4*", "Cid | 25*"});
    // Column 1 holds the name and the picks start at column 2, so the editor stands on the second
    // pick. The draw puts 25 there, a selected number, which is why the editor must end with that
    // text on the highlight colour.
    editPick(1, 3);
    document().dirty = false;
    const qsizetype picked = board().LstPlayer.size();
    // 0 is never a pick and 12 comes twice: both are drawn again for the same column.
    scriptDraws({0, 12, 12, 25, 9, 4, 30});

    runMenu("MnuNumx", 1);

    // 7 lost its mark with the cell it stood in; 4 and 25 are selected.
    EXPECT_EQ(line(1), QStringLiteral("Ann | 12 25* 9 4* 30 = 2"));
    EXPECT_TRUE(tp.random.values.empty()) << "one draw per column plus one per redraw";
    EXPECT_EQ(tp.random.seeds, 1);
    EXPECT_EQ(line(0), QStringLiteral("Bob | 1 2"));
    EXPECT_EQ(line(2), QStringLiteral("Cid | 25* = 1"));
    // Ann held picks before, so her line is in the list already, and replacing them must not enter
    // it a second time.
    EXPECT_EQ(board().LstPlayer.size(), picked);
    EXPECT_TRUE(document().dirty);
    EXPECT_EQ(form().LblLine.caption, QStringLiteral("2"));
    EXPECT_EQ(form().TxtNumx.text, QStringLiteral("25"));
    EXPECT_EQ(form().TxtNumx.backColor, board().colours.highlight);
    EXPECT_EQ(form().focus.target, FocusTarget::TxtNumf);
}

TEST_P(MarkedPickTest, AQuickPickThatCompletesTheLineIsHighlightedQuietlyWhereItStands) {
    tp.writeSound(5000);
    // Sound and automatic positioning are both on, so their silence means something: Ann completes
    // her line in row 2, yet no sound is added and she stays below Cid and Dan.
    form().options.setSound(true);
    form().options.setAutoPosition(true);
    arrange({"Cid | 9", "Dan | 2", "Ann |"});
    for (int n : {3, 8, 12, 20, 41})
        select(n);
    editName(2);
    const qsizetype sounds = tp.sound.played.size();
    scriptDraws({41, 3, 20, 8, 12});

    runMenu("MnuNumx", 1);

    EXPECT_EQ(line(2), QStringLiteral("Ann | 41* 3* 20* 8* 12* = 5 complete"));
    EXPECT_EQ(names().mid(0, 3), (QStringList{"Cid", "Dan", "Ann"}));
    EXPECT_EQ(tp.sound.played.size(), sounds);
    EXPECT_EQ(form().LblLine.caption, QStringLiteral("5"));
    // Cid and Dan hold a pick from the start and Ann's first quick pick adds her line, which makes
    // 3. The second quick pick only replaces picks, so the count stays.
    EXPECT_EQ(board().LstPlayer.size(), 3);

    // Drawn again with one number that is not selected, the line is no longer complete.
    scriptDraws({3, 8, 12, 20, 40});
    runMenu("MnuNumx", 1);

    EXPECT_EQ(line(2), QStringLiteral("Ann | 3* 8* 12* 20* 40 = 4"));
    // With 4 of 5 picks selected the highlight of a complete line has to go, so columns 0 and 1
    // must be back on the plain name background.
    EXPECT_EQ(grid().cell(2, 0).back, board().colours.nameBackground);
    EXPECT_EQ(grid().cell(2, 1).back, board().colours.nameBackground);
    EXPECT_EQ(board().LstPlayer.size(), 3);
}

TEST_F(PickToolsTest, QuickPickCountsALineInThePickedLinesOnlyWhenItHadNoPick) {
    struct Case {
        const char* line;
        const char* after;
        int added;
    };
    // The second line has its only pick in the last column: a look at the first cell alone would
    // take it for a line without picks and count it again. The last line has no name, so its draws
    // stay unused.
    const std::vector<Case> cases = {
        {"Ann | 3 9", "Ann | 11 22 33 44 50", 0},
        {"Ann | . . . . 7", "Ann | 11 22 33 44 50", 0},
        {"Ann |", "Ann | 11 22 33 44 50", 1},
        {"|", "|", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        arrange({"Bob | 5", c.line});
        editPick(1, 2);
        const qsizetype picked = board().LstPlayer.size();
        // A line without a name leaves its five draws in the queue. Emptying it first gives each
        // case its own draws, in whatever order the table stands.
        tp.random.values.clear();
        scriptDraws({11, 22, 33, 44, 50});

        runMenu("MnuNumx", 1);

        EXPECT_EQ(line(1), QString::fromUtf8(c.after));
        EXPECT_EQ(board().LstPlayer.size(), picked + c.added);
        // The rule behind the `added` column: the list has as many entries as there are lines with
        // a pick. That is 2 in the first three cases and 1, for Bob alone, in the last.
        EXPECT_EQ(board().LstPlayer.size(), linesHoldingPicks());
        if (QString::fromUtf8(c.after) == QLatin1String("|")) {
            EXPECT_EQ(tp.random.values.size(), 5u) << "nothing is drawn for a line without name";
        }
    }
}

// The 17 scripted draws fill 15 cells, because Ann's 0 and her second 5 are refused and drawn
// again. H has to be 25 before the draws are scripted, as they are scaled by it.
TEST_F(PickToolsTest, QuickPicksForAllLinesOverwriteEveryNamedLineAndNothingElse) {
    runMenu("MnuHigh", 0); // H = 25
    arrange({"Ann | 1 2 3", "|", "Bob |", "|", "Cid | 25 24 23 22 21"});
    editName(1);
    document().dirty = false;
    // Each line draws from a fresh pool, so Bob may have 9 again.
    scriptDraws({0, 5, 5, 6, 7, 8, 9, /* Bob */ 9, 10, 11, 12, 25, /* Cid */ 25, 1, 2, 3, 4});

    runMenu("MnuTools", 6);

    EXPECT_EQ(line(0), QStringLiteral("Ann | 5 6 7 8 9"));
    EXPECT_EQ(line(1), QStringLiteral("|"));
    EXPECT_EQ(line(2), QStringLiteral("Bob | 9 10 11 12 25"));
    EXPECT_EQ(line(3), QStringLiteral("|"));
    EXPECT_EQ(line(4), QStringLiteral("Cid | 25 1 2 3 4"));
    for (int r = 5; r < grid().rows(); ++r)
        EXPECT_EQ(line(r), QStringLiteral("|")) << r;
    EXPECT_TRUE(tp.random.values.empty());
    // Seeding happens once for the whole command, not once for each line.
    EXPECT_EQ(tp.random.seeds, 1);
    // Ann and Cid were in the list already; only Bob joins it.
    EXPECT_EQ(board().LstPlayer.size(), 3);
    EXPECT_TRUE(document().dirty);
    EXPECT_EQ(form().focus.target, FocusTarget::TxtPlayerf);
}

// --- Sorting -------------------------------------------------------------------------

TEST_P(MarkedPickTest, SortingALineAscendsFirstThenFlipsEachTime) {
    // Sorting closes the empty cell, and the star travels with 7. The editor starts on column 3,
    // the empty cell, and 12 is the middle number in both directions, so it has to show 12 after
    // each step.
    arrange({"Ann | 12 . 7* 30", "Bob | 41 5"});
    editPick(0, 3);
    struct Step {
        const char* item;
        const char* after;
        bool checked;
        const char* caption; // of MnuNumx(2): the next direction
    };
    // Both items sort the current line and share one state. MnuMovNum(2) is checked while the last
    // sort was ascending, and the caption of MnuNumx(2) names the opposite, the direction to come.
    // So the third step ascends again, although the second came through the other item.
    const std::vector<Step> steps = {
        {"MnuNumx", "Ann | 7* 12 30 = 1", true, "&Descending"},
        {"MnuMovNum", "Ann | 30 12 7* = 1", false, "&Ascending"},
        {"MnuNumx", "Ann | 7* 12 30 = 1", true, "&Descending"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.after);
        document().dirty = false;

        runMenu(s.item, 2);

        EXPECT_EQ(line(0), QString::fromUtf8(s.after));
        EXPECT_EQ(menus().MnuMovNum[2].checked, s.checked);
        EXPECT_EQ(menus().MnuNumx[2].caption, QString::fromUtf8(s.caption));
        EXPECT_EQ(line(1), QStringLiteral("Bob | 41 5"));
        EXPECT_TRUE(document().dirty);
        EXPECT_EQ(form().TxtNumx.text, QStringLiteral("12")) << "the editor shows its cell anew";
    }
}

TEST_F(PickToolsTest, AnotherLineIsSortedAscendingFirstAgain) {
    arrange({"Ann | 12 7", "Bob | 30 4"});
    editPick(0, 2);
    runMenu("MnuNumx", 2);
    ASSERT_EQ(line(0), QStringLiteral("Ann | 7 12"));

    // Moving to another line drops the direction at once, before anything is sorted there. Bob's
    // 30 4 already descends, so a direction kept from Ann would leave his line as it is.
    keyDown(Pick, key::Down);
    ASSERT_EQ(board().editRow, 1);
    EXPECT_FALSE(menus().MnuMovNum[2].checked);
    EXPECT_EQ(menus().MnuNumx[2].caption, QStringLiteral("&Ascending"));

    runMenu("MnuNumx", 2);

    EXPECT_EQ(line(1), QStringLiteral("Bob | 4 30"));
    EXPECT_EQ(line(0), QStringLiteral("Ann | 7 12"));
}

// A command run after Ann's picks were sorted ascending; `sameLine` when Ann is still the
// current line afterwards, so that her next sort descends.
struct LineChange {
    const char* name;
    void (*run)(FrmTombolix& f);
    bool sameLine;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// LineChange. Without it a failing case would be printed as raw bytes.
void PrintTo(const LineChange& c, std::ostream* os) {
    *os << c.name;
}

class SortDirectionTest : public PickToolsTest, public testing::WithParamInterface<LineChange> {};

// Ann's ascending sort turns the check mark on before the command runs. Afterwards it may be on
// only if she is still the line being edited.
TEST_P(SortDirectionTest, BelongsToTheCurrentLineWhicheverCommandChangesIt) {
    arrange({"Cid | 12 7", "Ann | 30 4", "Bob | 9 2"});
    editPick(1, 2);
    runMenu("MnuNumx", NumxSort);
    ASSERT_EQ(line(1), QStringLiteral("Ann | 4 30"));
    ASSERT_TRUE(menus().MnuMovNum[MovNumPlayer].checked);

    GetParam().run(form());

    EXPECT_EQ(menus().MnuMovNum[MovNumPlayer].checked, GetParam().sameLine);
    EXPECT_EQ(menus().MnuNumx[NumxSort].caption,
              GetParam().sameLine ? QStringLiteral("&Descending") : QStringLiteral("&Ascending"));
}

// The row number alone does not decide. Moving Cid here leaves the editor in row 1 but on another
// player, so the direction starts over, while Ctrl+Down takes Ann to another row and she keeps
// hers.
INSTANTIATE_TEST_SUITE_P(
    Commands, SortDirectionTest,
    testing::Values(LineChange{"AddRow",
                               [](FrmTombolix& f) {
                                   f.runMenuItem({QStringLiteral("MnuPlayers"), PlayersAddRow});
                               },
                               false},
                    LineChange{"PositionAtoZ",
                               [](FrmTombolix& f) {
                                   f.runMenuItem({QStringLiteral("MnuPos"), PosAtoZ});
                               },
                               false},
                    LineChange{"MovePlayerHere_Cid",
                               [](FrmTombolix& f) {
                                   // The popup is prepared first because it fills the items that
                                   // the index below refers to: Cid is item 0 and Ann item 1, in
                                   // the order of their lines.
                                   f.keyboard.prepareLinePopup(true);
                                   f.runMenuItem({QStringLiteral("MnuMovex"), 0});
                               },
                               false},
                    LineChange{"MovePlayerHere_AnnHerself",
                               [](FrmTombolix& f) {
                                   f.keyboard.prepareLinePopup(true);
                                   f.runMenuItem({QStringLiteral("MnuMovex"), 1});
                               },
                               true},
                    LineChange{"CtrlDown_TakesTheLineAlong",
                               [](FrmTombolix& f) {
                                   f.onEditorKeyDown(EditorKind::Pick, key::Down, shiftstate::Ctrl);
                               },
                               true},
                    LineChange{"QuickPickOnTheLine",
                               [](FrmTombolix& f) {
                                   f.runMenuItem({QStringLiteral("MnuNumx"), NumxQuickPick});
                               },
                               true}),
    [](const testing::TestParamInfo<LineChange>& info) { return std::string(info.param.name); });

TEST_P(MarkedPickTest, SortingAllLinesLeavesThePerLineDirectionAlone) {
    arrange({"Ann | 12 . 7* 30", "|", "Bob | 41 5* . 20", "Cid |"});
    editPick(0, 2);
    runMenu("MnuNumx", 2); // Ann ascending; the next line sort would descend
    struct Step {
        int direction;
        const char* ann;
        const char* bob;
    };
    // Descending comes first, as Ann already ascends and the other direction would change nothing
    // on her line. Her picks then do descend, yet her check mark and caption stay as her own sort
    // left them.
    const std::vector<Step> steps = {
        {1, "Ann | 30 12 7* = 1", "Bob | 41 20 5* = 1"},
        {0, "Ann | 7* 12 30 = 1", "Bob | 5* 20 41 = 1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.direction);
        document().dirty = false;

        runMenu("MnuMovNum", s.direction);

        EXPECT_EQ(line(0), QString::fromUtf8(s.ann));
        EXPECT_EQ(line(1), QStringLiteral("|"));
        EXPECT_EQ(line(2), QString::fromUtf8(s.bob));
        EXPECT_EQ(line(3), QStringLiteral("Cid |"));
        EXPECT_TRUE(menus().MnuMovNum[2].checked);
        EXPECT_EQ(menus().MnuNumx[2].caption, QStringLiteral("&Descending"));
        EXPECT_TRUE(document().dirty);
        EXPECT_FALSE(form().hourglass);
    }
}

// --- Removing ------------------------------------------------------------------------

TEST_P(MarkedPickTest, RemovePicksForAllLinesKeepsNamesAndSelectedNumbers) {
    arrange({"Ann | 3* 8* 12* 20* 41*", "Bob | 3* 9", "|", "Cid | 17"});
    editPick(1, 3);
    // A copy from before the command, so that the order of the selected numbers is compared as
    // well as the numbers.
    const QStringList selected = board().LstNum;
    // Set by hand, so that the change back to Normal can be seen below.
    form().autoPicture = AutoPicture::Winner;

    runMenu("MnuTools", 5);

    EXPECT_EQ(line(0), QStringLiteral("Ann |"));
    EXPECT_EQ(line(1), QStringLiteral("Bob |"));
    EXPECT_EQ(line(2), QStringLiteral("|"));
    EXPECT_EQ(line(3), QStringLiteral("Cid |"));
    const ColourRoles& k = board().colours;
    // Row 2 has no name and is left out. In the others columns 0 and 1 must show the name
    // background and the pick columns the normal one, which also undoes the colours of Ann's
    // complete line.
    for (int r : {0, 1, 3}) {
        for (int c = 0; c < grid().cols(); ++c) {
            EXPECT_EQ(grid().cell(r, c).back, c <= 1 ? k.nameBackground : k.normalBackground)
                << r << "," << c;
            EXPECT_EQ(grid().cell(r, c).fore, k.text) << r << "," << c;
        }
    }
    EXPECT_EQ(board().LstNum, selected);
    for (int n : {3, 8, 12, 20, 41})
        EXPECT_TRUE(board().isNumberSelected(n)) << n;
    EXPECT_TRUE(board().LstPlayer.isEmpty());
    EXPECT_EQ(form().autoPicture, AutoPicture::Normal);
    EXPECT_EQ(board().playerCountText(), QStringLiteral("3  Players"));
    EXPECT_TRUE(document().dirty);
    EXPECT_EQ(form().TxtNumx.text, QString());
}

TEST_P(MarkedPickTest, RemoveOnTheCurrentLineEmptiesItAndPutsItToRest) {
    struct Case {
        const char* line;
        const char* after;
        int removed; // entries taken from the picked-lines list
        bool changed;
    };
    // `removed` counts lines, not picks: one entry goes whether the line held five picks or two. A
    // named line without picks has no entry to lose but still marks the document as changed; a
    // line without a name does not.
    const std::vector<Case> cases = {
        {"Ann | 3* 8* 12* 20* 41*", "Ann |", 1, true},
        {"Ann | 3* . 9", "Ann |", 1, true},
        {"Ann |", "Ann |", 0, true},
        {"|", "|", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        arrange({"Bob | 1 2", c.line});
        editPick(1, 3);
        document().dirty = false;
        const qsizetype picked = board().LstPlayer.size();

        runMenu("MnuNumx", 0);

        EXPECT_EQ(line(1), QString::fromUtf8(c.after));
        const ColourRoles& k = board().colours;
        for (int col = 0; col < grid().cols(); ++col) {
            EXPECT_EQ(grid().cell(1, col).back, col <= 1 ? k.nameBackground : k.normalBackground)
                << col;
            EXPECT_EQ(grid().cell(1, col).fore, k.text) << col;
        }
        EXPECT_EQ(line(0), QStringLiteral("Bob | 1 2"));
        EXPECT_EQ(board().LstPlayer.size(), picked - c.removed);
        EXPECT_EQ(document().dirty, c.changed);
        EXPECT_EQ(form().LblLine.caption, QString());
        EXPECT_EQ(form().TxtNumx.text, QString());
    }
    EXPECT_TRUE(board().isNumberSelected(41)) << "the numbers stay selected";
}

// --- Nothing to do -------------------------------------------------------------------

TEST_F(PickToolsTest, ACommandWithNothingToWorkOnChangesNothing) {
    struct Case {
        const char* what;
        QStringList picture;
        int row;
        const char* menu;
        int item;
    };
    // In the case of the line without a name Ann does hold picks, so the missing name alone has to
    // stop the sort.
    const std::vector<Case> cases = {
        {"Remove Picks, no line holds a pick", {"Ann |", "Bob |"}, 0, "MnuTools", 5},
        {"Quick Picks, no player", {"|", "|"}, 0, "MnuTools", 6},
        {"sort all ascending, no pick", {"Ann |", "Bob |"}, 0, "MnuMovNum", 0},
        {"sort all descending, no pick", {"Ann |", "Bob |"}, 0, "MnuMovNum", 1},
        {"sort a line without name", {"Ann | 30 4", "|"}, 1, "MnuNumx", 2},
        {"sort a line, no line holds a pick", {"Ann |"}, 0, "MnuNumx", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arrange(c.picture);
        editPick(c.row, 2);
        // Focus and picture start at values a command could disturb. With the focus away from the
        // editor its return to TxtNumf can be seen, and Winner would turn to Normal if Remove
        // Picks went ahead.
        form().setFocus(FocusTarget::GridNum);
        document().dirty = false;
        form().autoPicture = AutoPicture::Winner;
        const QStringList before = cellStates(grid());
        const QStringList picked = board().LstPlayer;
        const int seeds = tp.random.seeds;

        runMenu(c.menu, c.item);

        EXPECT_EQ(cellStates(grid()), before);
        EXPECT_EQ(board().LstPlayer, picked);
        EXPECT_FALSE(document().dirty);
        // Whether there is a line to fill has to be settled before the generator is seeded.
        EXPECT_EQ(tp.random.seeds, seeds);
        EXPECT_FALSE(menus().MnuMovNum[2].checked);
        EXPECT_EQ(menus().MnuNumx[2].caption, QStringLiteral("&Ascending"));
        EXPECT_EQ(form().autoPicture, AutoPicture::Winner);
        EXPECT_EQ(form().focus.target, FocusTarget::TxtNumf) << "only the focus comes back";
    }
}

} // namespace
} // namespace tbx::test
