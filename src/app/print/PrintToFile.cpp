#include "PrintToFile.h"

#include "app/FrmTombolix.h"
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
    if (f.document.path.isEmpty())
        throw AppError(err::PathNotFound, QStringLiteral("Path not found"));
    return f.fileCommands.requireGameFolder() + QLatin1Char('/') +
           gamefiles::textReportFileName(f.board.game().name);
}

ReportContext PrintToFile::context(const OutputOptions& options) {
    ReportContext context{f.platform.clock.today(), f.calendar.locale, std::nullopt};
    if (options.comments) {
        if (const std::optional<QString> folder = f.fileCommands.prepareGameFolder()) {
            const QString path =
                *folder + QLatin1Char('/') + gamefiles::commentsFileName(f.board.game().name);
            if (f.platform.files.exists(path))
                context.commentsPath = path;
        }
    }
    return context;
}

QByteArray PrintToFile::reportText(const OutputOptions& options) {
    f.infoBar.countWeeks();
    return textReport(f.board.game(), options, context(options));
}

std::optional<AppError> PrintToFile::writeTextReport(const OutputOptions& options,
                                                     const QString& path) {
    f.infoBar.countWeeks();
    return tbx::writeTextReport(f.platform.files, f.board.game(), options, context(options), path);
}

bool PrintToFile::printToFile(const OutputOptions& options) {
    Board& b = f.board;
    if (f.document.path.isEmpty())
        return false;
    f.hourglass = true;
    QString path;
    std::optional<AppError> failure;
    try {
        path = reportPath();
        failure = writeTextReport(options, path);
    } catch (const AppError& e) {
        failure = e;
    }
    // The board as every command leaves it.
    f.hourglass = false;
    b.GridData.setCurrent(b.editRow, b.editCol);
    b.GridData.setRedraw(true);
    b.GridNum.setRedraw(true);
    f.enabled = true;
    f.platform.eventLoop.waitSeconds(0.1);
    f.done(FocusAfter::VisibleEditor);
    if (failure) {
        f.message(failureText(*failure), MsgIcon::Warning);
        return false;
    }
    f.platform.shell.openDocument(path);
    return true;
}

void PrintToFile::openOutputFile(OutputKind kind) {
    const Board& b = f.board;
    if (!f.document.path.isEmpty()) {
        if (const std::optional<QString> folder = f.fileCommands.prepareGameFolder()) {
            const QString name = b.game().name;
            const QString path =
                *folder + QLatin1Char('/') +
                (kind == OutputKind::TextReport ? gamefiles::textReportFileName(name)
                                                : gamefiles::spreadsheetFileName(name));
            if (f.platform.files.exists(path))
                f.platform.shell.openDocument(path);
        }
        if (kind == OutputKind::Spreadsheet)
            return;
    }
    f.done(FocusAfter::VisibleEditor);
}

} // namespace tbx
