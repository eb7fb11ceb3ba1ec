/*
 * Checks what a committed pick or name does to the board, the editors and the flag that marks the
 * game changed. Tests lay out lines as text pictures such as "Ann | 3 8 . 20", move an editor over
 * a cell, type, commit, and read the line back in the same notation. That order matters, because
 * the commit works on the editor and text it finds. Answers to refusals are prepared beforehand. A
 * derived fixture repeats commits with numbers selected, once in each marking mode, to follow the
 * match count.
 */
#include "support/PlayerGridFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tbx::test {
namespace {

const QString kHighest49 = QStringLiteral("49 is the highest number allowed for this game.");

// Columns 0 and 1 hold the match count and the name, so the five picks stand in columns 2 to 6. In
// the pictures a dot is an empty cell, an asterisk marks a pick whose number is selected, "= 2" is
// the match count and a lone "|" is a line without a player.
class EntriesTest : public PlayerGridTest {
protected:
    void SetUp() override {
        PlayerGridTest::SetUp();
        board().applyPlayerColumns(5);
        board().applyHighestNumber(49);
    }

    // Types `text` into the editor over (row, col) and commits it.
    // `earlier` stands for the outcome of a commit before this one.
    void commitPick(int row, int col, const QString& text, bool earlier = false) {
        // The flag is set after the move and the typing, just before the commit, so neither step
        // can disturb the outcome under test.
        editPick(row, col);
        type(Pick, text);
        board().entryRejected = earlier;
        form().editors.commitEntry();
    }
    void commitName(int row, const QString& text, bool earlier = false) {
        editName(row);
        type(Name, text);
        board().entryRejected = earlier;
        form().editors.commitEntry();
    }
};

// In "Ann | 3 8 . 20" column 4 is the gap, so 07 typed there is stored as 7. Typing 03 in column 2
// equals the 3 already there and is no change. Zero, in one digit or two, empties the cell.
TEST_F(EntriesTest, PicksAreStoredWithoutLeadingZeroAndWithinTheGame) {
    struct Case {
        const char* name;
        int col;
        const char* typed;
        const char* after; // the line afterwards
        QString message;   // the refusal shown, empty for none
        bool changed;      // the game is marked changed
    };
    const QString repeat8 = QStringLiteral("The number 8 has already been used by Ann.");
    const std::vector<Case> cases = {
        {"leading zero dropped", 4, "07", "Ann | 3 8 7 20", {}, true},
        {"0 clears the pick", 2, "0", "Ann | . 8 . 20", {}, true},
        {"00 clears the pick", 3, "00", "Ann | 3 . . 20", {}, true},
        {"0 on an empty cell", 4, "0", "Ann | 3 8 . 20", {}, false},
        {"same pick with a zero", 2, "03", "Ann | 3 8 . 20", {}, false},
        {"1 is the lowest", 6, "1", "Ann | 3 8 . 20 1", {}, true},
        {"H itself", 4, "49", "Ann | 3 8 49 20", {}, true},
        {"above H", 4, "50", "Ann | 3 8 . 20", kHighest49, false},
        {"far above H", 2, "99", "Ann | 3 8 . 20", kHighest49, false},
        {"repeat in the line", 4, "8", "Ann | 3 8 . 20", repeat8, false},
        {"replaced", 2, "4", "Ann | 4 8 . 20", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange({"Ann | 3 8 . 20"});
        document().dirty = false;
        tp.dialogs.messages.clear();
        // A case raises at most one refusal, so one answer is enough; assigning the list anew
        // drops an answer that an accepted pick left unused.
        tp.dialogs.answers = {MsgResult::Cancel};

        commitPick(0, c.col, QString::fromUtf8(c.typed), true);

        EXPECT_EQ(line(0), QString::fromUtf8(c.after));
        EXPECT_EQ(document().dirty, c.changed);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages().empty());
        } else {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, c.message);
        }
        // A commit that finds nothing to do leaves the outcome of the last one.
        const bool decided = c.changed || !c.message.isEmpty();
        // With 0 on an empty cell nothing is decided, so the true passed to commitPick stays. A
        // stored 07 and a 50 given up with Cancel both end with false.
        EXPECT_EQ(board().entryRejected, !decided);
    }
}

