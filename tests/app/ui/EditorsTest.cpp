/*
 * Sends keys to the name editor and the pick editor over the player grid and checks what they do
 * to the text, the grid and the game. A test fills the lines with arrange(), opens an editor with
 * editPick() or editName(), sends keys, then compares the editor's place, its text and the
 * document's dirty flag. Lines are written "name | picks", with "." for an empty pick and a bare
 * "|" for a line without a player. Rows count from 0; column 1 is the name and the picks start at
 * column 2.
 */
#include "support/PlayerGridFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tbx::test {
namespace {

constexpr int Ctrl = shiftstate::Ctrl;

class EditorsTest : public PlayerGridTest {
protected:
    void SetUp() override {
        PlayerGridTest::SetUp();
        // Five picks a line put the picks in columns 2 to 6, so the tests below treat column 6 as
        // the last one.
        board().applyPlayerColumns(5);
    }

    // Lines "L1" to "L<count>", each with one pick.
    static QStringList namedLines(int count) {
        QStringList out;
        // The pick stays within 1 to 50: L24 gets 25, L49 gets 50 and L50 starts again at 1.
        for (int i = 1; i <= count; ++i)
            out << QStringLiteral("L%1 | %2").arg(i).arg(i % 50 + 1);
        return out;
    }

    QString editorText() {
        return visibleEditor() == Name ? form().TxtPlayerx.text : form().TxtNumx.text;
    }
};

TEST_F(EditorsTest, LeftAndRightWalkAlongTheLine) {
    struct Step {
        EditorKind kind; // the editor that has the key
        int key;
        EditorKind editor; // the editor visible afterwards
        int col;
        const char* text;
    };
    // Each step starts where the one before ended, so the order matters. The walk begins on the 8
    // in column 3. The name editor's text has a leading space, hence " Ann".
    const std::vector<Step> steps = {
        {Pick, key::Left, Pick, 2, "3"},
        {Pick, key::Left, Name, 1, " Ann"}, // into the name editor
        {Name, key::Left, Name, 1, " Ann"}, // nothing left of the name
        {Name, key::Right, Pick, 2, "3"},   // back to the first pick
        {Pick, key::Right, Pick, 3, "8"},
        {Pick, key::Right, Pick, 4, "12"},
        {Pick, key::Left, Pick, 3, "8"},
    };
    arrange({"Ann | 3 8 12 20 41"});
    editPick(0, 3);
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(keyDown(s.kind, s.key)) << "arrow keys are swallowed";
        EXPECT_EQ(visibleEditor(), s.editor);
        EXPECT_EQ(board().editRow, 0);
        EXPECT_EQ(board().editCol, s.col);
        EXPECT_EQ(grid().col(), s.col);
        EXPECT_EQ(editorText(), QString::fromUtf8(s.text));
        // An editor could be shown without having the focus and still pass the checks above, so
        // the focus target is compared as well.
        EXPECT_EQ(form().focus.target,
                  s.editor == Pick ? FocusTarget::TxtNumf : FocusTarget::TxtPlayerf);
    }
    // Nothing was typed on the way, so leaving an editor must not count as a change to the game.
    EXPECT_FALSE(document().dirty);
}

TEST_F(EditorsTest, RightAndEnterInTheLastColumnKeepThePickEditorInPlace) {
    arrange({"Ann | 3 8 12 20 41"});
    editPick(0, 6);
    const Rect where = form().FrmTxtNum.rect;
    // Dropping the selection first makes the check for length 2 prove that Right selects the text
    // again.
    form().TxtNumf.selLength = 0;

    keyDown(Pick, key::Right);

    EXPECT_EQ(visibleEditor(), Pick);
    EXPECT_EQ(board().editCol, 6);
    EXPECT_EQ(form().FrmTxtNum.rect.left, where.left);
    EXPECT_EQ(form().TxtNumf.selStart, 0);
    EXPECT_EQ(form().TxtNumf.selLength, 2) << "41 is selected";

    press(Pick, '9');
    // The checks after Enter rest on this text, so the test stops here if the 9 was added to the
    // 41 instead of replacing it.
    ASSERT_EQ(form().TxtNumf.text, QStringLiteral("9"));
    EXPECT_EQ(enter(Pick), 0);

    EXPECT_EQ(line(0), QStringLiteral("Ann | 3 8 12 20 9"));
    EXPECT_EQ(visibleEditor(), Pick);
    EXPECT_EQ(board().editCol, 6);
    EXPECT_EQ(form().FrmTxtNum.rect.left, where.left);
    EXPECT_EQ(form().TxtNumf.selLength, 1) << "9 is selected";
    EXPECT_EQ(form().focus.target, FocusTarget::TxtNumf);
    // The editor never left the cell, yet after the commit its text counts as unmodified.
    EXPECT_FALSE(form().TxtNumx.modified);
}

