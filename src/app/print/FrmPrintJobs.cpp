// The print dialog's jobs: locking the dialog while one runs, printing, the text
// report, creating and viewing the spreadsheet, and unlocking afterwards.
#include "FrmPrint.h"
#include "FrmPrintTexts.h"

#include "app/FrmTombolix.h"
#include "app/document/FileCommands.h"
#include "app/print/PrintToFile.h"
#include "app/print/SpreadsheetExport.h"
#include "game/TextValue.h"
#include "output/ReportPrinter.h"
#include "platform/AppError.h"
#include "platform/EventLoop.h"
#include "platform/FileSystem.h"
#include "platform/PrinterSurface.h"
#include "platform/Sound.h"

#include <cmath>

namespace tbx {

using namespace print_texts;

namespace {

// The print dialog's progress bar, page by page; a moment for the window to take
// a click on Cancel at each page.
class DialogPageProgress final : public PageProgress {
public:
    DialogPageProgress(FrmPrint& dialog, const Platform& platform)
        : d(dialog), m_platform(platform) {}

    void pagePrinting(int step, int total) override {
        ProgressPicture& bar = d.PicBar;
        // A hidden bar marks a short job, since print() shows it only from an estimate of 3
        // upwards; such a job gets neither a percentage nor the pause below.
        if (!bar.visible)
            return;
        const double percent = 100.0 / total;
        // Each page fills an equal slice, rounded to a whole unit before it is multiplied. A bar
        // 1000 wide and 3 pages give slices of 333, so page 2 fills 666 and reads 67%. total has
        // to be above zero, as both quotients divide by it.
        const int width =
            static_cast<int>(std::nearbyint(static_cast<double>(bar.rect.width) / total));
        bar.text = QString::number(static_cast<long long>(std::nearbyint(percent * step))) +
                   QLatin1Char('%');
        bar.filled = step * width;
        m_platform.eventLoop.waitSeconds(0.1);
    }
    bool cancelRequested() const override { return d.cancelRequested; }

private:
    FrmPrint& d;
    const Platform& m_platform;
};

// The export's progress in the dialog: the bar over the status line when Create
// asked for it, else the status line; each step lets the window breathe 0.1 s so
// that Cancel can be clicked.
class DialogProgress final : public OutputProgress {
public:
    DialogProgress(FrmPrint& dialog, EventLoop& loop) : d(dialog), events(loop) {}

    void phase(const QString& text, double share) override {
        ProgressPicture& bar = d.PicBar;
        // createSpreadsheet() sets this caption only when more than one line is exported, so the
        // caption is the switch between the bar and the status line. The bar comes up at the first
        // phase, not before.
        if (!bar.visible && d.CmdPrint[PrintButtonFile].caption == kProgressCaption)
            bar.visible = true;
        if (bar.visible) {
            bar.text = text;
            bar.textLeft = text.startsWith(QLatin1String("Preparing")) ? 1000 : 1100;
            bar.filled = static_cast<int>(std::lrint(bar.rect.width * share));
        } else {
            d.LblName.caption = text;
        }
        events.waitSeconds(0.1);
    }

    void linesBegin(const QString& statusText) override {
        ProgressPicture& bar = d.PicBar;
        if (bar.visible) {
            bar.text = QStringLiteral("0%");
            bar.textLeft.reset();
            bar.filled = 0;
        } else {
            d.LblName.caption = statusText;
        }
        events.waitSeconds(0.1);
    }

    void lineWalked(int walked, int total) override {
        ProgressPicture& bar = d.PicBar;
        // The check on total keeps the division below from dividing by zero. Without a visible bar
        // the status text from linesBegin() stays and no time is spent waiting.
        if (!bar.visible || total <= 0)
            return;
        const int step = static_cast<int>(std::lrint(static_cast<double>(bar.rect.width) / total));
        bar.text = QString::number(percent(walked, total)) + QLatin1Char('%');
        bar.textLeft.reset();
        bar.filled = std::min(walked * step, bar.rect.width);
        events.waitSeconds(0.1);
    }

