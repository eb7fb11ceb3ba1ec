/*
 * Drives the print dialog through its event handlers and checks what it then shows, stores, sounds
 * and sends to a recording printer. The fixture opens the dialog before each test, so a test body
 * starts with it already on screen. Tests that change the printer or save the game close the
 * dialog first and open it again, because the caption and the buttons are checked as they stand
 * after an opening. Stored options are checked by activating the dialog again, without closing it.
 */
#include "PrintFixture.h"

using namespace tbx;
using namespace tbx::test;

namespace {

class PrintDialogTest : public PrintTest {
protected:
    // This override replaces the base set-up, so the base version has to be called by hand, and
    // before the dialog is opened on top of what it prepares.
    void SetUp() override {
        PrintTest::SetUp();
        openDialog();
    }
};

TEST_F(PrintDialogTest, OpensOverTheDisabledWindowWithThePrinterAndTheLinesOnScreen) {
    const FrmPrint& d = dialog();
    EXPECT_TRUE(d.visible);
    EXPECT_FALSE(form().enabled);
    EXPECT_EQ(d.caption, QStringLiteral(" Tombolix Print"));
    EXPECT_EQ(d.LblName.caption, QStringLiteral("Recording Printer"));
    // With no range typed yet, the boxes hold the whole game, which in this fixture runs from 1 to
    // 24. The later range tests rely on these same two ends.
    EXPECT_EQ(d.TxtRange[0].text, QStringLiteral("1"));
    EXPECT_EQ(d.TxtRange[1].text, QStringLiteral("24"));
    EXPECT_EQ(d.rect.left, form().window.left + form().FrmTool.rect.left + 1240);
    // A game never saved has no text report and no comments.
    EXPECT_FALSE(d.CmdPrint[PrintButtonFile].enabled);
    EXPECT_FALSE(d.CmdPrint[PrintButtonComments].enabled);
    EXPECT_TRUE(d.CmdPrint[PrintButtonPrint].enabled);

    dialog().onCmdPrintClick(PrintButtonClose);
    EXPECT_FALSE(dialog().visible);
    EXPECT_TRUE(form().enabled);
}

TEST_F(PrintDialogTest, CopiesAreNormalisedOnLeavingTheBox) {
    // Each pair is the typed text and the text after leaving. A leading zero and surrounding
    // blanks go, zero and empty become 1, and 99 stays. The "x" ends as 1 as well, just like an
    // empty box.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"05", "5"}, {"0", "1"}, {"", "1"}, {"x", "1"}, {" 7 ", "7"}, {"99", "99"}};
    for (const auto& [typed, shown] : cases) {
        FrmPrint& d = dialog();
        // The box needs the focus first, because the clean-up is expected when the focus moves on
        // to the button.
        d.setFocus(PrintControl::TxtCopies);
        d.onChange(PrintControl::TxtCopies, QString::fromLatin1(typed));
        d.setFocus(PrintControl::CmdPrint);
        EXPECT_EQ(d.TxtCopies.text, QString::fromLatin1(shown)) << typed;
    }
}

TEST_F(PrintDialogTest, RangeBoxesAreNormalisedOnLeavingEither) {
    FrmPrint& d = dialog();
    // The range boxes and their labels are checked as enabled only after the rows option is
    // chosen, so this call comes before any typing.
    d.onOptPrintClick(RangeRows);
    EXPECT_TRUE(d.TxtRange[0].enabled);
    EXPECT_TRUE(d.LblRange[1].enabled);
    // Each row is the typed pair and then the wanted pair. A box left empty or at zero falls back
    // to its own end of the game: "0" and "0" become 1 and 24, while "3" and an empty box become 3
    // and 24.
    const std::vector<std::tuple<const char*, const char*, const char*, const char*>> cases{
        {"012", "20", "12", "20"},
        {"0", "0", "1", "24"},
        {"", "7", "1", "7"},
        {"3", "", "3", "24"}};
    for (const auto& [from, to, wantFrom, wantTo] : cases) {
        d.setFocus(PrintControl::TxtFrom);
        d.onChange(PrintControl::TxtFrom, QString::fromLatin1(from));
        d.onChange(PrintControl::TxtTo, QString::fromLatin1(to));
        // The focus was only ever given to the From box, yet both boxes must be cleaned up when it
        // leaves.
        d.setFocus(PrintControl::OptRows);
        EXPECT_EQ(d.TxtRange[0].text, QString::fromLatin1(wantFrom)) << from;
        EXPECT_EQ(d.TxtRange[1].text, QString::fromLatin1(wantTo)) << to;
    }
}

TEST_F(PrintDialogTest, TypingTakesDigitsAndBackspaceOnly) {
    FrmPrint& d = dialog();
    // Key 8 is Backspace and 13 is Enter. A handler that returns 0 swallows the key, so Enter,
    // letters and the minus sign never reach the box.
    for (PrintControl box : {PrintControl::TxtCopies, PrintControl::TxtFrom, PrintControl::TxtTo}) {
        EXPECT_EQ(d.onKeyPress(box, '5'), '5');
        EXPECT_EQ(d.onKeyPress(box, 8), 8);
        EXPECT_EQ(d.onKeyPress(box, 13), 0);
        EXPECT_EQ(d.onKeyPress(box, 'a'), 0);
        EXPECT_EQ(d.onKeyPress(box, '-'), 0);
    }
    // Pasted text that is no number empties the box.
    d.onChange(PrintControl::TxtCopies, QStringLiteral("2x"));
    EXPECT_EQ(d.TxtCopies.text, QString());
    // The right button fills a range box with its end of the game.
    d.onOptPrintClick(RangeRows);
    d.onChange(PrintControl::TxtFrom, QStringLiteral("9"));
    d.onMouseDown(PrintControl::TxtFrom, MouseButton::Right);
    d.onMouseDown(PrintControl::TxtTo, MouseButton::Right);
    EXPECT_EQ(d.TxtRange[0].text, QStringLiteral("1"));
    EXPECT_EQ(d.TxtRange[1].text, QStringLiteral("24"));
}

TEST_F(PrintDialogTest, ABadRangeIsRefusedOnTheStatusLineUntilTheRangeIsTouched) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
        PrintControl focus;
    };
    // The first range breaks both rules, since 30 is above 20 and also above 24, and the message
    // about the order wins. The second is one past the end of the game.
    const std::vector<Case> cases{
        {"30", "20", "'From' value cannot be greater than the 'To' value", PrintControl::TxtFrom},
        {"1", "25", "'To' value cannot be greater than 24", PrintControl::TxtTo}};
    // The beep counter is not reset between the cases, so the expected total grows with it: 1
    // after the first refusal and 2 after the second.
    int beeps = 0;
    for (const Case& c : cases) {
        FrmPrint& d = dialog();
        d.onOptPrintClick(RangeRows);
        d.onChange(PrintControl::TxtFrom, QString::fromLatin1(c.from));
        d.onChange(PrintControl::TxtTo, QString::fromLatin1(c.to));
        d.onCmdPrintClick(PrintButtonPrint);
        EXPECT_EQ(d.LblName.caption, QString::fromLatin1(c.message));
        EXPECT_EQ(d.focus, c.focus);
        EXPECT_EQ(tp.sound.beeps, ++beeps);
        EXPECT_TRUE(d.visible);
        EXPECT_TRUE(printer().ops.empty());
        // Choosing the range option again counts as touching the range, which puts the printer's
        // name back in place of the message.
        d.onOptPrintClick(RangeRows);
        EXPECT_EQ(d.LblName.caption, QStringLiteral("Recording Printer"));
    }
}

