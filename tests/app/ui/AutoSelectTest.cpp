/*
 * Tests the automatic selection of numbers, where a button starts and stops a timer and each tick
 * selects one free number at random. The tests call onTimer1Tick() themselves instead of waiting
 * for the timer, and script the draws through tp.random.values, which are used up in order. A
 * completed line, a tick with no free number, the loss of the focus and minimising the window also
 * end a run. A tick works without a started run too, which the test of the drawing range relies
 * on.
 */
#include "support/PlayerGridFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tbx::test {
namespace {

class AutoSelectTest : public PlayerGridTest {
protected:
    // Five picks complete a line in these tests, and automatic positioning lets a completed line
    // move to the top.
    void SetUp() override {
        PlayerGridTest::SetUp();
        board().applyPlayerColumns(5);
        form().options.setAutoPosition(true);
    }

    // A random value that draws `number` while the highest number is H.
    double drawing(int number) { return (number + 0.5) / (board().highestNumber() + 1); }

    // A click on the button, which takes the focus as a button does.
    void clickButton() {
        // The focus has to come first, because a run ends when the focus moves from the button to
        // another control.
        form().setFocus(FocusTarget::CmdAuto);
        form().onCmdAutoClick();
    }
    bool running() { return form().Timer1.enabled; }

    void selectAll() {
        for (int n = 1; n <= board().highestNumber(); ++n)
            select(n);
    }
};

TEST_F(AutoSelectTest, EachTickSelectsOneNumberThatWasFree) {
    arrange({"Ann | 10 1 20 33"});
    clickButton();
    ASSERT_TRUE(running());

    struct Tick {
        std::vector<double> draws;
        QStringList selected;
    };
    // Each entry gives the values to draw and the whole selection afterwards, in the order drawn.
    // In the third tick 10 is taken, 0 stands for 1, which is taken too, 1 comes up again, and
    // only 20 is free.
    const std::vector<Tick> ticks = {
        {{drawing(10)}, {"10"}},
        {{0.0}, {"10", "1"}},                                             // 0 counts as 1
        {{drawing(10), 0.0, drawing(1), drawing(20)}, {"10", "1", "20"}}, // taken: draw again
        {{0.99999}, {"10", "1", "20", "54"}},                             // the top of the range
    };
    int seeds = tp.random.seeds;
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.selected.join(QLatin1Char(' ')).toStdString());
        tp.random.values.assign(t.draws.begin(), t.draws.end());

        form().onTimer1Tick();

        EXPECT_EQ(board().LstNum, t.selected);
        EXPECT_TRUE(tp.random.values.empty()) << "every scripted draw is used";
        // The generator is seeded once per tick, however many draws it takes: the third tick uses
        // four values and still adds one.
        EXPECT_EQ(tp.random.seeds, ++seeds);
        EXPECT_TRUE(running());
    }
    // Each draw is marked exactly as a click marks it.
    EXPECT_EQ(line(0), QStringLiteral("Ann | 10* 1* 20* 33 = 3"));
    EXPECT_EQ(board().lastSelectedText(), QStringLiteral("54"));
    EXPECT_TRUE(document().dirty);
}

TEST_F(AutoSelectTest, TheDrawSpansOneToTheHighestNumber) {
    struct Case {
        int highest;
        double r;
        const char* drawn;
    };
    // For 54, 0.5 * 55 is 27.5 and gives 27. For 25, 0.99999 * 26 stays just below 26 and gives
    // 25, so the highest number can be reached but not passed. 0.01 * 26 is below 1 and counts as
    // 1.
    const std::vector<Case> cases = {
        {54, 0.5, "27"},     {49, 0.5, "25"}, {25, 0.5, "13"},
        {25, 0.99999, "25"}, {25, 0.01, "1"}, {25, 1.5 / 26, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "H " << c.highest << " r " << c.r);
        // A click on a selected number takes it out again, so this empties the selection left by
        // the case before. The loop runs over a copy because the clicks change the list.
        for (const QString& n : QStringList(board().LstNum)) {
            const NumberCell nc = Board::numberCell(n.toInt());
            form().onGridNumMouseDown(MouseButton::Left, 0, nc.row, nc.col, QPoint());
        }
        board().applyHighestNumber(c.highest);
        tp.random.values = {c.r};

        form().onTimer1Tick();

        EXPECT_EQ(board().LstNum, QStringList{QString::fromUtf8(c.drawn)});
    }
}

TEST_F(AutoSelectTest, ACompletedLineStopsTheRunWithTheWinnerPicture) {
    arrange({"Bob | 1", "Cid | 2", "Ann | 3* 8* 12* 20* 41"});
    clickButton();

    // 5 is in no line, so the run goes on. 41 is Ann's fifth pick and ends it, and automatic
    // positioning moves her from the third line to the first while Bob and Cid keep their order.
    tp.random.values = {drawing(5)};
    form().onTimer1Tick();
    EXPECT_TRUE(running());
    EXPECT_EQ(form().autoPicture, AutoPicture::Normal);

    tp.random.values = {drawing(41)};
    form().onTimer1Tick();

    EXPECT_FALSE(running());
    EXPECT_EQ(form().autoPicture, AutoPicture::Winner);
    EXPECT_EQ(line(0), QStringLiteral("Ann | 3* 8* 12* 20* 41* = 5 complete"));
    EXPECT_EQ(names().mid(0, 3), (QStringList{"Ann", "Bob", "Cid"}));
}

