/*
 * Writes the open game's text report into the game's folder and opens the files kept there.
 * printToFile() does the work and returns a Printed; tell() then reports from it, so that the
 * caller can set the focus in between. Paths come from the game's folder and name, and context()
 * adds the comments file when the options ask for it. The weeks text is refreshed before a report
 * is built.
 */
#include "PrintToFile.h"

#include "game/GameFiles.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/FileSystem.h"
#include "platform/Shell.h"

namespace tbx {

QString PrintToFile::failureText(const AppError& e) {
    return QStringLiteral("Error Creating File! (") + QString::number(e.number) +
           QStringLiteral(")\n\n") + e.description;
}

QString PrintToFile::reportPath() {
    if (w.document.path.isEmpty())
        throw AppError(err::PathNotFound, QStringLiteral("Path not found"));
    return w.requireGameFolder() + QLatin1Char('/') +
           gamefiles::textReportFileName(w.board.game().name);
}

ReportContext PrintToFile::context(const OutputOptions& options) {
    ReportContext context{w.platform.clock.today(), w.window.locale(), std::nullopt};
    if (options.comments) {
        // Neither a missing folder nor a missing comments file is treated as an error here:
        // commentsPath then simply stays unset.
        if (const std::optional<QString> folder = w.prepareGameFolder()) {
            const QString path =
                *folder + QLatin1Char('/') + gamefiles::commentsFileName(w.board.game().name);
            if (w.platform.files.exists(path))
                context.commentsPath = path;
        }
    }
    return context;
}

QByteArray PrintToFile::reportText(const OutputOptions& options) {
    w.window.refreshWeeks();
    return textReport(w.board.game(), options, context(options));
}

std::optional<AppError> PrintToFile::writeTextReport(const OutputOptions& options,
                                                     const QString& path) {
    w.window.refreshWeeks();
    return tbx::writeTextReport(w.platform.files, w.board.game(), options, context(options), path);
}

PrintToFile::Printed PrintToFile::printToFile(const OutputOptions& options) {
    Board& b = w.board;
    // The default result has tried false and the focus Unchanged, so tell() returns at once.
    if (w.document.path.isEmpty())
        return {};
    w.window.busy(true);
    QString path;
    std::optional<AppError> failure;
    // Failures come in two ways, thrown as by reportPath() or returned by writeTextReport(), and
    // both end up in failure, so the code that puts the board back runs for either.
    try {
        path = reportPath();
        failure = writeTextReport(options, path);
    } catch (const AppError& e) {
        failure = e;
    }
    // The board as every command leaves it.
    w.window.busy(false);
    b.GridData.setCurrent(b.editRow, b.editCol);
    b.GridData.setRedraw(true);
    b.GridNum.setRedraw(true);
    w.window.enableWindow();
    w.platform.eventLoop.waitSeconds(0.1);
    // path is still empty if reportPath() threw; tell() looks at failure first and does not open
    // it then.
    return {true, path, failure, FocusAfter::VisibleEditor};
}

bool PrintToFile::tell(const Printed& printed) {
    if (!printed.tried)
        return false;
    if (printed.failure) {
        w.message(failureText(*printed.failure), MsgIcon::Warning);
        return false;
    }
    w.platform.shell.openDocument(printed.path);
    return true;
}

FocusAfter PrintToFile::openOutputFile(OutputKind kind) {
    const Board& b = w.board;
    if (!w.document.path.isEmpty()) {
        if (const std::optional<QString> folder = w.prepareGameFolder()) {
            const QString name = b.game().name;
            const QString path =
                *folder + QLatin1Char('/') +
                (kind == OutputKind::TextReport ? gamefiles::textReportFileName(name)
                                                : gamefiles::spreadsheetFileName(name));
            if (w.platform.files.exists(path))
                w.platform.shell.openDocument(path);
        }
        // With a game file open the spreadsheet leaves the focus Unchanged even if there was
        // nothing to open; a text report, or no game file, sends it to the editor.
        if (kind == OutputKind::Spreadsheet)
            return FocusAfter::Unchanged;
    }
    return FocusAfter::VisibleEditor;
}

} // namespace tbx