    bool cancelRequested() const override { return d.cancelRequested; }

private:
    FrmPrint& d;
    EventLoop& events;
};

// How many pages' worth of work a print will be, to decide whether to show progress.
int printEstimate(const FrmPrint& d, const Board& b, int copies) {
    const bool grid = d.ChkGrid.value == 1;
    double pages = 1;
    if (d.rowsMode()) {
        const int span = d.toLine() - d.fromLine();
        const int first = grid ? 46 : 50;
        pages = span < first ? 1 : span - (first - 1);
    } else if (b.hasPlayers()) {
        const int players = b.playerCount();
        const int first = grid ? 47 : 51;
        pages = players < first ? 1 : players - (first - 1);
    }
    // Copies multiply the estimate, so 3 copies of a single page reach the 3 at which print()
    // shows the bar.
    return static_cast<int>(std::nearbyint(pages * copies));
}

} // namespace

// Shared by print() and createSpreadsheet(): the Close button becomes Cancel and stays usable,
// while the controls that describe the job are frozen so that they still say the same when job()
// or outputOptions() reads them afterwards.
void FrmPrint::lock() {
    CmdPrint[PrintButtonClose].caption = QStringLiteral("&Cancel");
    setFocus(PrintControl::CmdClose);
    CmdPrint[PrintButtonFile].enabled = false;
    CmdPrint[PrintButtonComments].enabled = false;
    CmdPrint[PrintButtonPrint].enabled = false;
    for (DialogOption& o : OptPrint)
        o.enabled = false;
    TxtCopies.locked = true;
    for (TextBox& box : TxtRange)
        box.locked = true;
    ChkCom.enabled = false;
    ChkGrid.enabled = false;
    // A request left from before must not stop the job that is about to start.
    cancelRequested = false;
}

void FrmPrint::print() {
    normaliseCopies();
    if (!checkRange())
        return;
    // The status line doubles as the printer check: the product name there means no printer.
    // Leaving before lock() keeps the dialog usable.
    if (LblName.caption == kProductName) {
        f.message(QStringLiteral("No default printer was found on this computer!"),
                  MsgIcon::Warning);
        return;
    }
    const int estimate = printEstimate(*this, f.board, copies());
    lock();
    if (estimate < 3) {
        f.hourglass = true;
    } else {
        LblName.caption.clear();
        PicBar.text = QStringLiteral("0%");
        PicBar.filled = 0;
        PicBar.visible = true;
        f.platform.eventLoop.waitSeconds(0.1);
    }
    printGame();
}

void FrmPrint::printToFile() {
    normaliseCopies();
    if (!checkRange())
        return;
    // The dialog stays disabled while the report is written, and goes away after it.
    enabled = false;
    PrintToFile command(f.workspace);
    const PrintToFile::Printed printed = command.printToFile(outputOptions());
    f.done(printed.focus);
    command.tell(printed);
    close();
}

void FrmPrint::createSpreadsheet() {
    if (!checkRange())
        return;
    const Board& b = f.board;
    const int lines = rowsMode()        ? toLine() - fromLine() + 1
                      : !b.hasPlayers() ? 0
                                        : b.GridData.rows();
    lock();
    CmdSpread[SpreadButtonView].enabled = false;
    CmdSpread[SpreadButtonCreate].enabled = false;
    if (lines > 1)
        CmdPrint[PrintButtonFile].caption = kProgressCaption;

    DialogProgress progress(*this, f.platform.eventLoop);
    // An empty caption stands for an existing spreadsheet file, and unlockAfterExport() enables
    // View by it. A cancel or a failure leaves the caption as it was.
    if (SpreadsheetExport(f.workspace).createInGameFolder(outputOptions(), progress))
        frmSpreadCaption.clear();

    // Whatever the outcome: the status line, the bar and the request as they were.
    restoreStatus();
    PicBar.visible = false;
    PicBar.text.clear();
    PicBar.textLeft.reset();
    PicBar.filled = 0;
    cancelRequested = false;
    unlockAfterExport();
}

void FrmPrint::unlockAfterExport() {
    CmdPrint[PrintButtonClose].caption = QStringLiteral("&Close");
    CmdPrint[PrintButtonPrint].enabled = true;
    CmdPrint[PrintButtonComments].enabled = true;
    setFocus(PrintControl::CmdComments);
    for (DialogOption& o : OptPrint)
        o.enabled = true;
    ChkCom.enabled = true;
    ChkGrid.enabled = true;
    for (TextBox& box : TxtRange)
        box.locked = false;
    TxtCopies.locked = false;
    CmdSpread[SpreadButtonCreate].enabled = true;
    CmdSpread[SpreadButtonView].enabled = frmSpreadCaption.isEmpty();
    CmdPrint[PrintButtonClose].enabled = true;
    // Taking the progress caption away matters for the next export: DialogProgress::phase() would
    // otherwise show the bar even for a single line.
    CmdPrint[PrintButtonFile].caption = kPrintFileCaption;
    enabled = true;
    // Overrides the focus set above: View if it can be used, else Close.
    setFocus(CmdSpread[SpreadButtonView].enabled ? PrintControl::CmdView : PrintControl::CmdClose);
}

void FrmPrint::viewSpreadsheet() {
    restoreStatus();
    f.done(f.fileCommands.openSpreadsheetFile());
}

PrintJob FrmPrint::job() const {
    PrintJob job;
    job.options = outputOptions();
    job.copies = copies();
    job.gameSaved = !f.document.path.isEmpty();
    job.outOfGameFill = f.board.colours.window;
    return job;
}

void FrmPrint::printGame() {
    if (!visible)
        return;
    PrinterSurface& p = f.platform.printer;
    Board& b = f.board;
    // A copy taken as the print starts: what the printer reads does not change under it.
    const Game game = b.game();
    const PrintJob printJob = job();
    const ReportContext context = PrintToFile(f.workspace).context(printJob.options);
    DialogPageProgress progress(*this, f.platform);
    // Built outside the try block because the handler asks it whether the failure came while
    // printing the comments.
    ReportPrinter printer(game, printJob, context, p, f.platform.files, progress);
    try {
        f.hourglass = true;
        f.enabled = false;
        f.infoBar.countWeeks();
        printer.print();
        // Still inside the try block: an AppError raised while the pages are released reaches the
        // handler, which passes false and so does not call endDoc() twice.
        finishPrint(true);
    } catch (const AppError& e) {
        // The main window is put back before the message box appears, so the message does not come
        // up over a disabled window.
        finishPrint(false);
        p.killDoc();
        f.message(ReportPrinter::failureText(e, printer.failedInComments()), MsgIcon::Warning);
    }
}

void FrmPrint::finishPrint(bool releasePages) {
    Board& b = f.board;
    if (releasePages)
        f.platform.printer.endDoc();
    f.hourglass = false;
    cancelRequested = false;
    b.GridData.setCurrent(b.editRow, b.editCol);
    b.GridNum.setRedraw(true);
    b.GridData.setRedraw(true);
    f.enabled = true;
    CmdPrint[PrintButtonPrint].enabled = true;
    unload();
    f.platform.eventLoop.waitSeconds(0.1);
    // The wait handles events that may have disabled the window again, and then the focus is left
    // alone.
    if (f.enabled)
        f.done(FocusAfter::VisibleEditor);
}

} // namespace tbx
