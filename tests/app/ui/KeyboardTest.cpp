/*
 * Presses keys on a form with a player grid and checks what they do to lines, scrolling, menus,
 * help and the changed flag. A table gives the expected outcome of single keys on one 60-line
 * game, and the other tests cover typed entries, refused picks, a running draw, a disabled window
 * and a grid at its minimum size. Where a key must have no effect, state() is taken just before
 * the key and changedSince() compares it afterwards, so the set-up, including clearing the dirty
 * flag, has to be finished before the snapshot.
 */
#include "support/PlayerGridFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace tbx::test {
namespace {

using key::F1;
using key::F10;
using key::F11;
using key::F12;
using key::F2;
using key::F3;
using key::F4;
using key::F5;
using key::F6;
using key::F7;
using key::F8;
using key::F9;
constexpr int PgUp = key::PageUp;
constexpr int PgDn = key::PageDown;
constexpr int Home = key::Home;
constexpr int End = key::End;
constexpr int Esc = key::Escape;

constexpr int kLines = 60;
// The largest scroll value: one line is 24 scroll units and 24 lines fill a page, so the last page
// starts at line index 36, and 36 * 24 = 864.
constexpr int kLastPage = (kLines - 24) * 24; // 864

// Gives a key a readable name for failure messages and for the generated test names, where F1 to
// F12 and the five named keys must each come out different.
const char* keyName(int code) {
    switch (code) {
    case PgUp:
        return "PageUp";
    case PgDn:
        return "PageDown";
    case Home:
        return "Home";
    case End:
        return "End";
    case Esc:
        return "Esc";
    default:
        break;
    }
    static const char* const fkeys[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                        "F7", "F8", "F9", "F10", "F11", "F12"};
    // Relies on F1 to F12 having consecutive codes; F10, for example, gives index 9. The range
    // check keeps other codes away from the array.
    if (code >= F1 && code <= F12)
        return fkeys[code - F1];
    return "another key";
}

// Every key the window acts on.
const std::vector<int> kWindowKeys = {F1,  F2,  F3,  F4,   F5,   F6,   F7,  F8, F9,
                                      F10, F11, F12, PgUp, PgDn, Home, End, Esc};

// A random value that the quick pick turns into `number` (highest number 54).
double drawing(int number) {
    // Aims at the middle of the number's slot, so that rounding in floating point cannot tip it
    // into a neighbour: drawing(30) is 30.5 / 55, and multiplying by 55 gives 30.5, which
    // truncates to 30.
    return (number + 0.5) / 55.0;
}

// A game of 60 lines in game order: Cid (one match), Ann (none), Bob (two), then
// 57 empty lines; 7, 9 and 4 are drawn. The pick editor is on Cid's first pick.
class KeyboardTest : public PlayerGridTest {
protected:
    // The order matters: the columns and the 60 rows have to exist before the lines are filled in,
    // and the dirty flag is cleared last of the data steps so that a test sees only the change
    // made by its key. Column 2 holds the first pick, since column 1 is the name.
    void SetUp() override {
        PlayerGridTest::SetUp();
        board().applyPlayerColumns(5);
        growTo(kLines);
        arrange({"Cid | 12 . 7* 30", "Ann | 5", "Bob | 3 9* 4* 11"});
        document().dirty = false;
        editPick(0, 2);
    }

    // A whole key stroke of a key that types no character.
    void stroke(int code) {
        // Both halves must report the key as handled, even for a key that has no visible effect
        // such as F10.
        EXPECT_TRUE(form().onFormKeyDown(code, 0)) << keyName(code) << " down";
        EXPECT_TRUE(form().onFormKeyUp(code, 0)) << keyName(code) << " up";
    }

    // Follows gameOrderRows() instead of counting grid rows, so the result stays comparable after
    // the view has scrolled. It returns fewer lines if the game has fewer than count.
    QStringList firstLines(int count) {
        QStringList out;
        for (int r : board().gameOrderRows()) {
            if (out.size() == count)
                break;
            out << line(r);
        }
        return out;
    }

