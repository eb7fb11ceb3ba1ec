/*
 * Runs the player grid with a 60-line game in a view of 24 rows and checks how scrolling, clicks,
 * keys and row insertion act on the rows and the open editor. The bars count 24 units a line, so
 * the last page starts at (60 - 24) * 24 = 864. Scrolling rotates the grid rows themselves, which
 * is why names() gives the grid order and namesInGameOrder() must stay the same. An open editor
 * keeps its grid row while the lines move under it. A pending entry that is refused cancels the
 * action that tried to commit it.
 */
#include "support/PlayerGridFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tbx::test {
namespace {

constexpr int Ctrl = shiftstate::Ctrl;
constexpr int kLines = 60;

// A game of 60 lines named L1 to L60, in game order from grid row 0.
class PagingTest : public PlayerGridTest {
protected:
    // The base set-up has to run before anything is arranged. L3 and L4 are then written again
    // with different picks, so a test can tell which of them is under the pick editor. The dirty
    // flag is cleared last so that building the game does not count as a change.
    void SetUp() override {
        PlayerGridTest::SetUp();
        board().applyPlayerColumns(5);
        growTo(kLines);
        QStringList picture;
        for (int i = 1; i <= kLines; ++i)
            picture << QStringLiteral("L%1").arg(i);
        arrange(picture);
        arrange({"L3 | 4 5", "L4 | 6"}, 2);
        document().dirty = false;
    }

    // The names the grid rows hold when the view is scrolled down by k lines.
    static QStringList scrolledBy(int k) {
        // Lines that leave at the top return at the bottom of the grid, hence the remainder. For k
        // = 5, row 0 gives (5 + 0) % 60 + 1 = L6 and row 55 gives 60 % 60 + 1 = L1.
        QStringList out;
        for (int i = 0; i < kLines; ++i)
            out << QStringLiteral("L%1").arg((k + i) % kLines + 1);
        return out;
    }

    // Nothing is refused yet: 77 is only typed, and the refusal comes when the test's next action
    // commits it. The queued Retry answers that one message, so call this again before another
    // refusal.
    void refuseNextEntry(int row, int col) {
        editPick(row, col);
        type(Pick, QStringLiteral("77"));
        tp.dialogs.answers = {MsgResult::Retry};
    }