TEST_F(EditorsTest, EnterOnAnUnchangedEditorCommitsNothingAndMovesRight) {
    arrange({"Ann | 3 8 12"});
    editPick(0, 3);
    EXPECT_EQ(enter(Pick), 0);
    EXPECT_EQ(board().editCol, 4);
    EXPECT_EQ(form().TxtNumx.text, QStringLiteral("12"));

    // From the name, column 1, Enter goes to the first pick in column 2, just as it went from
    // column 3 to 4 above.
    editName(0);
    EXPECT_EQ(enter(Name), 0);
    EXPECT_EQ(visibleEditor(), Pick);
    EXPECT_EQ(board().editCol, 2);
    EXPECT_EQ(form().TxtNumx.text, QStringLiteral("3"));

    EXPECT_FALSE(document().dirty);
    EXPECT_EQ(line(0), QStringLiteral("Ann | 3 8 12"));
}

TEST_F(EditorsTest, EnterAfterANewNameOpensThePicksOfTheLine) {
    arrange({"Ann | 3"});
    // Row 1 lies below the one line arranged, so the name typed here makes a new player.
    editName(1);
    type(Name, QStringLiteral("Bob"));

    enter(Name);

    EXPECT_EQ(line(1), QStringLiteral("Bob |"));
    EXPECT_EQ(visibleEditor(), Pick);
    EXPECT_EQ(board().editRow, 1);
    EXPECT_EQ(board().editCol, 2);
    // Committing the name lifts the lock at once, so the 7 can be typed without leaving the line
    // and coming back.
    EXPECT_FALSE(form().TxtNumx.locked);
    press(Pick, '7');
    enter(Pick);
    EXPECT_EQ(line(1), QStringLiteral("Bob | 7"));
}

TEST_F(EditorsTest, UpOnTheTopLineMovesNothingButCtrlStillMarksTheGameChanged) {
    arrange({"Ann | 3", "Bob | 4"});
    editPick(0, 2);

    keyDown(Pick, key::Up);
    EXPECT_EQ(board().editRow, 0);
    EXPECT_EQ(form().TxtNumx.text, QStringLiteral("3"));
    EXPECT_FALSE(document().dirty);

    // The plain Up left the dirty flag false, so the change seen below can come from this key
    // alone.
    keyDown(Pick, key::Up, Ctrl);
    EXPECT_EQ(board().editRow, 0);
    EXPECT_TRUE(document().dirty);
    EXPECT_EQ(line(0), QStringLiteral("Ann | 3"));
    EXPECT_EQ(line(1), QStringLiteral("Bob | 4"));
    EXPECT_EQ(board().ScrollHgt.value, 0);
}

TEST_F(EditorsTest, CtrlUpAndCtrlDownMoveTheLineAndTheEditorTravelsWithIt) {
    arrange({"Ann | 1", "Bob | 2", "Cid | 3"});
    editPick(1, 2);

    keyDown(Pick, key::Up, Ctrl);
    EXPECT_EQ(names().mid(0, 3), QStringList({"Bob", "Ann", "Cid"}));
    EXPECT_EQ(board().editRow, 0);
    EXPECT_EQ(form().TxtNumx.text, QStringLiteral("2"));
    EXPECT_TRUE(document().dirty);

    // Bob goes from row 0 to row 1 and then to row 2, which gives Ann, Cid, Bob.
    keyDown(Pick, key::Down, Ctrl);
    keyDown(Pick, key::Down, Ctrl);
    EXPECT_EQ(names().mid(0, 3), QStringList({"Ann", "Cid", "Bob"}));
    EXPECT_EQ(board().editRow, 2);
    EXPECT_EQ(form().TxtNumx.text, QStringLiteral("2"));

    // Without Ctrl just the editor goes up, from Bob in row 2 to Cid in row 1, so it now shows
    // Cid's 3.
    keyDown(Pick, key::Up);
    EXPECT_EQ(names().mid(0, 3), QStringList({"Ann", "Cid", "Bob"})) << "no Ctrl, no move";
    EXPECT_EQ(board().editRow, 1);
    EXPECT_EQ(form().TxtNumx.text, QStringLiteral("3"));
    EXPECT_EQ(line(1), QStringLiteral("Cid | 3"));
}