    // The line of the player with that name.
    QString lineOf(const QString& name) {
        // Searches by name because a sort or an added row can move the line to another grid row.
        // The text is trimmed since a name may be stored with surrounding blanks.
        for (int r = 0; r < grid().rows(); ++r) {
            if (grid().textMatrix(r, 1).trimmed() == name)
                return line(r);
        }
        // A missing name yields a text that fits no expected line, so the failure message says
        // which player was not found.
        return QStringLiteral("<no line of %1>").arg(name);
    }

    // What a key could have changed, to compare before and after.
    QStringList state() {
        // Puts every line first and the single values after them. Entries are compared by
        // position, so the order here must be the same for both snapshots, which holds because
        // both come from this method.
        QStringList out;
        for (int r : board().gameOrderRows())
            out << line(r);
        const Board& b = board();
        out << QStringLiteral("rows %1").arg(grid().rows())
            << QStringLiteral("scroll %1 page %2").arg(b.ScrollHgt.value).arg(b.ScrollPage.value)
            << QStringLiteral("first label ") + form().LblPc.front().caption
            << QStringLiteral("dirty %1").arg(document().dirty)
            << QStringLiteral("selected ") + b.LstNum.join(QLatin1Char(','))
            << QStringLiteral("picked lines %1").arg(b.LstPlayer.size())
            << QStringLiteral("players ") + b.playerCountText()
            << QStringLiteral("help ") + tp.help.shown.join(QLatin1Char(','))
            << QStringLiteral("menus %1").arg(tp.dialogs.menus.size())
            << QStringLiteral("sort toggle ") + form().menus.MnuNumx[2].caption;
        return out;
    }

    // The entries of state() that differ from `before`, as "was -> now".
    QStringList changedSince(const QStringList& before) {
        const QStringList now = state();
        QStringList out;
        // Runs to the longer of the two lists so that added or lost entries are reported as well.
        // If the number of lines differs, the entries behind them shift and show up as differences
        // too.
        for (qsizetype i = 0; i < std::max(now.size(), before.size()); ++i) {
            const QString was = i < before.size() ? before[i] : QStringLiteral("<none>");
            const QString is = i < now.size() ? now[i] : QStringLiteral("<none>");
            if (was != is)
                out << was + QStringLiteral(" -> ") + is;
        }
        return out;
    }

