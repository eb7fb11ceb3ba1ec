/*
 * Drives the print dialog through its handlers, with a recording printer and other test doubles,
 * and compares captions, enabled states, focus, stored options and written files. One fixture
 * opens the dialog for printing a game that has no file; the other starts from a saved game and
 * mostly enters by the Spreadsheet command. The state of a running job is gone once the handler
 * returns, so several tests hang a function on the event loop's wait hook and note there what the
 * dialog shows.
 */
#include "PrintFixture.h"

#include "app/print/SpreadsheetExport.h"

#include <QFileInfo>

using namespace tbx;
using namespace tbx::test;

namespace {

// The dialog is already open when a test body starts, so a test that needs another printer or a
// saved game closes it, makes the change and opens it again.
class PrintDialogTest : public PrintTest {
protected:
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
    EXPECT_EQ(d.TxtRange[0].text, QStringLiteral("1"));
    EXPECT_EQ(d.TxtRange[1].text, QStringLiteral("24"));
    // The tool frame's left edge is measured inside the window, so both are added to get the
    // dialog's place on the screen. The spreadsheet mode uses another offset from the same edge.
    EXPECT_EQ(d.rect.left, form().window.left + form().FrmTool.rect.left + 1240);
    // A game never saved has no text report and no comments.
    EXPECT_FALSE(d.CmdPrint[PrintButtonFile].enabled);
    EXPECT_FALSE(d.CmdPrint[PrintButtonComments].enabled);
    EXPECT_TRUE(d.CmdPrint[PrintButtonPrint].enabled);

    dialog().onCmdPrintClick(PrintButtonClose);
    EXPECT_FALSE(dialog().visible);
    EXPECT_TRUE(form().enabled);
}

// The box is corrected when the focus leaves it, so a case moves the focus in, types, and moves it
// out. '05' loses its zero and ' 7 ' its blanks, while zero, nothing and a text that is no number
// all end as 1, the fewest copies that can be printed.
TEST_F(PrintDialogTest, CopiesAreNormalisedOnLeavingTheBox) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"05", "5"}, {"0", "1"}, {"", "1"}, {"x", "1"}, {" 7 ", "7"}, {"99", "99"}};
    for (const auto& [typed, shown] : cases) {
        FrmPrint& d = dialog();
        d.setFocus(PrintControl::TxtCopies);
        d.onChange(PrintControl::TxtCopies, QString::fromLatin1(typed));
        d.setFocus(PrintControl::CmdPrint);
        EXPECT_EQ(d.TxtCopies.text, QString::fromLatin1(shown)) << typed;
    }
}

TEST_F(PrintDialogTest, RangeBoxesAreNormalisedOnLeavingEither) {
    FrmPrint& d = dialog();
    d.onOptPrintClick(RangeRows);
    EXPECT_TRUE(d.TxtRange[0].enabled);
    EXPECT_TRUE(d.LblRange[1].enabled);
    const std::vector<std::tuple<const char*, const char*, const char*, const char*>> cases{
        {"012", "20", "12", "20"},
        {"0", "0", "1", "24"},
        {"", "7", "1", "7"},
        {"3", "", "3", "24"}};
    // Both boxes are filled while the focus is on the first, so a single loss of focus has to
    // correct the two of them. An end that is empty or zero falls back to its own end of the game:
    // '0' and '0' give 1 to 24, and '3' with nothing gives 3 to 24.
    for (const auto& [from, to, wantFrom, wantTo] : cases) {
        d.setFocus(PrintControl::TxtFrom);
        d.onChange(PrintControl::TxtFrom, QString::fromLatin1(from));
        d.onChange(PrintControl::TxtTo, QString::fromLatin1(to));
        d.setFocus(PrintControl::OptRows);
        EXPECT_EQ(d.TxtRange[0].text, QString::fromLatin1(wantFrom)) << from;
        EXPECT_EQ(d.TxtRange[1].text, QString::fromLatin1(wantTo)) << to;
    }
}