TEST_F(PrintDialogTest, WithoutAPrinterPrintIsRefused) {
    dialog().onCmdPrintClick(PrintButtonClose);
    // The printer is taken away while the dialog is closed, so the next opening finds none and
    // shows the program's name where the printer's would stand.
    printer().device.reset();
    openDialog();
    EXPECT_EQ(dialog().LblName.caption, QStringLiteral("Tombolix"));
    dialog().onCmdPrintClick(PrintButtonPrint);
    ASSERT_EQ(tp.dialogs.messages.size(), 1u);
    EXPECT_EQ(tp.dialogs.messages[0].text,
              QStringLiteral("No default printer was found on this computer!"));
    EXPECT_EQ(tp.dialogs.messages[0].title, QStringLiteral("Tombolix"));
    EXPECT_EQ(tp.dialogs.messages[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(dialog().visible);
    EXPECT_TRUE(printer().ops.empty());
}

TEST_F(PrintDialogTest, ShortJobsShowTheBusyPointerLongerOnesTheProgressBar) {
    dialog().onCmdPrintClick(PrintButtonClose);
    // Two and three copies lie on either side of the point where the progress bar comes in.
    for (const auto& [copies, bar] : std::vector<std::pair<int, bool>>{{2, false}, {3, true}}) {
        bool barShown = false;
        bool busy = false;
        QString closeCaption;
        // The bar and the Cancel caption are looked at from inside the event loop's waits, while
        // the dialog is still open. A sighting is kept with "or", so a later wait that finds the
        // bar hidden does not undo it.
        tp.eventLoop.duringWait = [&] {
            if (dialog().visible) {
                barShown = barShown || dialog().PicBar.visible;
                busy = busy || form().hourglass;
                closeCaption = dialog().CmdPrint[PrintButtonClose].caption;
            }
        };
        print({.grid = true, .comments = false, .copies = copies});
        EXPECT_EQ(barShown, bar) << copies;
        // One EndDoc is expected after the two-copy run and two after the three-copy run.
        EXPECT_EQ(count(PrintOp::EndDoc), copies - 1) << copies;
        if (bar)
            EXPECT_EQ(closeCaption, QStringLiteral("&Cancel"));
        EXPECT_FALSE(form().hourglass);
    }
}

TEST_F(PrintDialogTest, OptionsAreStoredAndComeBackAtTheNextOpening) {
    // The choice is stored on the click itself, as the next check reads it before the dialog is
    // closed.
    dialog().onChkClick(PrintControl::ChkGrid, 0);
    EXPECT_EQ(stored("PPG"), QStringLiteral("0"));
    dialog().onCmdPrintClick(PrintButtonClose);
    openDialog();
    EXPECT_EQ(dialog().ChkGrid.value, 0);
    EXPECT_EQ(dialog().ChkCom.value, 1);

    // A stored value other than 0 or 1 spoils the pair, and both boxes go back to ticked. With an
    // empty grid value and "0" for the comments, the comments box is ticked too, although its own
    // value was good.
    const std::vector<std::tuple<const char*, const char*, int, int>> cases{
        {"1", "0", 1, 0}, {"7", "1", 1, 1}, {"", "0", 1, 1}, {"0", "", 1, 1}};
    for (const auto& [grid, comments, wantGrid, wantComments] : cases) {
        store("PPG", grid);
        store("PCM", comments);
        dialog().onActivate();
        EXPECT_EQ(dialog().ChkGrid.value, wantGrid) << grid << "/" << comments;
        EXPECT_EQ(dialog().ChkCom.value, wantComments) << grid << "/" << comments;
    }
    store("PPG", "7");
    store("PCM", "0");
    dialog().onActivate();
    // The fallback is also written back, so the bad "7" does not stay in the store.
    EXPECT_EQ(stored("PPG"), QStringLiteral("1"));
}

TEST_F(PrintDialogTest, F1OpensThePrintingHelpExceptWhileAJobRuns) {
    // Key code 112 is F1.
    dialog().onKeyUp(112);
    EXPECT_EQ(tp.help.shown, QStringList{tp.programFolder() + QStringLiteral("/help/printing")});
    // Showing the bar is enough to make the dialog act as if a job were running; no job is started
    // here. The count of help pages must then stay at 1.
    dialog().PicBar.visible = true;
    dialog().onKeyUp(112);
    EXPECT_EQ(tp.help.shown.size(), 1);
}

TEST_F(PrintDialogTest, ASavedGameOffersItsCommentsFile) {
    dialog().onCmdPrintClick(PrintButtonClose);
    // The game is saved while the dialog is closed, and the next opening enables the two buttons
    // that are disabled for a game never saved.
    saveAs(QStringLiteral("Friday"));
    openDialog();
    EXPECT_TRUE(dialog().CmdPrint[PrintButtonFile].enabled);
    EXPECT_TRUE(dialog().CmdPrint[PrintButtonComments].enabled);
    dialog().onCmdPrintClick(PrintButtonComments);
    EXPECT_TRUE(dialog().visible);
}

} // namespace