    // The help window at its contents.
    QString helpPage() const { return tp.programFolder() + QStringLiteral("/help/index"); }
};

// One row of the keyboard map, pressed on the game of the fixture.
struct KeyCase {
    const char* name;
    int code;
    int strokes;
    int scrollBefore;
    QStringList firstLines; // in game order, afterwards
    int rows;
    int scrollAfter;
    // Also decides the expected dirty flag: it must be set for "changed" and clear for the other
    // values, including "help" and "menu".
    QString effect; // besides lines and scrolling: "help", "menu", "changed" or nothing
};

// GoogleTest picks this overload up by argument-dependent lookup and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// The notation of line(): name, picks by column with a dot for an empty cell between them, a star
// on drawn picks, and the count of drawn picks after the equals sign. A line without drawn picks
// has no count.
const QString kCid = QStringLiteral("Cid | 12 . 7* 30 = 1");
const QString kAnn = QStringLiteral("Ann | 5");
const QString kBob = QStringLiteral("Bob | 3 9* 4* 11 = 2");
const QStringList kUnchanged = {kCid, kAnn, kBob};

// The expected orders follow from the drawn counts Bob 2, Cid 1 and Ann 0. Paging moves by 576 and
// is clamped at both ends: two pages down from 0 would be 1152 and stop at 864, while two pages up
// from 864 pass 288 and stop at 0. F4 stores its numbers in the order they are drawn, and 7 gets a
// star because it is among the drawn ones.
const std::vector<KeyCase>& keyMap() {
    // clang-format off
    static const std::vector<KeyCase> cases = {
        // name, key, strokes, scroll before, first lines, rows, scroll after, effect
        {"F1_OpensHelp", F1, 1, 0, kUnchanged, kLines, 0, "help"},
        {"F2_SortsAscending", F2, 1, 0, {"Cid | 7* 12 30 = 1", kAnn, kBob}, kLines, 0, "changed"},
        {"F2_Twice_SortsDescending", F2, 2, 0, {"Cid | 30 12 7* = 1", kAnn, kBob}, kLines, 0,
         "changed"},
        {"F3_RemovesTheLinesPicks", F3, 1, 0, {"Cid |", kAnn, kBob}, kLines, 0, "changed"},
        {"F4_QuickPicksTheLine", F4, 1, 0, {"Cid | 30 7* 1 2 3 = 1", kAnn, kBob}, kLines, 0,
         "changed"},
        {"F5_AToZ", F5, 1, 0, {kAnn, kBob, kCid}, kLines, 0, "changed"},
        {"F6_ZToA", F6, 1, 0, {kCid, kBob, kAnn}, kLines, 0, "changed"},
        {"F7_MostSelected", F7, 1, 0, {kBob, kCid, kAnn}, kLines, 0, "changed"},
        {"F8_LeastSelected", F8, 1, 0, {kAnn, kCid, kBob}, kLines, 0, "changed"},
        {"F9_LineMenu", F9, 1, 0, kUnchanged, kLines, 0, "menu"},
        {"F10_Nothing", F10, 1, 0, kUnchanged, kLines, 0, ""},
        {"Esc_Nothing", Esc, 1, 0, kUnchanged, kLines, 0, ""},
        {"F11_DeletesTheLine", F11, 1, 0, {kAnn, kBob, "|"}, kLines - 1, 0, "changed"},
        // A game never saved is not marked changed by Add Row.
        {"F12_AddsALineAboveTheCurrentOne", F12, 1, 0, {"|", kCid, kAnn}, kLines + 1, 0, ""},
        {"PageDown_OnePage", PgDn, 1, 0, kUnchanged, kLines, 576, ""},
        {"PageDown_Twice_StopsAtTheLastPage", PgDn, 2, 0, kUnchanged, kLines, kLastPage, ""},
        {"PageDown_OnTheLastPage", PgDn, 1, kLastPage, kUnchanged, kLines, kLastPage, ""},
        {"PageUp_OnePage", PgUp, 1, kLastPage, kUnchanged, kLines, kLastPage - 576, ""},
        {"PageUp_Twice_StopsAtTheFirstPage", PgUp, 2, kLastPage, kUnchanged, kLines, 0, ""},
        {"PageUp_OnTheFirstPage", PgUp, 1, 0, kUnchanged, kLines, 0, ""},
        {"PageUp_FromPartOfAPage", PgUp, 1, 300, kUnchanged, kLines, 0, ""},
        {"Home_FirstPage", Home, 1, 312, kUnchanged, kLines, 0, ""},
        {"End_LastPage", End, 1, 0, kUnchanged, kLines, kLastPage, ""},
    };
    // clang-format on
    return cases;
}

// Combines the prepared game with a table row as parameter, so each row starts from a newly set up
// form.
class KeyMapTest : public KeyboardTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyMapTest, TheKeyDoesWhatTheMapSays) {
    const KeyCase& c = GetParam();
    // Queued for every case, though it is the quick pick that needs them; they give the picks 30,
    // 7, 1, 2 and 3.
    tp.random.values = {drawing(30), drawing(7), drawing(1), drawing(2), drawing(3)};
    // Scrolling comes before the key and the editor is placed again afterwards, so that the key
    // starts from a known cell in the scrolled view.
    if (c.scrollBefore != 0) {
        form().onScrollHgtChange(c.scrollBefore);
        editPick(0, 2);
    }

    for (int i = 0; i < c.strokes; ++i)
        stroke(c.code);