TEST_F(PrintDialogTest, TypingTakesDigitsAndBackspaceOnly) {
    FrmPrint& d = dialog();
    // onKeyPress answers with the key the box is to take, and 0 swallows it. Backspace (8) passes
    // like a digit, while Enter (13), letters and the minus sign are dropped.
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
    // A 9 is put in first, so that the right click has a value to replace and the 1 can't be one
    // left from the opening.
    d.onChange(PrintControl::TxtFrom, QStringLiteral("9"));
    d.onMouseDown(PrintControl::TxtFrom, MouseButton::Right);
    d.onMouseDown(PrintControl::TxtTo, MouseButton::Right);
    EXPECT_EQ(d.TxtRange[0].text, QStringLiteral("1"));
    EXPECT_EQ(d.TxtRange[1].text, QStringLiteral("24"));
}

// A refused range starts no job: the message takes the place of the printer's name, the focus goes
// to the box at fault, and the dialog beeps once and stays open. Choosing a range option again
// brings the name back.
TEST_F(PrintDialogTest, ABadRangeIsRefusedOnTheStatusLineUntilTheRangeIsTouched) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
        PrintControl focus;
    };
    // 30 to 20 is in the wrong order though both ends differ in kind from the second case, where 1
    // to 25 is in order and only passes the last line, by one.
    const std::vector<Case> cases{
        {"30", "20", "'From' value cannot be greater than the 'To' value", PrintControl::TxtFrom},
        {"1", "25", "'To' value cannot be greater than 24", PrintControl::TxtTo}};
    // The sound double keeps its count between the cases, so the expected number grows by one with
    // each refusal.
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
        d.onOptPrintClick(RangeRows);
        EXPECT_EQ(d.LblName.caption, QStringLiteral("Recording Printer"));
    }
}

// The printer is taken away between two openings, so the dialog starts without one. The status
// line then shows the program's title in place of a printer name, and Print answers with a
// warning, sends nothing and leaves the dialog open.
TEST_F(PrintDialogTest, WithoutAPrinterPrintIsRefused) {
    dialog().onCmdPrintClick(PrintButtonClose);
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
    // The two jobs lie on either side of the limit: two copies still run without the bar, three
    // bring it up.
    for (const auto& [copies, bar] : std::vector<std::pair<int, bool>>{{2, false}, {3, true}}) {
        bool barShown = false;
        bool busy = false;
        QString closeCaption;
        // Read at the waits because the bar and the Cancel caption belong to the running job.
        // barShown stays true once the bar has been seen, while closeCaption holds what the last
        // wait with the dialog on screen found.
        tp.eventLoop.duringWait = [&] {
            if (dialog().visible) {
                barShown = barShown || dialog().PicBar.visible;
                busy = busy || form().hourglass;
                closeCaption = dialog().CmdPrint[PrintButtonClose].caption;
            }
        };
        print({.grid = true, .comments = false, .copies = copies});
        EXPECT_EQ(barShown, bar) << copies;
        // The expected count also equals the number of jobs run so far: 1 after the job of two
        // copies, 2 after the job of three.
        EXPECT_EQ(count(PrintOp::EndDoc), copies - 1) << copies;
        if (bar) {
            EXPECT_EQ(closeCaption, QStringLiteral("&Cancel"));
        }
        EXPECT_FALSE(form().hourglass);
    }
}

TEST_F(PrintDialogTest, OptionsAreStoredAndComeBackAtTheNextOpening) {
    dialog().onChkClick(PrintControl::ChkGrid, 0);
    EXPECT_EQ(stored("PPG"), QStringLiteral("0"));
    dialog().onCmdPrintClick(PrintButtonClose);
    openDialog();
    EXPECT_EQ(dialog().ChkGrid.value, 0);
    EXPECT_EQ(dialog().ChkCom.value, 1);

    // In these cases only a stored '0' switches an option off; '1', '7' and an empty value all
    // come back as on. The two options are read apart from each other, so one may be off while the
    // other is on.
    const std::vector<std::tuple<const char*, const char*, int, int>> cases{
        {"1", "0", 1, 0}, {"7", "1", 1, 1}, {"", "0", 1, 1}, {"0", "", 1, 1}};
    for (const auto& [grid, comments, wantGrid, wantComments] : cases) {
        store("PPG", grid);
        store("PCM", comments);
        // onActivate reads the stored options again, which lets a case change them without closing
        // the dialog.
        dialog().onActivate();
        EXPECT_EQ(dialog().ChkGrid.value, wantGrid) << grid << "/" << comments;
        EXPECT_EQ(dialog().ChkCom.value, wantComments) << grid << "/" << comments;
    }
    store("PPG", "7");
    store("PCM", "0");
    // Reading also tidies the store: the 7 counts as on and is written back as 1.
    dialog().onActivate();
    EXPECT_EQ(stored("PPG"), QStringLiteral("1"));
}

