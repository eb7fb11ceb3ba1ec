/*
 * Builds the open game's workbook and saves it, either at a path the caller gives or in the game's
 * folder. createInGameFolder() finds the folder, lets exportTo() build and save, and turns the
 * outcome into a message or a plain result. buildSheet() stops at the sheet and saves nothing.
 * Both ways of building refresh the weeks text before they read the game.
 */
#include "SpreadsheetExport.h"

#include "PrintToFile.h"
#include "game/GameFiles.h"
#include "platform/AppError.h"
#include "platform/Workbook.h"

namespace tbx {

bool SpreadsheetExport::checkAvailability() {
    WritableSettings settings = w.settings();
    settings.setSpreadsheetWriterName(sheet::writerName());
    settings.setSpreadsheetState(QStringLiteral("2"));
    return true;
}

SheetContext SpreadsheetExport::context(const OutputOptions& options) {
    return SheetContext{PrintToFile(w).context(options), w.platform.files, w.outputsFolder(),
                        w.settings().sheetPassword()};
}

std::optional<sheet::Sheet> SpreadsheetExport::buildSheet(const OutputOptions& o,
                                                          OutputProgress& p) {
    w.window.refreshWeeks();
    // The bold setting comes from the workspace's options and replaces whatever the caller passed;
    // the copy leaves the caller's own options alone.
    OutputOptions options = o;
    options.boldFont = w.options.boldFont();
    return gameSheet(w.board.game(), options, context(options), p);
}

ExportResult SpreadsheetExport::exportTo(const OutputOptions& o, const QString& path,
                                         OutputProgress& progress) {
    w.window.refreshWeeks();
    OutputOptions options = o;
    options.boldFont = w.options.boldFont();
    return exportWorkbook(w.board.game(), options, context(options), path, progress);
}

bool SpreadsheetExport::createInGameFolder(const OutputOptions& options, OutputProgress& progress) {
    Board& b = w.board;
    if (w.document.path.isEmpty())
        return false;
    w.window.busy(true);
    ExportResult result;
    try {
        const QString folder = w.requireGameFolder();
        result = exportTo(options,
                          folder + QLatin1Char('/') + gamefiles::spreadsheetFileName(b.game().name),
                          progress);
    } catch (const AppError& e) {
        // A thrown error is put into the same form as an export's own result, so the restoring of
        // the board and the message below serve both.
        result = ExportResult{ExportOutcome::Failed,
                              QString::number(e.number) + QLatin1Char(' ') + e.description +
                                  QStringLiteral("\n\nError creating Spreadsheet.")};
    }
    w.window.busy(false);
    b.GridData.setCurrent(b.editRow, b.editCol);
    b.GridData.setRedraw(true);
    b.GridNum.setRedraw(true);
    if (result.outcome == ExportOutcome::Failed)
        w.message(result.message, MsgIcon::Warning);
    return result.outcome == ExportOutcome::Saved;
}

} // namespace tbx