    EXPECT_EQ(firstLines(3), c.firstLines);
    EXPECT_EQ(grid().rows(), c.rows);
    EXPECT_EQ(board().ScrollHgt.value, c.scrollAfter);
    EXPECT_EQ(board().ScrollPage.value, c.scrollAfter);
    // The first row label shows the number of the top line: 576 / 24 + 1 = 25 after one page, and
    // 37 on the last page.
    EXPECT_EQ(form().LblPc.front().caption, QString::number(c.scrollAfter / 24 + 1));
    EXPECT_EQ(tp.help.shown, c.effect == "help" ? QStringList{helpPage()} : QStringList());
    EXPECT_EQ(tp.dialogs.menus.size(), c.effect == "menu" ? 1u : 0u);
    EXPECT_EQ(document().dirty, c.effect == "changed");
    EXPECT_TRUE(messages().empty());
    // The list of lines with picks has to stay in step with the grid, whichever way the key
    // changed, moved, added or removed lines.
    EXPECT_EQ(board().LstPlayer.size(), linesHoldingPicks());
    EXPECT_EQ(visibleEditor(), Pick);
    EXPECT_EQ(form().focus.target, FocusTarget::TxtNumf);
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, KeyMapTest, testing::ValuesIn(keyMap()),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

// Both keys replace the whole line, so the pending text must vanish without the check that would
// refuse 77. The empty message list and the clear entryRejected flag at the end show that this
// check did not run.
TEST_F(KeyboardTest, F3AndF4DropATypedPickInsteadOfCommittingIt) {
    // 77 is above the highest number: a commit would refuse it and stop the key.
    editPick(0, 3); // the empty cell between 12 and 7
    type(Pick, QStringLiteral("77"));
    stroke(F3);
    EXPECT_EQ(line(0), QStringLiteral("Cid |"));
    EXPECT_EQ(form().TxtNumx.text, QString());
    EXPECT_EQ(board().LstPlayer.size(), linesHoldingPicks());

    arrange({"Cid | 12 . 7* 30"});
    editPick(0, 3);
    type(Pick, QStringLiteral("77"));
    tp.random.values = {drawing(30), drawing(7), drawing(1), drawing(2), drawing(3)};
    stroke(F4);
    EXPECT_EQ(line(0), QStringLiteral("Cid | 30 7* 1 2 3 = 1"));
    // The editor is still on column 3, the second pick, and therefore shows the 7 of the newly
    // picked line.
    EXPECT_EQ(form().TxtNumx.text, QStringLiteral("7"));
    EXPECT_EQ(board().LstPlayer.size(), linesHoldingPicks());

    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(board().entryRejected);
}

// The typed 44 never reached the grid, so there is nothing to remove from the line: the list of
// lines with picks keeps its size and the game does not count as changed.
TEST_F(KeyboardTest, F3OnALineWhoseOnlyPickIsStillTypedEmptiesTheEditorAndNothingElse) {
    arrange({"Dee |"}, 3);
    editPick(3, 2);
    type(Pick, QStringLiteral("44"));
    // Cleared after arranging and typing, so that a set flag at the end could come from F3 alone.
    document().dirty = false;
    const int picked = static_cast<int>(board().LstPlayer.size());

    stroke(F3);

    EXPECT_EQ(line(3), QStringLiteral("Dee |"));
    EXPECT_EQ(form().TxtNumx.text, QString());
    EXPECT_EQ(board().LstPlayer.size(), picked);
    EXPECT_FALSE(document().dirty);
}

// A typed pick is committed by every window key but F3 and F4 (which drop it) and F11
// (which deletes the line without a commit).
class CommittingKeyTest : public KeyboardTest, public testing::WithParamInterface<int> {};

// Checks the same outcome for keys with very different effects. The line is looked up by name
// because the sorts and F12 can move it, and the pick is searched as text because F2 changes its
// column.
TEST_P(CommittingKeyTest, ATypedPickIsCommittedBeforeTheKeyActs) {
    editPick(0, 3);
    type(Pick, QStringLiteral("44"));

    stroke(GetParam());

    const QString cid = lineOf(QStringLiteral("Cid"));
    EXPECT_TRUE(cid.contains(QStringLiteral(" 44"))) << cid.toStdString();
    EXPECT_EQ(board().LstPlayer.size(), linesHoldingPicks());
    // Holds even for keys that change nothing themselves, such as F1 or PageDown, because the
    // committed pick is a change of its own.
    EXPECT_TRUE(document().dirty);
    EXPECT_TRUE(messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, CommittingKeyTest,
                         testing::Values(F1, F2, F5, F6, F7, F8, F9, F10, F12, PgUp, PgDn, Home,
                                         End, Esc),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(keyName(info.param));
                         });

// Pins down the result of both steps: 44 fills the empty cell between 12 and 7, and Cid then goes
// behind Ann and Bob.
TEST_F(KeyboardTest, F5CommitsTheTypedPickAndThenSortsByName) {
    editPick(0, 3);
    type(Pick, QStringLiteral("44"));

    stroke(F5);

    EXPECT_EQ(firstLines(3), QStringList({kAnn, kBob, "Cid | 12 44 7* 30 = 1"}));
}

// The two keys drop a typed pick but not a typed name. The quick picks leave out 4 because it is
// drawn in this game and would add a star and a count to the expected line.
TEST_F(KeyboardTest, ATypedNameIsCommittedEvenByF3AndF4) {
    tp.random.values = {drawing(1), drawing(2), drawing(3), drawing(5), drawing(6)};
    editName(3);
    type(Name, QStringLiteral("Dee"));

    stroke(F4);

    EXPECT_EQ(line(3), QStringLiteral("Dee | 1 2 3 5 6"));
    EXPECT_EQ(board().playerCountText(), QStringLiteral("4  Players"));

    editName(4);
    type(Name, QStringLiteral("Eve"));
    stroke(F3);
    EXPECT_EQ(line(4), QStringLiteral("Eve |"));
    EXPECT_EQ(board().playerCountText(), QStringLiteral("5  Players"));
}

TEST_F(KeyboardTest, F10AndEscCommitATypedName) {
    for (int code : {F10, Esc}) {
        SCOPED_TRACE(keyName(code));
        // Each pass types a different name, so the second key cannot pass on the strength of the
        // name committed by the first.
        const QString name = code == F10 ? QStringLiteral("Bea") : QStringLiteral("Bert");
        editName(2);
        type(Name, name);
        stroke(code);
        EXPECT_EQ(line(2), name + QStringLiteral(" | 3 9* 4* 11 = 2"));
        EXPECT_EQ(visibleEditor(), Name);
        EXPECT_EQ(board().editRow, 2);
        EXPECT_EQ(tp.dialogs.menus.size(), 0u);
    }
}

// The text 77 is typed once and survives each refusal, so every key in the loop meets the same
// invalid pick again. Each key must bring up exactly one message and put both the grid cell and
// the edit position back to row 0, column 3.
TEST_F(KeyboardTest, ARefusedPickOnKeyUpPutsTheCellBackAndDoesNothingElse) {
    editPick(0, 3);
    type(Pick, QStringLiteral("77")); // above the highest number
    for (int code : {F1, F5, F6, F7, F8, F9, F10, Esc, PgDn, End}) {
        SCOPED_TRACE(keyName(code));
        grid().setCurrent(5, 4); // somewhere else, as a click on the grid leaves it
        const QStringList before = state();
        const size_t shown = messages().size();

        EXPECT_TRUE(form().onFormKeyDown(code, 0));
        EXPECT_TRUE(form().onFormKeyUp(code, 0));

        // An assertion that ends the test, because the next line reads the last message and needs
        // one to exist.
        ASSERT_EQ(messages().size(), shown + 1);
        EXPECT_EQ(messages().back().buttons, MsgButtons::RetryCancel);
        EXPECT_EQ(changedSince(before), QStringList());
        EXPECT_TRUE(board().entryRejected);
        EXPECT_EQ(grid().row(), 0);
        EXPECT_EQ(grid().col(), 3);
        EXPECT_EQ(board().editRow, 0);
        EXPECT_EQ(board().editCol, 3);
        EXPECT_EQ(visibleEditor(), Pick);
        EXPECT_EQ(form().TxtNumx.text, QStringLiteral("77"));
    }
}

// Sends whole strokes, so the refused key has to be reported as handled on the way down and up.
// The check asks for at least one new message and does not fix the number.
TEST_F(KeyboardTest, ARefusedPickStopsF2AndF12OnKeyDown) {
    editPick(0, 3);
    type(Pick, QStringLiteral("77"));
    for (int code : {F2, F12}) {
        SCOPED_TRACE(keyName(code));
        const QStringList before = state();
        const size_t shown = messages().size();

        stroke(code);

        EXPECT_GT(messages().size(), shown);
        EXPECT_EQ(changedSince(before), QStringList());
        EXPECT_TRUE(board().entryRejected);
        EXPECT_EQ(grid().row(), 0);
        EXPECT_EQ(grid().col(), 3);
    }
}

// The automatic draw runs while the user presses a key.
class AutoDrawKeyTest : public KeyboardTest {
protected:
    // Moves the focus to the button and spoils the text selection on purpose. Otherwise the later
    // checks for focus and full selection could pass without the key having done anything.
    void startAutoDraw() {
        form().setFocus(FocusTarget::CmdAuto);
        form().onCmdAutoClick();
        ASSERT_TRUE(form().Timer1.enabled);
        document().dirty = false;
        form().TxtNumf.selStart = 1;
        form().TxtNumf.selLength = 0;
    }