TEST_F(PrintDialogTest, F1OpensThePrintingHelpExceptWhileAJobRuns) {
    dialog().onKeyUp(112);
    EXPECT_EQ(tp.help.shown, QStringList{tp.programFolder() + QStringLiteral("/help/printing")});
    // A visible progress bar is what marks a running job for the help key, so showing it takes the
    // place of a real job. The second F1 adds no page and the count stays at 1.
    dialog().PicBar.visible = true;
    dialog().onKeyUp(112);
    EXPECT_EQ(tp.help.shown.size(), 1);
}

// The report and comments buttons, disabled for a game with no file, are enabled when the dialog
// opens after a save. Opening the comments does not close the dialog, unlike printing to a file.
TEST_F(PrintDialogTest, ASavedGameOffersItsCommentsFile) {
    dialog().onCmdPrintClick(PrintButtonClose);
    saveAs(QStringLiteral("Friday"));
    openDialog();
    EXPECT_TRUE(dialog().CmdPrint[PrintButtonFile].enabled);
    EXPECT_TRUE(dialog().CmdPrint[PrintButtonComments].enabled);
    dialog().onCmdPrintClick(PrintButtonComments);
    EXPECT_TRUE(dialog().visible);
}

// A saved game "Pool" with three players and the dialog opened by Spreadsheet... .
class SpreadsheetDialogTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        players(3);
        saveAs(QStringLiteral("Pool"));
    }
    // The workbook and the report go into a folder that has the game's name and stands beside the
    // game's file.
    QString folder() const { return tp.programFolder() + QStringLiteral("/Pool"); }
    QString workbook() const { return folder() + QStringLiteral("/Pool.xlsx"); }
    QString report() const { return folder() + QStringLiteral("/Pool Report.txt"); }
    void openSpreadsheet() { form().onMenuClick(QStringLiteral("MnuFiles"), FilesSpreadsheet); }

    // What the dialog showed at its waits while a job ran.
    struct Seen {
        QStringList texts; // the bar's text when shown, else the status line
        // bar starts false and turns true at the first wait that shows the bar. The two below
        // start true and fall at the first wait that breaks them, so they speak for the whole job;
        // with no wait at all they would stay true, and the texts are what prove that there were
        // waits.
        bool bar = false;
        bool locked = true;
        bool closeRefused = true;
    };
    // Presses Create and returns what the waits showed, once the handler is back. The optional
    // function runs last at each wait, after the state is noted, so what it does, such as
    // cancelling, can show up only at a later wait.
    Seen create(const std::function<void(FrmPrint&)>& duringWait = {}) {
        Seen seen;
        tp.eventLoop.duringWait = [&] {
            FrmPrint& d = dialog();
            const QString text = d.PicBar.visible ? d.PicBar.text : d.LblName.caption;
            // A text is added only when it differs from the one before, so several waits in the
            // same phase count once and the list reads as the order of the phases.
            if (seen.texts.isEmpty() || seen.texts.back() != text)
                seen.texts << text;
            seen.bar = seen.bar || d.PicBar.visible;
            seen.locked = seen.locked && !d.CmdSpread[SpreadButtonCreate].enabled &&
                          !d.CmdSpread[SpreadButtonView].enabled &&
                          d.CmdPrint[PrintButtonClose].caption == QStringLiteral("&Cancel") &&
                          d.TxtRange[0].locked && !d.ChkGrid.enabled;
            // Asks to close from inside the running job, where a false answer is the refusal.
            seen.closeRefused = seen.closeRefused && !d.onQueryUnload();
            if (duringWait)
                duringWait(d);
        };
        dialog().onCmdSpreadClick(SpreadButtonCreate);
        // The hook refers to this method's own variables, so it has to be gone before the method
        // returns; a later wait would otherwise write to objects that no longer exist.
        tp.eventLoop.duringWait = {};
        return seen;
    }
};

