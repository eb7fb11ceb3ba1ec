/*
 * Prints the open game with the print dialog's settings and moves the dialog's progress bar along.
 * printGame() fixes what it prints, a copy of the game and a job read from the controls, before
 * the main window is disabled; it then runs the printer and ends in finish() on success and on an
 * AppError alike. The cancel flag lives in the dialog: the progress object passes it on to the
 * printer, and finish() clears it and unloads the dialog.
 */
#include "PrintedReport.h"

#include "PrintToFile.h"
#include "app/FrmTombolix.h"
#include "platform/AppError.h"
#include "platform/EventLoop.h"
#include "platform/PrinterSurface.h"

#include <cmath>

namespace tbx {

namespace {

// The print dialog's progress bar, page by page; a moment for the window to take
// a click on Cancel at each page.
class DialogPageProgress final : public PageProgress {
public:
    explicit DialogPageProgress(FrmTombolix& form) : f(form) {}

    void pagePrinting(int step, int total) override {
        ProgressPicture& bar = f.printDialog.PicBar;
        if (!bar.visible)
            return;
        const double percent = 100.0 / total;
        // The default rounding takes a half to the even number: a bar 500 wide and 8 pages give
        // 62.5, so 62 a page and 496 at page 8.
        const int width =
            static_cast<int>(std::nearbyint(static_cast<double>(bar.rect.width) / total));
        bar.text = QString::number(static_cast<long long>(std::nearbyint(percent * step))) +
                   QLatin1Char('%');
        bar.filled = step * width;
        f.platform.eventLoop.waitSeconds(0.1);
    }
    bool cancelRequested() const override { return f.printDialog.cancelRequested; }

private:
    FrmTombolix& f;
};

} // namespace

PrintJob PrintedReport::job() const {
    const FrmPrint& d = f.printDialog;
    PrintJob job;
    job.options = d.outputOptions();
    job.copies = d.copies();
    job.gameSaved = !f.document.path.isEmpty();
    job.outOfGameFill = f.board.colours.window;
    return job;
}

void PrintedReport::printGame() {
    if (!f.printDialog.visible)
        return;
    PrinterSurface& p = f.platform.printer;
    Board& b = f.board;
    // A copy taken as the print starts: what the printer reads does not change under it.
    const Game game = b.game();
    const PrintJob printJob = job();
    const ReportContext context = PrintToFile(f.workspace).context(printJob.options);
    DialogPageProgress progress(f);
    ReportPrinter printer(game, printJob, context, p, f.platform.files, progress);
    try {
        f.hourglass = true;
        f.enabled = false;
        f.infoBar.countWeeks();
        printer.print();
        finish(true);
    } catch (const AppError& e) {
        // False skips endDoc(); a failed document is ended by killDoc() instead.
        finish(false);
        p.killDoc();
        f.message(ReportPrinter::failureText(e, printer.failedInComments()), MsgIcon::Warning);
    }
}

void PrintedReport::finish(bool releasePages) {
    Board& b = f.board;
    FrmPrint& d = f.printDialog;
    if (releasePages)
        f.platform.printer.endDoc();
    f.hourglass = false;
    d.cancelRequested = false;
    b.GridData.setCurrent(b.editRow, b.editCol);
    b.GridNum.setRedraw(true);
    b.GridData.setRedraw(true);
    f.enabled = true;
    d.CmdPrint[PrintButtonPrint].enabled = true;
    d.unload();
    f.platform.eventLoop.waitSeconds(0.1);
    // Checked again because events handled during the wait can disable the window; the focus then
    // stays where it is.
    if (f.enabled)
        f.done(FocusAfter::VisibleEditor);
}

} // namespace tbx