TEST_F(EditorsTest, ThePickEditorIsLockedExactlyOnLinesWithoutAPlayer) {
    arrange({"Ann | 1", "|", "Cid | 3"});
    editPick(0, 2);
    // The editor visits rows 1, 2, 1 and 0. Row 1 has no player, so the lock must go on and off
    // again in both directions.
    const std::vector<std::pair<int, bool>> steps = {
        {key::Down, true}, {key::Down, false}, {key::Up, true}, {key::Up, false}};
    for (const auto& [code, locked] : steps) {
        keyDown(Pick, code);
        SCOPED_TRACE(board().editRow);
        EXPECT_EQ(form().TxtNumx.locked, locked);
        EXPECT_EQ(form().TxtNumf.locked, locked);
    }
}

TEST_F(EditorsTest, MovingToAnotherLineWithoutCtrlResetsThePerLineSortDirection) {
    arrange({"Ann | 1", "Bob | 2", "Cid | 3"});
    editPick(0, 2);
    Menus& m = form().menus;
    // Sets by hand what a descending sort of the line would leave behind. The check mark and the
    // caption have to be reset together.
    m.MnuMovNum[2].checked = true;
    m.MnuNumx[2].caption = QStringLiteral("&Descending");

    keyDown(Pick, key::Right);
    // Ann's line moves from row 0 to row 1 and takes the editor along. The row number changes but
    // the line does not, so the reset must not depend on the row.
    keyDown(Pick, key::Down, Ctrl);
    EXPECT_TRUE(m.MnuMovNum[2].checked) << "the same line, still under the editor";

    keyDown(Pick, key::Down);
    EXPECT_FALSE(m.MnuMovNum[2].checked);
    EXPECT_EQ(m.MnuNumx[2].caption, QStringLiteral("&Ascending"));
}

class BottomLineTest : public EditorsTest, public testing::WithParamInterface<EditorKind> {};

TEST_P(BottomLineTest, DownOnTheLastNamedLineAppendsALineAndScrollsOne) {
    const EditorKind kind = GetParam();
    // All 24 lines have names and row 23 is the bottom one, so Down has no row left to go to and
    // needs a new line.
    arrange(namedLines(24));
    kind == Pick ? editPick(23, 2) : editName(23);

    keyDown(kind, key::Down);

    EXPECT_EQ(grid().rows(), 25);
    const Board& b = board();
    EXPECT_EQ(b.ScrollHgt.max, 24);
    EXPECT_EQ(b.ScrollHgt.value, 24);
    EXPECT_EQ(b.ScrollPage.max, 24);
    EXPECT_EQ(b.ScrollPage.value, 24);
    EXPECT_EQ(b.scrollGuard, (ScrollGuard{false, 24}));
    EXPECT_EQ(rowLabels(), numbers(2, 24));

    // The row stays 23 although the line under the editor is another. The view has scrolled by
    // one, so L24 went from row 23 to row 22 and the appended line took its place.
    EXPECT_EQ(b.editRow, 23);
    EXPECT_EQ(grid().row(), 23);
    EXPECT_EQ(line(23), QStringLiteral("|")) << "the editor stands on the new line";
    EXPECT_EQ(line(22), QStringLiteral("L24 | 25"));
    EXPECT_EQ(visibleEditor(), kind);
    const Frame& frame = kind == Pick ? form().FrmTxtNum : form().FrmPlayer;
    EXPECT_EQ(frame.rect.top, editorTopFor(23));
    // The new line has no player yet, so picks are locked until it gets a name.
    if (kind == Pick) {
        EXPECT_TRUE(form().TxtNumx.locked);
    }

    // L1 has scrolled out of view, so the order is read from the game: L1 to L24 unchanged, then
    // one line without a name.
    QStringList expected;
    for (int i = 1; i <= 24; ++i)
        expected << QStringLiteral("L%1").arg(i);
    expected << QString();
    EXPECT_EQ(namesInGameOrder(), expected);
    EXPECT_TRUE(document().dirty);
}