TEST_F(EntriesTest, RefusalsAreWarningsOfferingRetryAndCancel) {
    arrange({"Ann | 3 7"});
    // One Cancel for each refusal. It also leaves the line at 3 7, so the second commit still
    // meets the 7 in column 3.
    tp.dialogs.answers = {MsgResult::Cancel, MsgResult::Cancel};

    commitPick(0, 4, QStringLiteral("50"));
    commitPick(0, 4, QStringLiteral("7"));

    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].text, kHighest49);
    EXPECT_EQ(messages()[1].text, QStringLiteral("The number 7 has already been used by Ann."));
    for (const MessageCall& m : messages()) {
        EXPECT_EQ(m.title, QStringLiteral("Tombolix"));
        EXPECT_EQ(m.icon, MsgIcon::Warning);
        EXPECT_EQ(m.buttons, MsgButtons::RetryCancel);
    }
}

TEST_F(EntriesTest, CancelShowsTheOldPickAgain) {
    arrange({"Ann | 12"});
    editPick(0, 2);
    type(Pick, QStringLiteral("50"));
    board().entryRejected = true; // left over from an earlier refusal
    tp.dialogs.answers = {MsgResult::Cancel};

    form().editors.commitEntry();

    EXPECT_EQ(form().TxtNumx.text, QStringLiteral("12"));
    EXPECT_EQ(form().TxtNumf.text, QStringLiteral("12"));
    EXPECT_FALSE(form().editors.pickChangePending());
    EXPECT_FALSE(board().entryRejected);
    EXPECT_EQ(line(0), QStringLiteral("Ann | 12"));
    EXPECT_FALSE(document().dirty);
}

// Retry leaves the entry open: the grid keeps 12 while the editor keeps 50, selected whole so that
// the next digit typed replaces it.
TEST_F(EntriesTest, RetryKeepsTheRefusedTextSelectedInTheEditor) {
    arrange({"Ann | 12"});
    editPick(0, 2);
    type(Pick, QStringLiteral("50"));
    // The editor is put into the opposite of the expected state, so the checks below pass only if
    // the commit enables it, selects the text and fetches the focus.
    form().TxtNumx.enabled = false;
    form().TxtNumf.selLength = 0;
    form().setFocus(FocusTarget::GridNum);
    tp.dialogs.answers = {MsgResult::Retry};

    form().editors.commitEntry();

    EXPECT_TRUE(board().entryRejected);
    EXPECT_EQ(form().TxtNumf.text, QStringLiteral("50"));
    EXPECT_EQ(form().TxtNumf.selStart, 0);
    EXPECT_EQ(form().TxtNumf.selLength, 2);
    EXPECT_EQ(form().focus.target, FocusTarget::TxtNumf);
    EXPECT_TRUE(form().TxtNumx.enabled);
    EXPECT_EQ(line(0), QStringLiteral("Ann | 12"));
    EXPECT_FALSE(document().dirty);
}

// A number may stand only once within a line, but lines do not restrict each other.
TEST_F(EntriesTest, TheSameNumberMayStandInTheLinesOfOtherPlayers) {
    arrange({"Ann | 7", "Bob | 3", "Cid | 7 3"});

    commitPick(1, 3, QStringLiteral("7"));

    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(line(1), QStringLiteral("Bob | 3 7"));
}