    // The board, the grid cursor and the visible editor must still agree on one cell, and the
    // rejected 77 must still be there to correct.
    void expectEditorHeldOn(int row, int col) {
        EXPECT_TRUE(board().entryRejected);
        EXPECT_EQ(board().editRow, row);
        EXPECT_EQ(board().editCol, col);
        EXPECT_EQ(grid().row(), row);
        EXPECT_EQ(grid().col(), col);
        EXPECT_EQ(visibleEditor(), Pick);
        EXPECT_EQ(form().FrmTxtNum.rect.top, editorTopFor(row));
        EXPECT_EQ(form().TxtNumx.text, QStringLiteral("77"));
    }
};

// The rows really change order, so a mistake in either direction would leave them shuffled on the
// way back. The distances run from one line over a whole page of 24 to the furthest possible, 36.
TEST_F(PagingTest, ScrollingDownAndBackUpRestoresTheRowOrderExactly) {
    for (int k : {1, 5, 23, 24, 36}) {
        SCOPED_TRACE(k);
        form().onScrollHgtChange(k * 24);
        EXPECT_EQ(names(), scrolledBy(k));
        form().onScrollHgtChange(0);
        EXPECT_EQ(names(), scrolledBy(0));
    }

    // One line at a time, as the arrows of the bar do.
    for (int k = 1; k <= 7; ++k)
        form().onScrollHgtChange(k * 24);
    EXPECT_EQ(names(), scrolledBy(7));
    for (int k = 6; k >= 0; --k)
        form().onScrollHgtChange(k * 24);
    EXPECT_EQ(names(), scrolledBy(0));
    EXPECT_EQ(rowLabels(), numbers(1, 24));
    EXPECT_EQ(board().scrollGuard, (ScrollGuard{false, 0}));
}

TEST_F(PagingTest, AfterFiveLinesTheLabelsReadSixToTwentyNine) {
    form().onScrollHgtChange(5 * 24);

    EXPECT_EQ(rowLabels(), numbers(6, 24));
    EXPECT_EQ(grid().textMatrix(0, 1), QStringLiteral(" L6"));
    EXPECT_EQ(board().scrollGuard, (ScrollGuard{false, 120}));
    EXPECT_EQ(board().ScrollPage.value, 120);
    EXPECT_EQ(namesInGameOrder(), scrolledBy(0));
}

TEST_F(PagingTest, ADraggedThumbScrollsByWholeLinesAndStaysWhereItIsDropped) {
    struct Step {
        int value;
        int bar;   // where the bar is afterwards
        int lines; // lines scrolled
    };
    // 130 and 143 both hold five whole lines of 24, and 144 is the sixth. The bar keeps the uneven
    // value while the guard stores the whole lines, 5 * 24 = 120. Less than one line sends the bar
    // to 0, as with 23 and 10. The steps follow on from each other without going back to the top.
    const std::vector<Step> steps = {
        {130, 130, 5}, {143, 143, 5}, {144, 144, 6},  {863, 863, 35}, {864, 864, 36},
        {47, 47, 1},   {23, 0, 0},    {250, 250, 10}, {10, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        form().onScrollHgtChange(s.value);
        EXPECT_EQ(board().ScrollHgt.value, s.bar);
        EXPECT_EQ(board().ScrollPage.value, s.bar);
        EXPECT_EQ(board().scrollGuard, (ScrollGuard{false, s.lines * 24}));
        EXPECT_EQ(rowLabels(), numbers(s.lines + 1, 24));
        EXPECT_EQ(names(), scrolledBy(s.lines));
    }
}

// 576 is one page of 24 lines. The last page cannot start at L49, since only 36 lines can be
// scrolled, so it starts at L37 and repeats twelve lines.
TEST_F(PagingTest, ThePageBarMovesTheLineBar) {
    form().onScrollPageChange(576);
    EXPECT_EQ(board().ScrollHgt.value, 576);
    EXPECT_EQ(rowLabels(), numbers(25, 24));
    EXPECT_EQ(names(), scrolledBy(24));

    form().onScrollPageChange(864);
    EXPECT_EQ(board().ScrollHgt.value, 864);
    EXPECT_EQ(rowLabels(), numbers(37, 24));
    EXPECT_EQ(names(), scrolledBy(36));
}

// While the guard is busy the handler must leave rows, labels and the other bar alone, and must
// not clear a flag it did not set.
TEST_F(PagingTest, NothingScrollsWhileTheProgramSetsTheBars) {
    board().scrollGuard.busy = true;

    form().onScrollHgtChange(240);

    EXPECT_EQ(names(), scrolledBy(0));
    EXPECT_EQ(rowLabels(), numbers(1, 24));
    EXPECT_TRUE(board().scrollGuard.busy);
    EXPECT_EQ(board().ScrollPage.value, 0);
}

// The editor stays on row 2 while the lines move. That row held L3 and now holds L4, so L4 is
// loaded over the typed text.
TEST_F(PagingTest, ScrollingReloadsTheEditorAndLosesTextNotCommitted) {
    editName(2);
    type(Name, QStringLiteral("Zed"));

    form().onScrollHgtChange(24);

    EXPECT_EQ(visibleEditor(), Name);
    EXPECT_EQ(board().editRow, 2);
    EXPECT_EQ(form().TxtPlayerx.text, QStringLiteral(" L4"));
    EXPECT_EQ(namesInGameOrder(), scrolledBy(0)) << "Zed was not committed";
    EXPECT_FALSE(document().dirty);
    EXPECT_EQ(form().focus.target, FocusTarget::TxtPlayerf);

    // The view is already one line down, which puts L3 on row 1. At 48 the same cell belongs to
    // L4.
    editPick(1, 2); // L3's first pick
    type(Pick, QStringLiteral("9"));
    form().onScrollHgtChange(48);
    EXPECT_EQ(form().TxtNumx.text, QStringLiteral("6")) << "L4's first pick is under the editor";
    EXPECT_EQ(line(0), QStringLiteral("L3 | 4 5"));
    EXPECT_TRUE(messages().empty());
}

// Here the focus, not the new bar value, commits the name. The timer, the date frame and the typed
// number are set beforehand so that the checks can see them reset.
TEST_F(PagingTest, AScrollBarTakingTheFocusCommitsFirstAndHandsTheFocusBack) {
    form().Timer1.enabled = true;
    form().FrmDate.visible = true;
    board().typedNumber = 4;
    editName(2);
    type(Name, QStringLiteral("Zed"));

    form().setFocus(FocusTarget::ScrollHgt);

    EXPECT_EQ(line(2), QStringLiteral("Zed | 4 5"));
    EXPECT_TRUE(document().dirty);
    EXPECT_EQ(form().focus.target, FocusTarget::TxtPlayerf);
    EXPECT_FALSE(form().Timer1.enabled);
    EXPECT_FALSE(form().FrmDate.visible);
    EXPECT_EQ(board().typedNumber, 0);

    form().onScrollHgtChange(48);
    EXPECT_EQ(grid().textMatrix(0, 1), QStringLiteral(" Zed"));
}

TEST_F(PagingTest, AScrollBarTakingTheFocusAfterARefusalGivesItBackToTheEditor) {
    refuseNextEntry(2, 3);

    form().setFocus(FocusTarget::ScrollPage);

    EXPECT_EQ(form().focus.target, FocusTarget::TxtNumf);
    expectEditorHeldOn(2, 3);
    EXPECT_EQ(line(2), QStringLiteral("L3 | 4 5"));
}

// A click in column 0 keeps the kind of editor that was open and only moves it to the row. The
// outline belongs to the current row: another column of row 5 keeps it, row 8 removes it.
TEST_F(PagingTest, ALeftClickInTheCountColumnShowsTheRowOutline) {
    form().onGridDataMouseDown(MouseButton::Left, 0, 5, 0);
    EXPECT_TRUE(form().FrmLine[0].visible);
    EXPECT_EQ(board().editRow, 5);
    EXPECT_EQ(visibleEditor(), Name) << "the name editor follows to the new row";
    EXPECT_EQ(grid().col(), 1);
    EXPECT_EQ(form().FrmPlayer.rect.top, editorTopFor(5));

    form().onGridDataMouseDown(MouseButton::Left, 0, 5, 3);
    EXPECT_TRUE(form().FrmLine[0].visible) << "the same row";
    EXPECT_EQ(visibleEditor(), Pick);

    form().onGridDataMouseDown(MouseButton::Left, 0, 8, 3);
    for (const Frame& f : form().FrmLine)
        EXPECT_FALSE(f.visible);
    EXPECT_EQ(board().editRow, 8);

    form().onGridDataMouseDown(MouseButton::Right, 0, 9, 0);
    EXPECT_FALSE(form().FrmLine[0].visible) << "the right button shows no outline";
}

// The outline is shown again before the label is tried, as the last check would otherwise pass on
// boxes that box 2 had already hidden.
TEST_F(PagingTest, TheOutlineShowsAllFourEdgesAndOnlyItsLeftBoxHidesIt) {
    form().onGridDataMouseDown(MouseButton::Left, 0, 3, 0);
    for (const Frame& f : form().FrmLine)
        EXPECT_TRUE(f.visible);

    for (int i : {0, 1, 3}) {
        form().onFrmLineClick(i);
        EXPECT_TRUE(form().FrmLine[0].visible) << i;
    }
    form().onFrmLineClick(2);
    for (const Frame& f : form().FrmLine)
        EXPECT_FALSE(f.visible);

    form().onGridDataMouseDown(MouseButton::Left, 0, 3, 0);
    form().onLblLineMouseDown();
    EXPECT_FALSE(form().FrmLine[2].visible);
}

TEST_F(PagingTest, ARightClickOnAPickCellMovesThePickEditorOntoIt) {
    ASSERT_EQ(visibleEditor(), Name);

    form().onGridDataMouseDown(MouseButton::Right, 0, 3, 2);

    EXPECT_EQ(grid().row(), 3);
    EXPECT_EQ(grid().col(), 2);
    EXPECT_EQ(board().editRow, 3);
    EXPECT_EQ(board().editCol, 2);
    EXPECT_EQ(visibleEditor(), Pick);
    EXPECT_EQ(form().FrmTxtNum.rect.top, editorTopFor(3));
    EXPECT_EQ(form().FrmTxtNum.rect.left, grid().rect.left + 300 + 1500 - 20);
    EXPECT_EQ(form().TxtNumx.text, QStringLiteral("6"));
}

// The entry is prepared again before each click because the click uses up the queued Retry.
TEST_F(PagingTest, ARefusedEntryCancelsAGridClick) {
    for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
        SCOPED_TRACE(button == MouseButton::Left ? "left" : "right");
        refuseNextEntry(2, 3);
        form().onGridDataMouseDown(button, 0, 7, 4);
        expectEditorHeldOn(2, 3);
    }
    refuseNextEntry(2, 3);
    form().onGridDataMouseDown(MouseButton::Left, 0, 7, 0);
    expectEditorHeldOn(2, 3);
    EXPECT_FALSE(form().FrmLine[0].visible);
}

TEST_F(PagingTest, ARefusedEntryCancelsARowLabelClick) {
    refuseNextEntry(2, 3);
    form().onLblPcClick(9);
    expectEditorHeldOn(2, 3);
    EXPECT_FALSE(form().FrmLine[0].visible);
}

TEST_F(PagingTest, ARowLabelClickMovesTheEditorToItsRowAndShowsTheOutline) {
    editPick(0, 3);
    form().onLblPcClick(6);
    EXPECT_EQ(board().editRow, 6);
    EXPECT_EQ(grid().row(), 6);
    EXPECT_EQ(board().editCol, 3);
    EXPECT_EQ(visibleEditor(), Pick);
    EXPECT_EQ(form().FrmTxtNum.rect.top, editorTopFor(6));
    EXPECT_TRUE(form().FrmLine[0].visible);

    editName(0);
    form().onLblPcClick(11);
    EXPECT_EQ(visibleEditor(), Name);
    EXPECT_EQ(form().FrmPlayer.rect.top, editorTopFor(11));
    EXPECT_EQ(form().TxtPlayerx.text, QStringLiteral(" L12"));
    EXPECT_TRUE(form().FrmLine[0].visible);
}

TEST_F(PagingTest, ARowLabelIsLitWhileItsMenuIsOpenAndBlackAfterwards) {
    // The label is black again by the time the click returns, so its lit colour has to be read
    // while the menu is open. Without a menu the optional stays empty and the comparison fails.
    std::optional<Colour> whileOpen;
    tp.dialogs.whileMenuOpen = [&](const PopupMenu&) { whileOpen = form().LblPc[6].foreColor; };

    form().onLblPcClick(6);

    EXPECT_EQ(whileOpen, Colour{0x00E1FFFF});
    EXPECT_EQ(form().LblPc[6].foreColor, Colour{0x00000000}) << "black, not the text colour";
    EXPECT_EQ(form().LblPc[5].foreColor, board().colours.text) << "the other labels are untouched";
}

TEST_F(PagingTest, TheRowCountToolTipNamesTheRows) {
    form().onLblRowMouseMove();
    EXPECT_EQ(form().LblRow.toolTip, QStringLiteral(" Rows 60 "));
}

// Row 23 is the last visible row but not the last line, so Down scrolls by one and the editor
// stays, now over L25 instead of L24. No line may be appended here.
TEST_F(PagingTest, ArrowKeysAtTheEdgesOfTheViewScrollByOneLine) {
    editName(23);
    keyDown(Name, key::Down);
    EXPECT_EQ(board().ScrollHgt.value, 24);
    EXPECT_EQ(rowLabels(), numbers(2, 24));
    EXPECT_EQ(board().editRow, 23);
    EXPECT_EQ(form().TxtPlayerx.text, QStringLiteral(" L25"));

    editName(0);
    keyDown(Name, key::Up);
    EXPECT_EQ(board().ScrollHgt.value, 0);
    EXPECT_EQ(form().TxtPlayerx.text, QStringLiteral(" L1"));
    EXPECT_EQ(names(), scrolledBy(0));
    EXPECT_EQ(grid().rows(), kLines);
}

// L24 changes places with L25 and the view follows by one line, which leaves L24 on row 23 and L25
// above it.
TEST_F(PagingTest, CtrlDownOnTheBottomVisibleLineScrollsWithTheLine) {
    editPick(23, 2);
    keyDown(Pick, key::Down, Ctrl);

    EXPECT_EQ(board().ScrollHgt.value, 24);
    EXPECT_EQ(board().editRow, 23);
    EXPECT_EQ(grid().textMatrix(22, 1), QStringLiteral(" L25"));
    EXPECT_EQ(grid().textMatrix(23, 1), QStringLiteral(" L24"));
    EXPECT_TRUE(document().dirty);
}

// L5 is just out of view above L6. After the swap the view goes back one line, so L6 is again on
// row 0 and the line it passed appears on row 1.
TEST_F(PagingTest, CtrlUpOnTheTopLineScrollsAndTheLinePassesTheOneAboveIt) {
    form().onScrollHgtChange(5 * 24);
    editPick(0, 2); // L6

    keyDown(Pick, key::Up, Ctrl);

    EXPECT_EQ(board().ScrollHgt.value, 4 * 24);
    EXPECT_EQ(rowLabels(), numbers(5, 24));
    EXPECT_EQ(board().editRow, 0);
    EXPECT_EQ(grid().textMatrix(0, 1), QStringLiteral(" L6"));
    EXPECT_EQ(grid().textMatrix(1, 1), QStringLiteral(" L5"));
    EXPECT_EQ(namesInGameOrder().mid(3, 4), QStringList({"L4", "L6", "L5", "L7"}));
    EXPECT_TRUE(document().dirty);
}

// With 61 lines, 61 - 24 = 37 can be scrolled, so the maximum grows from 864 to 37 * 24 = 888 and
// the bar goes there. The new line takes row 23 and L60 moves up to 22. Going back to the top
// shows that the rotation now counts 61 rows.
TEST_F(PagingTest, DownOnTheLastLineOfTheLastPageAppendsALine) {
    form().onScrollHgtChange(864);
    editName(23); // L60

    keyDown(Name, key::Down);

    EXPECT_EQ(grid().rows(), kLines + 1);
    EXPECT_EQ(board().ScrollHgt.max, 888);
    EXPECT_EQ(board().ScrollHgt.value, 888);
    EXPECT_EQ(board().scrollGuard, (ScrollGuard{false, 888}));
    EXPECT_EQ(rowLabels(), numbers(38, 24));
    EXPECT_EQ(board().editRow, 23);
    EXPECT_EQ(line(23), QStringLiteral("|"));
    EXPECT_EQ(line(22), QStringLiteral("L60 |"));
    QStringList expected = scrolledBy(0);
    expected << QString();
    EXPECT_EQ(namesInGameOrder(), expected);

    form().onScrollHgtChange(0);
    EXPECT_EQ(names(), expected) << "back at the top, grid order is game order";
}

TEST_F(PagingTest, ScrollingToOtherLinesResetsThePerLineSortDirection) {
    Menus& m = form().menus;
    m.MnuMovNum[2].checked = true;
    m.MnuNumx[2].caption = QStringLiteral("&Descending");

    form().onScrollHgtChange(20);
    EXPECT_TRUE(m.MnuMovNum[2].checked) << "still the first line at the top";

    form().onScrollHgtChange(130);
    EXPECT_FALSE(m.MnuMovNum[2].checked);
    EXPECT_EQ(m.MnuNumx[2].caption, QStringLiteral("&Ascending"));
}

// The refusal leaves the entry marked as rejected, but scrolling puts another cell under the
// editor. Enter must then treat that cell as unchanged and move from column 3 to 4, or a second
// message would appear.
TEST_F(PagingTest, EnterMovesOnAgainOnceScrollingReplacedARefusedPick) {
    refuseNextEntry(2, 3);
    // A click on a scroll-bar arrow: the bar's focus commits (refused, Retry), then it scrolls.
    form().setFocus(FocusTarget::ScrollHgt);
    ASSERT_TRUE(board().entryRejected);
    form().onScrollHgtChange(24);
    ASSERT_EQ(form().TxtNumx.text, QString()) << "L4's second pick cell, empty";

    EXPECT_EQ(enter(Pick), 0);

    EXPECT_EQ(board().editRow, 2);
    EXPECT_EQ(board().editCol, 4) << "the unchanged editor moves right";
    EXPECT_EQ(messages().size(), 1u) << "nothing was committed again";
}

TEST_F(PagingTest, TheWheelScrollsByWholeLines) {
    form().onGridDataWheel(3);
    EXPECT_EQ(board().ScrollHgt.value, 72);
    EXPECT_EQ(names(), scrolledBy(3));
    form().onGridDataWheel(-1);
    EXPECT_EQ(names(), scrolledBy(2));
    form().onGridDataWheel(100);
    EXPECT_EQ(board().ScrollHgt.value, 864);
    EXPECT_EQ(names(), scrolledBy(36));

    form().onScrollHgtChange(0);
    refuseNextEntry(2, 3);
    form().onGridDataWheel(2);
    EXPECT_EQ(names(), scrolledBy(0)) << "a refused entry stops the wheel";
}

// Ten lines down, row 3 holds L14, which is position 13 in the game counted from 0. The insertion
// takes place in rotated rows, so the whole game order is compared as well. The editor keeps its
// place over the new empty line and is locked there.
TEST_F(PagingTest, AddRowInsertsAnEmptyLineBeforeTheCurrentLine) {
    form().onScrollHgtChange(240);
    editPick(3, 4); // L14
    const Rect where = form().FrmTxtNum.rect;

    form().gameShape.addRow(AddRowMode::AtCurrentLine);

    EXPECT_EQ(grid().rows(), kLines + 1);
    EXPECT_EQ(board().ScrollHgt.max, 864 + 24);
    EXPECT_EQ(board().ScrollPage.max, 864 + 24);
    EXPECT_EQ(line(3), QStringLiteral("|"));
    EXPECT_EQ(grid().textMatrix(4, 1), QStringLiteral(" L14"));
    EXPECT_EQ(board().editRow, 3);
    EXPECT_EQ(visibleEditor(), Pick);
    EXPECT_EQ(form().FrmTxtNum.rect.top, where.top);
    EXPECT_EQ(form().FrmTxtNum.rect.left, where.left);
    EXPECT_TRUE(form().TxtNumx.locked);
    EXPECT_EQ(form().TxtNumx.text, QString());

    QStringList expected = scrolledBy(0);
    expected.insert(13, QString());
    EXPECT_EQ(namesInGameOrder(), expected);
}

using AddRowTest = PlayerGridTest;

// A file path or a player alone is not enough. The flag and the button are cleared after
// arranging, so that what they show afterwards comes from adding the row.
TEST_F(AddRowTest, OnlyASavedGameWithPlayersIsMarkedChanged) {
    struct Case {
        bool saved;
        bool players;
        bool changed;
    };
    const std::vector<Case> cases = {
        {false, false, false},
        {false, true, false},
        {true, false, false},
        {true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "saved " << c.saved << ", players " << c.players);
        document().path = c.saved ? tp.programFolder() + QStringLiteral("/Pool.tbx") : "";
        arrange({c.players ? "Ann | 3" : "|", "|", "|"});
        document().dirty = false;
        form().CmdTool[16].enabled = false;
        editPick(0, 2);

        form().gameShape.addRow(AddRowMode::AtCurrentLine);

        EXPECT_EQ(document().dirty, c.changed);
        EXPECT_EQ(form().CmdTool[16].enabled, c.changed);
    }
}

// Both modes are tried because each must respect the limit. The editor is still on Bob's pick and
// so stays unlocked.
TEST_F(AddRowTest, NothingIsAddedAt264Rows) {
    growTo(MaxRows);
    arrange({"Ann | 3", "Bob | 4"});
    document().dirty = false;
    editPick(1, 2);
    const QStringList before = names();
    const int maxBefore = board().ScrollHgt.max;

    form().gameShape.addRow(AddRowMode::AtCurrentLine);
    form().gameShape.addRow(AddRowMode::AtEnd);

    EXPECT_EQ(grid().rows(), MaxRows);
    EXPECT_EQ(names(), before);
    EXPECT_EQ(board().ScrollHgt.max, maxBefore);
    EXPECT_FALSE(document().dirty);
    EXPECT_FALSE(form().TxtNumx.locked);
}

} // namespace
} // namespace tbx::test
