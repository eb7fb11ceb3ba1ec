#pragma once

#include "output/ReportPrinter.h"

namespace tbx {

class FrmTombolix;

// The print dialog's Print: the open game's report as the dialog is set, with the
// dialog's progress bar and Cancel, the window disabled meanwhile and put back after.
class PrintedReport {
public:
    explicit PrintedReport(FrmTombolix& form) : f(form) {}

    // Prints the game as the print dialog is set; does nothing unless the dialog is open.
    void printGame();
    // The job the dialog's controls describe.
    PrintJob job() const;

private:
    void finish(bool releasePages);
    FrmTombolix& f;
};

} // namespace tbx
