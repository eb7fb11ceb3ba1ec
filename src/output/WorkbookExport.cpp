// Saving a game's workbook: the checks for a workbook a spreadsheet program holds,
// and the messages of a save that fails, which name its cause.
#include "GameSheet.h"

#include "platform/AppError.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>

namespace tbx {

ExportResult exportWorkbook(const Game& game, const OutputOptions& options,
                            const SheetContext& context, const QString& path,
                            OutputProgress& progress) {
    const QString lf(QChar(10));
    auto failed = [](const QString& text) { return ExportResult{ExportOutcome::Failed, text}; };
    auto inUse = [&](const AppError& e) {
        return failed(QString::number(e.number) + QLatin1Char(' ') + e.description + lf + lf +
                      QStringLiteral("The file '") + QDir::toNativeSeparators(path) +
                      QStringLiteral("' is in use by another program."));
    };
    auto other = [&](const AppError& e) {
        return failed(QString::number(e.number) + QLatin1Char(' ') + e.description + lf + lf +
                      QStringLiteral("Error creating Spreadsheet."));
    };
    const AppError accessError(err::PathFileAccess, QStringLiteral("Path/File access error"));
    FileSystem& fs = context.files;
    const QString lock = workbookLockFile(path);
    if (fs.exists(lock)) {
        return failed(
            QStringLiteral("There is a WorkBook with the name '") + QFileInfo(path).fileName() +
            QStringLiteral(" ' in use by a spreadsheet program.") + lf +
            QStringLiteral("This WorkBook must be closed before creating a spreadsheet."));
    }
    try {
        std::optional<sheet::Sheet> s = gameSheet(game, options, context, progress);
        if (!s)
            return {ExportOutcome::Cancelled, {}};
        // A spreadsheet program may have opened the workbook while the sheet was built.
        if (fs.exists(path) && fs.exists(lock))
            return inUse(accessError);
        // The old workbook stays until the new one is complete and takes its name.
        if (const std::optional<AppError> e = sheet::saveWorkbook(*s, path))
            return other(*e);
        return {};
    } catch (const AppError& e) {
        return other(e);
    }
}

} // namespace tbx