    void expectStoppedWithTheEditorFocused() {
        EXPECT_FALSE(form().Timer1.enabled);
        EXPECT_EQ(form().focus.target, FocusTarget::TxtNumf);
        EXPECT_EQ(form().TxtNumf.selStart, 0);
        EXPECT_EQ(form().TxtNumf.selLength, form().TxtNumf.text.size());
    }
};

// The draw is started again for each key, since the previous one stopped it. Letters, digits and
// arrow keys are included because they too must not reach the editor while the draw runs.
TEST_F(AutoDrawKeyTest, AnyKeyDownOnlyStopsTheDrawAndIsSwallowed) {
    std::vector<int> keys = kWindowKeys;
    keys.insert(keys.end(), {'A', '7', key::Left, key::Down, key::Return, key::Tab});
    for (int code : keys) {
        SCOPED_TRACE(code);
        startAutoDraw();
        const QStringList before = state();

        EXPECT_TRUE(form().onFormKeyDown(code, 0));

        expectStoppedWithTheEditorFocused();
        EXPECT_EQ(changedSince(before), QStringList());
    }
}

TEST_F(AutoDrawKeyTest, AWholeKeyStrokeOnlyStopsTheDraw) {
    // The release of the key that stopped the draw belongs to the same dropped key.
    for (int code : kWindowKeys) {
        SCOPED_TRACE(keyName(code));
        startAutoDraw();
        const QStringList before = state();

        EXPECT_TRUE(form().onFormKeyDown(code, 0));
        // The result is left unchecked here; what counts is that the release does not carry out
        // the command of the key, which the snapshot would reveal.
        form().onFormKeyUp(code, 0);

        expectStoppedWithTheEditorFocused();
        EXPECT_EQ(changedSince(before), QStringList());
    }
}

// The pending 44 makes an unwanted commit visible: it would alter Cid's line, while here the grid
// stays as it was and the text remains in the editor.
TEST_F(KeyboardTest, ADisabledWindowSwallowsEveryKeyAndDoesNothing) {
    editPick(0, 3);
    type(Pick, QStringLiteral("44"));
    form().Timer1.enabled = true;
    form().enabled = false;
    const QStringList before = state();

    std::vector<int> keys = kWindowKeys;
    keys.insert(keys.end(), {'A', '7', key::Left, key::Down, key::Return, key::Delete});
    for (int code : keys) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(form().onFormKeyDown(code, 0));
        EXPECT_TRUE(form().onFormKeyUp(code, 0));
    }
    for (int ch : std::vector<int>{'a', 'Z', '7', ' ', key::Return, key::Back}) {
        SCOPED_TRACE(ch);
        // A return value of 0 means the character is swallowed; a character that passes comes back
        // unchanged.
        EXPECT_EQ(form().onFormKeyPress(ch), 0);
    }

