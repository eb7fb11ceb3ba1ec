#pragma once

#include "app/rules/Workspace.h"
#include "output/GameSheet.h"

namespace tbx {

// The open game's workbook (see gameSheet): the print dialog's Create, and a
// workbook saved wherever a caller asks.
class SpreadsheetExport {
public:
    explicit SpreadsheetExport(Workspace& workspace) : w(workspace) {}

    // The spreadsheet writer is built in: it is always found. Notes its name and
    // version for the print dialog's status line.
    bool checkAvailability();
    // The sheet of the open game; nothing when the progress asked to cancel. Refreshes
    // the weeks text. Throws AppError when the comments file cannot be read.
    std::optional<sheet::Sheet> buildSheet(const OutputOptions& options, OutputProgress& progress);
    // Builds the sheet and saves it at `path`, replacing the file there.
    ExportResult exportTo(const OutputOptions& options, const QString& path,
                          OutputProgress& progress);
    // Create in the print dialog: the workbook of the open game in its per-game folder;
    // a failure is shown in a message box, a cancel is not. True when it was saved.
    bool createInGameFolder(const OutputOptions& options, OutputProgress& progress);

    // The context of the open game's workbook.
    SheetContext context(const OutputOptions& options);

private:
    Workspace& w;
};

} // namespace tbx