INSTANTIATE_TEST_SUITE_P(PickAndNameEditor, BottomLineTest,
                         testing::Values(EditorKind::Pick, EditorKind::Name),
                         [](const testing::TestParamInfo<EditorKind>& info) {
                             // GoogleTest makes this text part of the test's name, so it must be
                             // unique and free of spaces and punctuation.
                             return info.param == EditorKind::Pick ? "PickEditor" : "NameEditor";
                         });

TEST_F(EditorsTest, DownOnTheBottomLineAddsNothingWithoutANameOrWithCtrl) {
    struct Case {
        const char* name;
        int named; // lines with a name, from the top
        int shift;
    };
    // With 23 names the bottom line, row 23, has none, and that alone prevents a new line. With 24
    // names it has one, and Ctrl is what prevents it.
    const std::vector<Case> cases = {
        {"no name", 23, 0},
        {"no name, Ctrl", 23, Ctrl},
        {"named, Ctrl", 24, Ctrl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange(namedLines(c.named));
        // The cases share one document, so the flag is cleared before the key is sent.
        document().dirty = false;
        editPick(23, 2);

        keyDown(Pick, key::Down, c.shift);

        EXPECT_EQ(grid().rows(), 24);
        EXPECT_EQ(board().editRow, 23);
        EXPECT_EQ(board().ScrollHgt.value, 0);
        EXPECT_EQ(rowLabels(), numbers(1, 24));
        EXPECT_FALSE(document().dirty);
    }
}

TEST_F(EditorsTest, AThirdDigitStartsANewNumber) {
    arrange({"Ann | . 12"});
    editPick(0, 2);
    // The empty pick grows from 1 to 12; the 3 then replaces both digits instead of making 123.
    press(Pick, '1');
    press(Pick, '2');
    press(Pick, '3');
    EXPECT_EQ(form().TxtNumx.text, QStringLiteral("3"));

    // This 12 comes from the grid and was not typed, but the rule is the same: the 5 replaces it.
    editPick(0, 3);
    press(Pick, '5');
    EXPECT_EQ(form().TxtNumx.text, QStringLiteral("5"));
}

TEST_F(EditorsTest, ThePickEditorLetsThroughDigitsClipboardKeysAndBackspaceOnly) {
    // Digits, Ctrl+C, Ctrl+X, Ctrl+V and Backspace on a line with a player.
    const std::vector<int> letThrough = {'0', '7', '9', 3, 24, 22, 8};
    // Control characters not on the list above are swallowed like letters: 1, 26 and 27 are
    // Ctrl+A, Ctrl+Z and Escape.
    const std::vector<int> swallowed = {'a', 'Z', '-', '+', ' ', '.', 1, 26, 27};
    arrange({"Ann | 3", "|"});
    for (int ch : letThrough) {
        SCOPED_TRACE(ch);
        // The editor is opened afresh for each character. The handler returns the character to let
        // it through and 0 to swallow it.
        editPick(0, 3);
        EXPECT_EQ(form().onEditorKeyPress(Pick, ch), ch);
        editPick(1, 3);
        EXPECT_EQ(form().onEditorKeyPress(Pick, ch), ch == key::Back ? ch : 0)
            << "a line without a player takes only Backspace";
    }
    for (int ch : swallowed) {
        SCOPED_TRACE(ch);
        editPick(0, 3);
        EXPECT_EQ(form().onEditorKeyPress(Pick, ch), 0);
        editPick(1, 3);
        EXPECT_EQ(form().onEditorKeyPress(Pick, ch), 0);
    }
}

TEST_F(EditorsTest, EnterStillMovesOnALockedLine) {
    arrange({"Ann | 3", "|"});
    editPick(1, 3);
    // The lock keeps picks out but not the editor in: it goes from column 3 to column 4 and the
    // line stays empty.
    EXPECT_EQ(enter(Pick), 0);
    EXPECT_EQ(board().editCol, 4);
    EXPECT_EQ(line(1), QStringLiteral("|"));
}

TEST_F(EditorsTest, ReleasingDeleteOnAnEmptyPickEditorRemovesThePickAtOnce) {
    struct Case {
        const char* name;
        const char* typed;
        int key;
        const char* after;
    };
    // Only Delete on an empty editor writes to the line: the 3 becomes "." and the 8 keeps its
    // column. In the other cases the 3 stays, even with a 5 typed, as nothing has been committed.
    const std::vector<Case> cases = {
        {"Delete, empty", "", key::Delete, "Ann | . 8"},
        {"Delete, a new number typed", "5", key::Delete, "Ann | 3 8"},
        {"Backspace, empty", "", key::Back, "Ann | 3 8"},
        {"Left, empty", "", key::Left, "Ann | 3 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange({"Ann | 3 8"});
        editPick(0, 2);
        type(Pick, QString::fromUtf8(c.typed));

        // Just the release is sent. Left moves on key-down, so here it leaves the editor in column
        // 2 too.
        form().onEditorKeyUp(Pick, c.key, 0);

        EXPECT_EQ(line(0), QString::fromUtf8(c.after));
        EXPECT_EQ(board().editCol, 2);
    }

    arrange({"Ann | 3 8"});
    editName(0);
    type(Name, QString());
    form().onEditorKeyUp(Name, key::Delete, 0);
    EXPECT_EQ(line(0), QStringLiteral("Ann | 3 8")) << "the name editor commits only on Enter";
}

TEST_F(EditorsTest, DoubleClickSelectsTheWholeText) {
    arrange({"Ann | 12"});
    editPick(0, 2);
    form().TxtNumx.selStart = 1;
    form().TxtNumx.selLength = 0;
    form().onEditorDblClick(Pick);
    EXPECT_EQ(form().TxtNumx.selStart, 0);
    EXPECT_EQ(form().TxtNumx.selLength, 2);

    editName(0);
    form().TxtPlayerx.selStart = 2;
    form().TxtPlayerx.selLength = 1;
    form().onEditorDblClick(Name);
    EXPECT_EQ(form().TxtPlayerx.selStart, 0);
    // Four characters, because the name's leading space is selected as well.
    EXPECT_EQ(form().TxtPlayerx.selLength, 4);
}

TEST_F(EditorsTest, ARefusedEntryHoldsTheEditorAgainstEveryMove) {
    struct Case {
        const char* name;
        int key; // key-down code, or Return as a character key
        int shift;
    };
    const std::vector<Case> cases = {
        {"Left", key::Left, 0}, // key-down codes, and Enter as a character key
        {"Right", key::Right, 0},       {"Up", key::Up, 0},
        {"Down", key::Down, 0},         {"Ctrl+Up", key::Up, Ctrl},
        {"Ctrl+Down", key::Down, Ctrl}, {"Enter", key::Return, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange({"Ann | 1 2 3", "Bob | 4 5 6", "Cid | 7"});
        document().dirty = false;
        editPick(1, 3);
        type(Pick, QStringLiteral("77"));
        tp.dialogs.messages.clear();
        // One Retry is queued for the one message expected. It sends the user back to the editor
        // with the refused 77 still in it.
        tp.dialogs.answers = {MsgResult::Retry};

        if (c.key == key::Return)
            enter(Pick);
        else
            keyDown(Pick, c.key, c.shift);

        // Exactly one message: a single key must not have the same entry checked and refused
        // twice.
        EXPECT_EQ(messages().size(), 1u);
        EXPECT_TRUE(board().entryRejected);
        EXPECT_EQ(visibleEditor(), Pick);
        EXPECT_EQ(board().editRow, 1);
        EXPECT_EQ(board().editCol, 3);
        EXPECT_EQ(grid().row(), 1);
        EXPECT_EQ(grid().col(), 3);
        EXPECT_EQ(form().FrmTxtNum.rect.top, editorTopFor(1));
        EXPECT_EQ(form().TxtNumx.text, QStringLiteral("77"));
        EXPECT_EQ(form().focus.target, FocusTarget::TxtNumf);
        // Ctrl+Up and Ctrl+Down must not carry the line away either while its entry is refused.
        EXPECT_EQ(names().mid(0, 3), QStringList({"Ann", "Bob", "Cid"}));
        EXPECT_EQ(line(1), QStringLiteral("Bob | 4 5 6"));
        EXPECT_FALSE(document().dirty);
    }
}

} // namespace
} // namespace tbx::test