    EXPECT_EQ(changedSince(before), QStringList());
    EXPECT_TRUE(form().Timer1.enabled) << "the draw is not stopped by a swallowed key";
    EXPECT_EQ(form().TxtNumx.text, QStringLiteral("44"));
    EXPECT_TRUE(messages().empty());
}

TEST_F(KeyboardTest, OtherKeysGoOnToTheFocusedControl) {
    const QStringList before = state();
    // The first code behind the function keys, to check that the range of handled keys ends at
    // F12.
    const int f13 = F12 + 1;
    for (int code :
         std::vector<int>{'A', 'Z', '0', '9', key::Left, key::Up, key::Right, key::Down,
                          key::Return, key::Tab, key::Back, key::Delete, key::Apps, f13}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(form().onFormKeyDown(code, 0));
        EXPECT_FALSE(form().onFormKeyUp(code, 0));
    }
    for (int ch : std::vector<int>{'a', 'Z', '7', ' ', key::Return, key::Back, 3, 22}) {
        SCOPED_TRACE(ch);
        EXPECT_EQ(form().onFormKeyPress(ch), ch);
    }
    EXPECT_EQ(changedSince(before), QStringList());
}

// Each pass first scrolls back to the top so that the picture lands on the first lines of the
// game. The numbers are drawn before the lines are arranged, and the snapshot is taken once the
// second page is showing. The keys still count as handled, as stroke() demands.
TEST_F(KeyboardTest, PositioningKeysWithoutTheirPreconditionDoNothing) {
    struct Case {
        const char* name;
        QStringList picture;
        QStringList selected; // numbers drawn besides the starred picks
        int code;
    };
    const std::vector<Case> cases = {
        {"F5 without players", {"|", "|", "|"}, {"7"}, F5},
        {"F6 without players", {"|", "|", "|"}, {"7"}, F6},
        {"F7 with nothing drawn", {"Cid | 12", "Ann | 5", "Bob | 3"}, {}, F7},
        {"F8 with nothing drawn", {"Cid | 12", "Ann | 5", "Bob | 3"}, {}, F8},
        {"F7 without picks", {"Cid |", "Ann |", "Bob |"}, {"7"}, F7},
        {"F8 without picks", {"Cid |", "Ann |", "Bob |"}, {"7"}, F8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form().onScrollHgtChange(0);
        drawOnly(c.selected);
        arrange(c.picture);
        // From the second page: positioning would bring the view back to the first.
        form().onScrollHgtChange(576);
        editPick(0, 2);
        document().dirty = false;
        const QStringList before = state();

        stroke(c.code);

        EXPECT_EQ(changedSince(before), QStringList());
    }
}

// Builds on the plain grid fixture and not on the 60-line game, because these tests need a grid
// that cannot lose another row.
class MinimumRowsKeyTest : public PlayerGridTest {
protected:
    void SetUp() override {
        PlayerGridTest::SetUp();
        board().applyPlayerColumns(5);
        ASSERT_EQ(grid().rows(), MinRows);
        arrange({"Ann | 3 4*", "Bob | 5 6", "Cid | 7"});
        document().dirty = false;
    }
};

// At the minimum size the row count has to stay the same, so Bob's line is emptied and ends up
// last while Cid moves up to row 1. Row 23 is the last of the 24 rows.
TEST_F(MinimumRowsKeyTest, F11ClearsTheLineAndMovesItToTheBottom) {
    editName(1);

    EXPECT_TRUE(form().onFormKeyDown(F11, 0));
    EXPECT_TRUE(form().onFormKeyUp(F11, 0));

    EXPECT_EQ(grid().rows(), MinRows);
    EXPECT_EQ(line(0), QStringLiteral("Ann | 3 4* = 1"));
    EXPECT_EQ(line(1), QStringLiteral("Cid | 7"));
    EXPECT_EQ(line(2), QStringLiteral("|"));
    EXPECT_EQ(line(23), QStringLiteral("|"));
    EXPECT_EQ(board().playerCountText(), QStringLiteral("2  Players"));
    EXPECT_EQ(board().LstPlayer.size(), linesHoldingPicks());
    EXPECT_TRUE(document().dirty);
    EXPECT_TRUE(messages().empty());
}

// Row 6 lies below the three players, so there is no line to move up and the key answers with a
// message. The name list and the count of 3 players show that Dee was never stored.
TEST_F(MinimumRowsKeyTest, F11BelowEveryPlayerSaysTheMinimumEvenWithANameTyped) {
    // The typed name is not committed first, so the line is still empty when it is deleted.
    editName(6);
    type(Name, QStringLiteral("Dee"));
    const QStringList before = names();

    form().onFormKeyDown(F11, 0);
    form().onFormKeyUp(F11, 0);

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("24 rows is the minimum."));
    EXPECT_EQ(names(), before);
    EXPECT_EQ(board().playerCountText(), QStringLiteral("3  Players"));
    EXPECT_EQ(grid().rows(), MinRows);
}

} // namespace
} // namespace tbx::test