TEST_F(SpreadsheetDialogTest, SpreadsheetOpensTheDialogInItsModeForASavedGameOnly) {
    struct Case {
        bool saved;
        bool workbookThere;
    };
    for (const Case& c : std::vector<Case>{{false, false}, {true, false}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << c.saved << c.workbookThere);
        // Whether the document has a path is what makes the game count as saved here, so the case
        // sets or empties it instead of saving.
        document().path = c.saved ? tp.programFolder() + QStringLiteral("/Pool.tbx") : QString();
        QFile::remove(workbook());
        if (c.workbookThere) {
            QDir().mkpath(folder());
            QFile file(workbook());
            // Opening for writing creates an empty file, which is enough: View is enabled because
            // the workbook exists, whatever it holds.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        openSpreadsheet();
        const FrmPrint& d = dialog();
        ASSERT_EQ(d.visible, c.saved);
        if (!c.saved) {
            EXPECT_TRUE(form().enabled);
            continue;
        }
        EXPECT_FALSE(form().enabled);
        EXPECT_EQ(d.mode(), PrintDialogMode::Spreadsheet);
        EXPECT_EQ(d.caption, QStringLiteral(" Tombolix Spreadsheet"));
        EXPECT_EQ(d.frameCaption, QStringLiteral(" Range "));
        EXPECT_EQ(d.LblName.caption, sheet::writerName());
        // The resting status is the text the status line goes back to after a message or a job;
        // here it names the writer of the workbook, where the print mode names the printer.
        EXPECT_EQ(d.restingStatus(), sheet::writerName());
        EXPECT_EQ(stored("MSE"), QStringLiteral("2"));
        EXPECT_TRUE(d.frmSpreadVisible);
        EXPECT_EQ(d.CmdSpread[SpreadButtonView].enabled, c.workbookThere);
        EXPECT_EQ(d.frmSpreadCaption.isEmpty(), c.workbookThere);
        EXPECT_FALSE(d.LblPrint.visible);
        EXPECT_FALSE(d.copiesVisible);
        EXPECT_FALSE(d.CmdPrint[PrintButtonFile].enabled);
        EXPECT_TRUE(d.CmdPrint[PrintButtonComments].enabled);
        EXPECT_EQ(d.focus, PrintControl::CmdCreate);
        EXPECT_EQ(d.rect.left, form().window.left + form().FrmTool.rect.left + 1600);
        // Only three players were entered, yet the range ends at 24: it counts the lines of the
        // grid, not the filled ones.
        EXPECT_EQ(d.TxtRange[1].text, QStringLiteral("24"));
        dialog().onCmdPrintClick(PrintButtonClose);
        EXPECT_FALSE(d.visible);
        EXPECT_TRUE(form().enabled);
    }
}

// More than one line shows the bar with the phases and the percentages; a single
// line puts the texts on the status line. Either way the workbook is written and
// the dialog comes back idle with View enabled.
TEST_F(SpreadsheetDialogTest, CreateWritesTheWorkbookWithProgressAndComesBackIdle) {
    struct Case {
        int from; // 0: All
        int to;
        bool bar;
        QStringList head; // the first texts shown
        QStringList tail; // the last texts shown
    };
    const QString writer = sheet::writerName();
    // All walks the grid's 24 lines, one twenty-fourth of the bar each.
    const std::vector<Case> cases{
        {0,
         0,
         true,
         {"Preparing Spreadsheet...", "0%", "4%", "8%"},
         {"100%", "Saving Spreadsheet..."}},
        {3,
         3,
         false,
         {"Preparing Spreadsheet...", "Building Spreadsheet..."},
         {"Saving Spreadsheet..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // Without this the second case would find the workbook of the first, and the size check
        // below would prove nothing.
        QFile::remove(workbook());
        openSpreadsheet();
        FrmPrint& d = dialog();
        if (c.from > 0) {
            d.onOptPrintClick(RangeRows);
            d.onChange(PrintControl::TxtFrom, QString::number(c.from));
            d.onChange(PrintControl::TxtTo, QString::number(c.to));
        }
        const Seen seen = create();
        // Only the two ends of the list are compared, which leaves out the percentages between
        // them. One line done of 24 is 4.17 percent, shown as 4%, and two are 8.33, shown as 8%.
        EXPECT_EQ(seen.texts.mid(0, c.head.size()), c.head) << seen.texts.join(u'|').toStdString();
        EXPECT_EQ(seen.texts.mid(seen.texts.size() - c.tail.size()), c.tail)
            << seen.texts.join(u'|').toStdString();
        EXPECT_EQ(seen.bar, c.bar);
        EXPECT_TRUE(seen.locked);
        EXPECT_TRUE(seen.closeRefused);
        EXPECT_TRUE(tp.dialogs.messages.empty());
        EXPECT_TRUE(QFileInfo(workbook()).size() > 0);

        EXPECT_TRUE(d.visible);
        EXPECT_FALSE(d.PicBar.visible);
        EXPECT_EQ(d.LblName.caption, writer);
        EXPECT_TRUE(d.frmSpreadCaption.isEmpty());
        EXPECT_TRUE(d.CmdSpread[SpreadButtonView].enabled);
        EXPECT_TRUE(d.CmdSpread[SpreadButtonCreate].enabled);
        // After a finished export the focus goes to View, as there is now something to open; after
        // a cancelled one it goes to Close.
        EXPECT_EQ(d.focus, PrintControl::CmdView);
        EXPECT_EQ(d.CmdPrint[PrintButtonClose].caption, QStringLiteral("&Close"));
        EXPECT_EQ(d.CmdPrint[PrintButtonFile].caption, QStringLiteral("Print to Fi&le"));
        EXPECT_FALSE(d.TxtRange[0].locked);
        EXPECT_TRUE(d.ChkGrid.enabled && d.OptPrint[RangeAll].enabled);
        EXPECT_FALSE(d.cancelRequested);
        EXPECT_FALSE(form().hourglass);

        // View opens what Create wrote.
        tp.shell.opened.clear();
        d.onCmdSpreadClick(SpreadButtonView);
        EXPECT_EQ(tp.shell.opened, QStringList{workbook()});
        EXPECT_TRUE(d.visible);
        d.onCmdPrintClick(PrintButtonClose);
        EXPECT_FALSE(d.visible);
        EXPECT_TRUE(form().enabled);
    }
}

// Cancel is heard at the export's next check, with the bar or without it; nothing is
// saved and nothing is said.
TEST_F(SpreadsheetDialogTest, CancelStopsTheExportWithNothingSaved) {
    // 0 leaves the range at all lines, which brings up the bar; 3 exports that one line, which
    // does without it.
    for (int from : {0, 3}) {
        SCOPED_TRACE(from);
        openSpreadsheet();
        FrmPrint& d = dialog();
        if (from > 0) {
            d.onOptPrintClick(RangeRows);
            d.onChange(PrintControl::TxtFrom, QStringLiteral("3"));
            d.onChange(PrintControl::TxtTo, QStringLiteral("3"));
        }
        int waits = 0;
        // While a job runs the Close button is Cancel, so the click that would close an idle
        // dialog only asks the export to stop. It comes at the second wait, when the export is
        // already under way.
        create([&](FrmPrint& running) {
            if (++waits == 2)
                running.onCmdPrintClick(PrintButtonClose);
        });
        EXPECT_FALSE(QFileInfo::exists(workbook()));
        EXPECT_TRUE(tp.dialogs.messages.empty());
        EXPECT_TRUE(d.visible);
        EXPECT_FALSE(d.cancelRequested);
        // No workbook was written, so there is nothing to view and the frame keeps the caption it
        // has in that state.
        EXPECT_FALSE(d.CmdSpread[SpreadButtonView].enabled);
        EXPECT_EQ(d.frmSpreadCaption, QStringLiteral("Zelmorin"));
        EXPECT_EQ(d.focus, PrintControl::CmdClose);
        EXPECT_EQ(d.LblName.caption, sheet::writerName());
        d.onCmdPrintClick(PrintButtonClose);
        EXPECT_FALSE(d.visible);
    }
}

TEST_F(SpreadsheetDialogTest, ABadRangeOrAnOpenWorkbookStopsCreate) {
    openSpreadsheet();
    FrmPrint& d = dialog();
    d.onOptPrintClick(RangeRows);
    d.onChange(PrintControl::TxtFrom, QStringLiteral("9"));
    d.onChange(PrintControl::TxtTo, QStringLiteral("4"));
    d.onCmdSpreadClick(SpreadButtonCreate);
    EXPECT_EQ(d.LblName.caption,
              QStringLiteral("'From' value cannot be greater than the 'To' value"));
    EXPECT_EQ(tp.sound.beeps, 1);
    EXPECT_FALSE(QFileInfo::exists(workbook()));
    // Choosing a range option clears the refusal from the status line, and All makes the bad
    // values in the boxes irrelevant to the exports below.
    d.onOptPrintClick(RangeAll);
    EXPECT_EQ(d.LblName.caption, sheet::writerName());

    // A spreadsheet program holds the workbook written before: it is left as it was.
    create();
    ASSERT_TRUE(QFileInfo::exists(workbook()));
    // Noted before the second Create, so that an equal time afterwards shows the workbook was not
    // written again.
    const QDateTime written = QFileInfo(workbook()).lastModified();
    // The presence of this file is what marks the workbook as open elsewhere. It can be empty and
    // is closed again before Create runs, so neither its content nor a handle on it matters.
    QFile lock(workbookLockFile(workbook()));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    create();
    ASSERT_EQ(tp.dialogs.messages.size(), 1u);
    EXPECT_TRUE(tp.dialogs.messages[0].text.endsWith(
        QStringLiteral("This WorkBook must be closed before creating a spreadsheet.")))
        << tp.dialogs.messages[0].text.toStdString();
    EXPECT_EQ(QFileInfo(workbook()).lastModified(), written);
    // The refusal leaves the dialog idle, so the user can close the workbook and press Create
    // again.
    EXPECT_TRUE(d.CmdSpread[SpreadButtonView].enabled);
    EXPECT_TRUE(d.CmdSpread[SpreadButtonCreate].enabled);
    EXPECT_FALSE(d.PicBar.visible);
    EXPECT_EQ(d.LblName.caption, sheet::writerName());
}

// Print to File writes the report of the lines asked for, opens it and closes the
// dialog; a bad range keeps the dialog open with nothing written.
TEST_F(SpreadsheetDialogTest, PrintToFileWritesTheReportAndCloses) {
    openDialog();
    FrmPrint& d = dialog();
    ASSERT_TRUE(d.CmdPrint[PrintButtonFile].enabled);
    d.onOptPrintClick(RangeRows);
    d.onChange(PrintControl::TxtFrom, QStringLiteral("2"));
    d.onChange(PrintControl::TxtTo, QStringLiteral("30"));
    d.onCmdPrintClick(PrintButtonFile);
    EXPECT_EQ(d.LblName.caption, QStringLiteral("'To' value cannot be greater than 24"));
    EXPECT_TRUE(d.visible);
    EXPECT_FALSE(QFileInfo::exists(report()));

    d.onChange(PrintControl::TxtTo, QStringLiteral("3"));
    bool disabledWhileWriting = false;
    // While the report is written the dialog is disabled but still on screen. Visibility is tested
    // too, so that a dialog already closed does not count as one disabled for writing.
    tp.eventLoop.duringWait = [&] {
        disabledWhileWriting = disabledWhileWriting || (d.visible && !d.enabled);
    };
    d.onChange(PrintControl::TxtTo, QStringLiteral("3"));
    d.onCmdPrintClick(PrintButtonFile);
    tp.eventLoop.duringWait = {};
    EXPECT_TRUE(disabledWhileWriting);
    EXPECT_FALSE(d.visible);
    EXPECT_TRUE(form().enabled);
    EXPECT_TRUE(tp.dialogs.messages.empty());
    EXPECT_EQ(tp.shell.opened, QStringList{report()});
    QFile file(report());
    // Opened without text mode, so the line ends stay as the two characters the searches below
    // look for.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The number is searched for together with the line break before it, so it can match only at
    // the start of a line. For 2 to 3 both of those lines must be there, and their neighbours 1
    // and 4 must not, which checks the two ends of the range.
    EXPECT_FALSE(text.contains(QStringLiteral("\r\n  1.-")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n  2.-(0)P2 ")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n  3.-(0)P3 ")));
    EXPECT_FALSE(text.contains(QStringLiteral("\r\n  4.-")));
}

} // namespace