// The text is trimmed and cut to 15 characters, and a blank left at the cut goes too: the first 15
// characters of "ABCDEFGHIJKLMN P" end in a blank, so 14 letters remain. Typing ann over Ann keeps
// the old spelling. Unlike a pick within its line, a name may repeat.
TEST_F(EntriesTest, NamesAreStoredTrimmedAfterOneSpaceAndCaseAloneChangesNothing) {
    struct Case {
        const char* name;
        int row;
        const char* typed;
        const char* stored; // the name cell afterwards
        const char* count;  // the player count caption afterwards
        bool changed;
    };
    const std::vector<Case> cases = {
        {"new player", 1, "Bob", " Bob", "2  Players", true},
        {"blanks trimmed", 1, "  Bob  ", " Bob", "2  Players", true},
        {"16 characters keep 15", 1, "ABCDEFGHIJKLMNOP", " ABCDEFGHIJKLMNO", "2  Players", true},
        {"cut at a blank", 1, "ABCDEFGHIJKLMN P", " ABCDEFGHIJKLMN", "2  Players", true},
        {"rename", 0, "Anna", " Anna", "1  Player", true},
        {"case only", 0, "ann", " Ann", "1  Player", false},
        {"case and blanks only", 0, " ANN ", " Ann", "1  Player", false},
        {"blanks on an empty line", 1, "   ", "", "1  Player", false},
        {"erased", 0, "", "", "", true},
        {"duplicate name", 1, "Ann", " Ann", "2  Players", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange({"Ann | 3", "|"});
        document().dirty = false;

        commitName(c.row, QString::fromUtf8(c.typed), true);

        EXPECT_EQ(grid().textMatrix(c.row, 1), QString::fromUtf8(c.stored));
        EXPECT_EQ(board().playerCountText(), QString::fromUtf8(c.count));
        EXPECT_EQ(document().dirty, c.changed);
        EXPECT_EQ(board().entryRejected, !c.changed);
        EXPECT_TRUE(messages().empty()) << "a name is never refused";
    }
}

// The caption follows the named lines of the game as a name comes or goes.
TEST_F(EntriesTest, ThePlayerCountCaptionStepsUpAndDown) {
    struct Case {
        int players; // named lines before
        const char* before;
        bool add; // a name typed on the next line, else the last name erased
        const char* after;
    };
    const std::vector<Case> cases = {
        {0, "", true, "1  Player"},
        {1, "1  Player", true, "2  Players"},
        {9, "9  Players", true, "10  Players"},
        {99, "99  Players", true, "100  Players"},
        {10, "10  Players", false, "9  Players"},
        {2, "2  Players", false, "1  Player"},
        {1, "1  Player", false, ""},
        {0, "", false, ""},
    };
    // The case of 99 players types its new name into row 99, so the grid needs 100 rows.
    growTo(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + (c.add ? " + 1" : " - 1"));
        for (int r = 0; r < grid().rows(); ++r) {
            board().lineAt(r).name = r < c.players ? QStringLiteral("P%1").arg(r) : QString();
            board().paintRow(r);
        }
        EXPECT_EQ(board().playerCountText(), QString::fromUtf8(c.before));
        // Rows count from 0, so c.players is the first free row and c.players - 1 the last named
        // one. With no player the erasing falls back to row 0, where clearing an empty name must
        // leave the caption empty.
        if (c.add)
            commitName(c.players, QStringLiteral("New"));
        else
            commitName(std::max(c.players - 1, 0), QString());
        EXPECT_EQ(board().playerCountText(), QString::fromUtf8(c.after));
    }
}

TEST_F(EntriesTest, ThePlayerCountFollowsNamesTypedAndErased) {
    commitName(0, QStringLiteral("Ann"));
    EXPECT_EQ(board().playerCountText(), QStringLiteral("1  Player"));
    commitName(3, QStringLiteral("Bob"));
    EXPECT_EQ(board().playerCountText(), QStringLiteral("2  Players"));
    commitName(3, QStringLiteral("Rob"));
    EXPECT_EQ(board().playerCountText(), QStringLiteral("2  Players"));
    commitName(0, QString());
    EXPECT_EQ(board().playerCountText(), QStringLiteral("1  Player"));
    commitName(3, QString());
    EXPECT_EQ(board().playerCountText(), QString());
}