TEST_F(AutoSelectTest, WithEveryNumberSelectedTheRunDoesNotStart) {
    board().applyHighestNumber(25);
    selectAll();
    // With an editor showing, the focus would move on to it at the end of the click.
    form().FrmPlayer.visible = false;

    clickButton();

    EXPECT_FALSE(running());
    EXPECT_EQ(form().focus.target, FocusTarget::CmdHide);
    EXPECT_EQ(board().LstNum.size(), 25);

    // The start is refused again, but with the player frame showing the focus ends in the name
    // editor instead of on CmdHide.
    form().FrmPlayer.visible = true;
    clickButton();
    EXPECT_FALSE(running());
    EXPECT_EQ(form().focus.target, FocusTarget::TxtPlayerf);
}

TEST_F(AutoSelectTest, ATickWithEveryNumberSelectedStopsWithoutTogglingOne) {
    board().applyHighestNumber(25);
    for (int n = 1; n <= 24; ++n)
        select(n);
    clickButton();
    ASSERT_TRUE(running());

    // The tick that takes the last free number does not end the run itself; that is left to the
    // next one.
    form().onTimer1Tick(); // draws 25, the last free number
    EXPECT_EQ(board().LstNum.size(), 25);
    EXPECT_TRUE(running());

    // With nothing free, this tick has to stop before it draws, since drawing again could never
    // hit a free number. The list still holding 25 entries shows that none was clicked off.
    form().onTimer1Tick();

    EXPECT_FALSE(running());
    EXPECT_EQ(board().LstNum.size(), 25);
    EXPECT_TRUE(board().isNumberSelected(25));
    EXPECT_EQ(form().focus.target, FocusTarget::CmdHide);
}

TEST_F(AutoSelectTest, ASecondClickStops) {
    clickButton();
    EXPECT_TRUE(running());
    // The focus stays on the button during the run, as losing it would end the run. The stopping
    // click lets it move on to the editor.
    EXPECT_EQ(form().focus.target, FocusTarget::CmdAuto);

    form().onCmdAutoClick();

    EXPECT_FALSE(running());
    EXPECT_EQ(form().focus.target, FocusTarget::TxtPlayerf);
}

TEST_F(AutoSelectTest, TheRunStopsWhenTheButtonLosesTheFocus) {
    const std::vector<std::pair<FocusTarget, int>> elsewhere = {
        {FocusTarget::GridNum, 0},    {FocusTarget::GridData, 0}, {FocusTarget::TxtNumf, 0},
        {FocusTarget::TxtPlayerf, 0}, {FocusTarget::CmdTool, 3},  {FocusTarget::ScrollHgt, 0},
        {FocusTarget::CmdHide, 0},
    };
    for (const auto& [target, index] : elsewhere) {
        SCOPED_TRACE(static_cast<int>(target));
        // The case before has ended its run, so each target needs a new one.
        clickButton();
        ASSERT_TRUE(running());

        form().setFocus(target, index);

        EXPECT_FALSE(running());
    }
}

TEST_F(AutoSelectTest, GettingTheFocusForgetsTheTypedNumberAndClosesTheCalendar) {
    form().setFocus(FocusTarget::GridNum);
    form().onGridNumKeyPress('4');
    form().FrmDate.visible = true;

    form().setFocus(FocusTarget::CmdAuto);

    EXPECT_EQ(board().typedNumber, 0);
    EXPECT_FALSE(form().FrmDate.visible);
}

TEST_F(AutoSelectTest, MinimisingStopsTheRun) {
    clickButton();
    board().typedNumber = 4;

    // The argument says whether the window is minimised. The typed number is dropped only along
    // with a run: the second minimising below finds none to end and leaves the 4 alone.
    form().onResize(true);

    EXPECT_FALSE(running());
    EXPECT_EQ(board().typedNumber, 0);

    // Minimising while nothing runs keeps the typed number.
    form().onResize(false);
    board().typedNumber = 4;
    form().onResize(true);
    EXPECT_EQ(board().typedNumber, 4);
}

TEST_F(AutoSelectTest, ARefusedPendingPickKeepsTheRunFromStarting) {
    arrange({"Ann | 12 5"});
    editPick(0, 3);
    // 77 is above the highest number, so the pending pick is refused when the button is clicked.
    // After the Retry answer the grid is still at the refused cell and the start is given up.
    type(Pick, QStringLiteral("77"));
    tp.dialogs.answers = {MsgResult::Retry};

    form().onCmdAutoClick();

    EXPECT_FALSE(running());
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(grid().row(), 0);
    EXPECT_EQ(grid().col(), 3);
}

TEST_F(AutoSelectTest, TheToolTipSaysWhatAClickWillDo) {
    const QString start = QStringLiteral(" Start Auto Select ");
    const QString stop = QStringLiteral(" Stop Auto Select ");

    // The mouse move handler sets the text from the state of the run, so it is called again after
    // each click before the text is read.
    form().onCmdAutoMouseMove();
    EXPECT_EQ(form().CmdAuto.toolTip, start);

    clickButton();
    form().onCmdAutoMouseMove();
    EXPECT_EQ(form().CmdAuto.toolTip, stop);

    form().onCmdAutoClick();
    form().onCmdAutoMouseMove();
    EXPECT_EQ(form().CmdAuto.toolTip, start);
}

} // namespace
} // namespace tbx::test
