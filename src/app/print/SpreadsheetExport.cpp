#include "SpreadsheetExport.h"

#include "PrintToFile.h"
#include "app/FrmTombolix.h"
#include "game/GameFiles.h"
#include "platform/AppError.h"
#include "platform/Workbook.h"

namespace tbx {

bool SpreadsheetExport::checkAvailability() {
    f.settings.setSpreadsheetWriterName(sheet::writerName());
    f.settings.setSpreadsheetState(QStringLiteral("2"));
    return true;
}

SheetContext SpreadsheetExport::context(const OutputOptions& options) {
    return SheetContext{PrintToFile(f).context(options), f.platform.files,
                        f.fileCommands.outputsFolder(), f.settings.sheetPassword()};
}

std::optional<sheet::Sheet> SpreadsheetExport::buildSheet(const OutputOptions& o,
                                                          OutputProgress& p) {
    f.infoBar.countWeeks();
    OutputOptions options = o;
    options.boldFont = f.options.boldFont();
    return gameSheet(f.board.game(), options, context(options), p);
}

ExportResult SpreadsheetExport::exportTo(const OutputOptions& o, const QString& path,
                                         OutputProgress& progress) {
    f.infoBar.countWeeks();
    OutputOptions options = o;
    options.boldFont = f.options.boldFont();
    return exportWorkbook(f.board.game(), options, context(options), path, progress);
}

bool SpreadsheetExport::createInGameFolder(const OutputOptions& options, OutputProgress& progress) {
    Board& b = f.board;
    if (f.document.path.isEmpty())
        return false;
    f.hourglass = true;
    ExportResult result;
    try {
        const QString folder = f.fileCommands.requireGameFolder();
        result = exportTo(options,
                          folder + QLatin1Char('/') + gamefiles::spreadsheetFileName(b.game().name),
                          progress);
    } catch (const AppError& e) {
        result = ExportResult{ExportOutcome::Failed,
                              QString::number(e.number) + QLatin1Char(' ') + e.description +
                                  QStringLiteral("\n\nError creating Spreadsheet.")};
    }
    f.hourglass = false;
    b.GridData.setCurrent(b.editRow, b.editCol);
    b.GridData.setRedraw(true);
    b.GridNum.setRedraw(true);
    if (result.outcome == ExportOutcome::Failed)
        f.message(result.message, MsgIcon::Warning);
    return result.outcome == ExportOutcome::Saved;
}

} // namespace tbx