// The steps share one board, and each starts from what the last one left. Ann's picks go from 7 to
// 9, then 9 and 4, then 4 alone: she joins the list with her first pick and leaves it with her
// last. A list with one entry per pick would fail at the second.
TEST_F(EntriesTest, ThePickedLinesListCountsTheLinesHoldingPicks) {
    struct Step {
        const char* name;
        int row;
        int col; // 1: the name
        const char* typed;
        int lines; // lines holding a pick afterwards
    };
    const std::vector<Step> steps = {
        {"first pick of Ann", 0, 2, "7", 2}, // Bob holds picks from the start
        {"replace Ann's only pick", 0, 2, "9", 2},
        {"second pick of Ann", 0, 4, "4", 2},
        {"clear one of two", 0, 2, "0", 2},
        {"refused repeat", 0, 3, "4", 2},
        {"refused above H", 0, 3, "60", 2},
        {"clear Ann's last pick", 0, 4, "00", 1},
        {"clear an empty cell", 0, 5, "0", 1},
        {"first pick again", 0, 6, "1", 2},
        {"erase Bob with picks", 1, 1, "", 1},
        {"erase Cid without picks", 2, 1, "", 1},
        {"clear Ann's last pick again", 0, 6, "0", 0},
    };
    arrange({"Ann |", "Bob | 5 6", "Cid |"});
    ASSERT_EQ(board().LstPlayer.size(), 1);
    tp.dialogs.answers = {MsgResult::Cancel, MsgResult::Cancel};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Erasing the name takes the picks with it, which is how Bob leaves the list with 5 and 6
        // still in his line.
        if (s.col == 1)
            commitName(s.row, QString::fromUtf8(s.typed));
        else
            commitPick(s.row, s.col, QString::fromUtf8(s.typed));
        EXPECT_EQ(linesHoldingPicks(), s.lines);
        EXPECT_EQ(board().LstPlayer.size(), s.lines);
    }
}

// Text that is not all plain digits is dropped whole: 5a does not become 5, and a blank in front
// of the 5 is enough to lose it.
TEST_F(EntriesTest, PastedTextThatIsNotANumberIsEmptiedBeforeItReachesTheGrid) {
    arrange({"Ann | 12"});
    for (const char* pasted : {"ab", "5a", "-5", "+5", " 5", "5.", "1e", "\xd9\xa3"}) {
        SCOPED_TRACE(pasted);
        editPick(0, 3);
        type(Pick, QString::fromUtf8(pasted));
        EXPECT_EQ(form().TxtNumx.text, QString());
        enter(Pick);
        EXPECT_EQ(line(0), QStringLiteral("Ann | 12"));
    }
    EXPECT_FALSE(document().dirty);
}

// A line without a name locks the pick editor. Even 5 and 49, which a named line would take, are
// emptied at once.
TEST_F(EntriesTest, ALineWithoutAPlayerTakesNoPick) {
    arrange({"Ann | 12", "|"});
    editPick(1, 2);
    ASSERT_TRUE(form().TxtNumx.locked);

    press(Pick, '5');
    EXPECT_EQ(form().TxtNumx.text, QString());
    for (const char* pasted : {"5", "ab", "49"}) {
        type(Pick, QString::fromUtf8(pasted));
        EXPECT_EQ(form().TxtNumx.text, QString()) << pasted;
    }
    enter(Pick);

    EXPECT_EQ(line(1), QStringLiteral("|"));
    EXPECT_EQ(board().LstPlayer.size(), 1);
    EXPECT_FALSE(document().dirty);
}

// Both marking modes share the same expectations, so the way matches are marked may not alter what
// a commit stores or counts.
class MatchedPickTest : public EntriesTest, public testing::WithParamInterface<MarkingMode> {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        setMarkingMode(GetParam());
    }
};

// Ann has four matched picks and 12 is selected, so a 12 in column 6 makes five of five.
// Completing a line by typing plays no sound, shows no winner picture, leaves the automatic
// selection running and does not move the line to the top.
TEST_P(MatchedPickTest, TypingTheLastMissingNumberCompletesTheLineQuietly) {
    tp.writeSound(5000);
    form().options.setSound(true);
    // With this option off, a line that stays in its place would prove nothing.
    ASSERT_TRUE(form().menus.MnuOpt[6].checked) << "Auto Position is on";
    arrange({"Bob | 1 2", "Ann | 3* 8* 20* 41*"});
    select(12);
    form().Timer1.enabled = true; // the automatic selection is running
    const qsizetype soundsBefore = tp.sound.played.size();

    commitPick(1, 6, QStringLiteral("12"));

    EXPECT_EQ(line(1), QStringLiteral("Ann | 3* 8* 20* 41* 12* = 5 complete"));
    EXPECT_EQ(line(0), QStringLiteral("Bob | 1 2")) << "the lines are not re-positioned";
    EXPECT_EQ(tp.sound.played.size(), soundsBefore);
    EXPECT_TRUE(form().Timer1.enabled);
    EXPECT_EQ(form().autoPicture, AutoPicture::Normal);
    EXPECT_EQ(form().LblLine.caption, QStringLiteral("5"));
    EXPECT_EQ(form().TxtNumx.backColor, board().colours.highlight)
        << "the editor shows a matched pick on the highlight colour";
    EXPECT_TRUE(document().dirty);
}

// Replacing 12* by 13 brings five matches down to four, clearing it does the same, and replacing
// it by the selected 7 keeps the line complete. When no match is left the line shows no count, as
// when 3* gives way to 4.
TEST_P(MatchedPickTest, TheMatchCountFollowsEachPickCommitted) {
    struct Case {
        const char* before;
        int col;
        const char* typed;
        const char* after;
    };
    const std::vector<Case> cases = {
        {"Ann | 3* 9", 3, "12", "Ann | 3* 12* = 2"},
        {"Ann | 3 9", 3, "7", "Ann | 3 7* = 1"},
        {"Ann | 3* 8* 12* 20* 41*", 4, "13", "Ann | 3* 8* 13 20* 41* = 4"},
        {"Ann | 3* 8* 12* 20* 41*", 4, "0", "Ann | 3* 8* . 20* 41* = 4"},
        {"Ann | 3* 8* 12* 20* 41*", 4, "7", "Ann | 3* 8* 7* 20* 41* = 5 complete"},
        {"Ann | 3* 8* 12*", 4, "7", "Ann | 3* 8* 7* = 3"},
        {"Ann | 3* 9", 2, "0", "Ann | . 9"},
        {"Ann | 3* 9", 2, "4", "Ann | 4 9"},
        {"Ann | 3 9", 3, "11", "Ann | 3 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before + std::string(" <- ") + c.typed);
        arrange({c.before});
        // Selected so that a typed 7 or 12 can match; 4, 11 and 13 stay unselected.
        select(7);
        select(12);

        commitPick(0, c.col, QString::fromUtf8(c.typed));

        EXPECT_EQ(line(0), QString::fromUtf8(c.after));
        EXPECT_EQ(form().LblLine.caption, grid().textMatrix(0, 0));
    }
}

// The picks, the match count and the highlight go with the name. The five selected numbers do not
// belong to the line, so they stay, and Bob's 3 still matches.
TEST_P(MatchedPickTest, ErasingANameClearsTheLineAndItsHighlight) {
    arrange({"Ann | 3* 8* 12* 20* 41*", "Bob | 3* 9"});
    ASSERT_EQ(line(0), QStringLiteral("Ann | 3* 8* 12* 20* 41* = 5 complete"));

    commitName(0, QString());

    EXPECT_EQ(line(0), QStringLiteral("|"));
    EXPECT_EQ(line(1), QStringLiteral("Bob | 3* 9 = 1"));
    for (int c = 2; c < grid().cols(); ++c) {
        EXPECT_EQ(grid().cell(0, c).back, board().colours.normalBackground) << c;
        EXPECT_EQ(grid().cell(0, c).fore, board().colours.text) << c;
    }
    for (int c : {0, 1})
        EXPECT_EQ(grid().cell(0, c).back, board().colours.nameBackground) << c;
    EXPECT_EQ(board().playerCountText(), QStringLiteral("1  Player"));
    EXPECT_EQ(board().LstPlayer.size(), 1);
    EXPECT_EQ(form().TxtPlayerx.text, QString());
    EXPECT_EQ(board().LstNum.size(), 5) << "the selected numbers stay selected";
}

INSTANTIATE_TEST_SUITE_P(BothMarkingModes, MatchedPickTest,
                         testing::Values(MarkingMode::Highlight, MarkingMode::Delete),
                         [](const testing::TestParamInfo<MarkingMode>& info) {
                             return markingModeName(info.param);
                         });

} // namespace
} // namespace tbx::test
