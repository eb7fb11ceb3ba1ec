/*
 * Makes a game's outputs, or brings players into a game, as the command line asks.
 * parseBatchRequest turns the arguments into a BatchRequest or an error text, and runBatch carries
 * the request out and gives the exit status. An import is sent off at once, while outputs first
 * pass refuseFiles. runWithoutWindow then reads the game into memory and writes the draw log, text
 * report, PDF or workbook from it; the players' list has its own function.
 */
#include "BatchOutput.h"

#include "BatchGame.h"
#include "CsvBatch.h"
#include "DesktopPlatform.h"

#include "QtPrinterSurface.h"
#include "app/Options.h"
#include "app/Settings.h"
#include "board/Board.h"
#include "game/GameFiles.h"
#include "output/DrawLogCsv.h"
#include "output/GameSheet.h"
#include "output/OutputProgress.h"
#include "output/ReportPrinter.h"
#include "output/TextReportWriter.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

namespace tbx::desktop {

namespace {

// Compares whole arguments, so "--csv=x" is no match. batchKindOf and parseBatchRequest both ask
// here, which keeps them agreed on what names a kind.
std::optional<BatchKind> kindOption(const QString& arg) {
    if (arg == QLatin1String("--print-pdf"))
        return BatchKind::PrintPdf;
    if (arg == QLatin1String("--text-report"))
        return BatchKind::TextReport;
    if (arg == QLatin1String("--spreadsheet"))
        return BatchKind::Spreadsheet;
    if (arg == QLatin1String("--draw-log"))
        return BatchKind::DrawLog;
    if (arg == QLatin1String("--csv"))
        return BatchKind::PlayersCsv;
    if (arg == QLatin1String("--import-csv"))
        return BatchKind::ImportCsv;
    return std::nullopt;
}

} // namespace

std::optional<BatchKind> batchKindOf(const QStringList& arguments) {
    for (const QString& arg : arguments) {
        // What follows "--" is not looked at, so a file there may be named like an option.
        if (arg == QLatin1String("--"))
            break;
        if (const std::optional<BatchKind> kind = kindOption(arg))
            return kind;
    }
    return std::nullopt;
}

// The options and limits in this text, such as 1 to 99 copies, are written out by hand: a change
// in parseBatchRequest needs one here and in batchUsageText too.
QString batchHelpText() {
    return QStringLiteral(
        "\nOutputs without a window:\n"
        "  --print-pdf GAME.tbx OUT.pdf   Print the game into a PDF file, as Print... does.\n"
        "  --text-report GAME.tbx OUT.txt Write the game's text report, as Print to File does.\n"
        "  --spreadsheet GAME.tbx OUT.xlsx Write the game's workbook, as Spreadsheet... does.\n"
        "  --draw-log GAME.tbx OUT.csv    Write the game's draw log as CSV.\n"
        "  --csv GAME.tbx OUT.csv         Write the game's players as CSV, as Export Players...\n"
        "                                 does; as a workbook when OUT ends in .xlsx (names\n"
        "                                 stay text there, CSV carries no types).\n"
        "Options of the reports (not of --draw-log or --csv):\n"
        "  --rows FROM-TO                 Only the lines FROM to TO (game positions).\n"
        "  --no-grid                      Leave out the selection grid.\n"
        "  --no-comments                  Leave out the game's comments file.\n"
        "  --copies N                     N copies, 1 to 99 (printing only).\n"
        "These outputs never change the game file. Exit status 0 on success, 1 when\n"
        "the game cannot be read (not a game, held by another program) or the output\n"
        "cannot be written, 2 for a wrong command line, a missing file or folder or\n"
        "lines outside the game.\n"
        "\nPlayers into a game:\n"
        "  --import-csv IN.csv GAME.tbx   Add the players of a CSV file after the game's last\n"
        "                                 player, as Import Players... does, and save the\n"
        "                                 game. A row that breaks a rule of the game is\n"
        "                                 printed as IN.csv:LINE: reason and nothing is\n"
        "                                 imported (exit status 1); the game is never left\n"
        "                                 half imported.\n");
}

namespace {

QString batchUsageText() {
    return QStringLiteral(
        "usage: tombolix --print-pdf GAME.tbx OUT.pdf [--rows FROM-TO] [--no-grid] "
        "[--no-comments] [--copies N]\n"
        "       tombolix --text-report GAME.tbx OUT.txt [--rows FROM-TO] [--no-grid] "
        "[--no-comments]\n"
        "       tombolix --spreadsheet GAME.tbx OUT.xlsx [--rows FROM-TO] [--no-grid] "
        "[--no-comments]\n"
        "       tombolix --draw-log GAME.tbx OUT.csv\n"
        "       tombolix --csv GAME.tbx OUT.csv|OUT.xlsx\n"
        "       tombolix --import-csv IN.csv GAME.tbx");
}

} // namespace

QString usageText() {
    return QStringLiteral("usage: tombolix [GAME.tbx]\n       tombolix --help | --version\n") +
           QString(batchUsageText()).replace(QStringLiteral("usage: "), QStringLiteral("       ")) +
           QLatin1Char('\n');
}

// Options and file names may come in any order. A bad argument returns from the loop at once;
// checks on the combination wait until all arguments are read.
std::optional<BatchRequest> parseBatchRequest(const QStringList& arguments, QString& error) {
    BatchRequest r;
    QStringList files;
    // Needed beside r.kind, whose default is already a real kind, PrintPdf.
    bool kindSeen = false;
    bool copiesSeen = false;
    QString reportOption; // the first option of the reports given
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // Takes the argument after the option as its value and moves i past it, so the loop does
        // not read it again. At the end of the list it sets the error instead. arg still refers to
        // the option after the move.
        const auto next = [&](const char* what) -> std::optional<QString> {
            if (i + 1 >= arguments.size()) {
                error = arg + QStringLiteral(" needs ") + QLatin1String(what);
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (const std::optional<BatchKind> kind = kindOption(arg)) {
            if (kindSeen && r.kind != *kind) {
                error = QStringLiteral("one output at a time: ") + arg;
                return std::nullopt;
            }
            kindSeen = true;
            r.kind = *kind;
        } else if (arg == QLatin1String("--no-grid")) {
            r.grid = false;
            // Keeps the first such option for the message: "--no-grid --rows 1-5 --csv" is refused
            // by the name of --no-grid.
            reportOption = reportOption.isEmpty() ? arg : reportOption;
        } else if (arg == QLatin1String("--no-comments")) {
            r.comments = false;
            reportOption = reportOption.isEmpty() ? arg : reportOption;
        } else if (arg == QLatin1String("--rows")) {
            reportOption = reportOption.isEmpty() ? arg : reportOption;
            const std::optional<QString> span = next("FROM-TO");
            if (!span)
                return std::nullopt;
            static const QRegularExpression pattern(QStringLiteral("^(\\d{1,3})-(\\d{1,3})$"));
            const QRegularExpressionMatch m = pattern.match(*span);
            // 0-4 fails for starting below 1 and 12-5 for running backwards, while 7-7 is a span
            // of one line. The upper end is compared with the game later, in rowsOutside, since no
            // game has been read yet.
            if (!m.hasMatch() || m.captured(1).toInt() < 1 ||
                m.captured(1).toInt() > m.captured(2).toInt()) {
                error = QStringLiteral("--rows takes FROM-TO with 1 <= FROM <= TO, not ") + *span;
                return std::nullopt;
            }
            r.from = m.captured(1).toInt();
            r.to = m.captured(2).toInt();
        } else if (arg == QLatin1String("--copies")) {
            // Remembered apart from the number, because "--copies 1" equals the default and would
            // go unnoticed by the check for --print-pdf.
            copiesSeen = true;
            reportOption = reportOption.isEmpty() ? arg : reportOption;
            const std::optional<QString> n = next("a number");
            if (!n)
                return std::nullopt;
            bool ok = false;
            r.copies = n->toInt(&ok);
            // next hands over whatever follows, so "--copies -3" arrives here as -3 and fails the
            // range.
            if (!ok || r.copies < 1 || r.copies > 99) {
                error = QStringLiteral("--copies takes a number from 1 to 99, not ") + *n;
                return std::nullopt;
            }
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            error = QStringLiteral("unknown option ") + arg;
            return std::nullopt;
        } else {
            // A lone "-" lands here as well, as a plain file name.
            files << arg;
        }
    }
    if (!kindSeen || files.size() != 2) {
        error = batchUsageText();
        return std::nullopt;
    }
    // The CSV outputs take none of the reports' options.
    const char* csv = r.kind == BatchKind::DrawLog      ? "--draw-log"
                      : r.kind == BatchKind::PlayersCsv ? "--csv"
                      : r.kind == BatchKind::ImportCsv  ? "--import-csv"
                                                        : nullptr;
    // --copies counts as a report option too, so "--draw-log --copies 2" stops here and the next
    // check is left with the text report and the spreadsheet.
    if (csv && !reportOption.isEmpty()) {
        error = reportOption + QStringLiteral(" is an option of the reports, not of ") +
                QLatin1String(csv);
        return std::nullopt;
    }
    if (copiesSeen && r.kind != BatchKind::PrintPdf) {
        error = QStringLiteral("--copies is for --print-pdf only");
        return std::nullopt;
    }
    // The import names its players file first and the game second, the other way round from the
    // outputs; r.output stays empty.
    if (r.kind == BatchKind::ImportCsv) {
        r.input = QDir::current().absoluteFilePath(files[0]);
        r.game = QDir::current().absoluteFilePath(files[1]);
        return r;
    }
    r.game = QDir::current().absoluteFilePath(files[0]);
    r.output = QDir::current().absoluteFilePath(files[1]);
    return r;
}

namespace {

// The checks every output makes before it reads the game; the exit status when one fails.
std::optional<int> refuseFiles(const BatchRequest& request) {
    const QFileInfo game(request.game);
    if (const std::optional<int> refused = refuseGameFile(game))
        return refused;
    const QFileInfo output(request.output);
    if (!output.absoluteDir().exists()) {
        complain(output.absolutePath() + QStringLiteral(": no such folder"));
        return ExitUsage;
    }
    if (isTheSameFile(output, game)) {
        complain(request.output + QStringLiteral(" is the game file"));
        return ExitUsage;
    }
    return std::nullopt;
}

// A comments file the output would stop at is the user's to mend, so it is named.
bool commentsReadable(const QString& comments) {
    QFile file(comments);
    // Opens the file only as a test; it closes again when the QFile goes out of scope. A missing
    // file passes, as a game need not have comments.
    if (file.exists() && !file.open(QIODevice::ReadOnly)) {
        complain(comments + QStringLiteral(": the comments file cannot be read (") +
                 file.errorString() + QStringLiteral(")"));
        return false;
    }
    return true;
}

bool rowsOutside(const BatchRequest& request, int rows) {
    if (request.from > 0 && request.to > rows) {
        complain(QStringLiteral("--rows %1-%2 lies outside the game's %3 lines")
                     .arg(request.from)
                     .arg(request.to)
                     .arg(rows));
        return true;
    }
    return false;
}

OutputOptions outputOptions(const BatchRequest& request, MarkingMode marking) {
    OutputOptions options;
    // "--rows 5-20" gives true, 5 and 20. Without a span the mode is off and both ends are set to
    // 1 instead of the request's 0.
    options.rowsMode = request.from > 0;
    options.from = request.from > 0 ? request.from : 1;
    options.to = request.from > 0 ? request.to : 1;
    options.selectionGrid = request.grid;
    options.comments = request.comments;
    options.marking = marking;
    return options;
}

void complainUnwritten(const BatchRequest& request, const QString& failure) {
    // A failure text may run over several lines. Line breaks become blanks and simplified() joins
    // runs of them, so the message stays on one line.
    complain(request.output + QStringLiteral(": cannot be written (") +
             QString(failure).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified() +
             QStringLiteral(")"));
}

// The outputs need neither a window nor its model: the game is read from a working
// copy of the file into a Game and the output is made from that.
int runWithoutWindow(const BatchRequest& request) {
    // The user's preferences are read, never written.
    const QtSettingsStore settings;
    LocalFileSystem files;
    SystemClock clock;
    // The password comes from the stored settings, since the command line has no option for one.
    std::optional<Game> read =
        readGameUnchanged(request.game, StoredSettings(settings).gamePassword());
    if (!read)
        return ExitFailed;
    Game game = std::move(*read);
    // The draw log leaves before rows, comments and preferences are dealt with: it takes none of
    // the reports' options.
    if (request.kind == BatchKind::DrawLog) {
        if (const std::optional<AppError> e = writeDrawLogCsv(files, game, request.output)) {
            complainUnwritten(request,
                              QString::number(e->number) + QLatin1Char(' ') + e->description);
            return ExitFailed;
        }
        return 0;
    }
    // The span can be judged only now, as the line count comes from the game, but still before a
    // report is begun.
    if (rowsOutside(request, game.lineCount()))
        return ExitUsage;

    ReportContext context{clock.today(), QLocale(), std::nullopt};
    // Where the window keeps the game's comments and the emblem. Outputs only read the
    // comments, so the game's folder is looked in, not made.
    const QString outputs =
        gamefiles::outputsFolder(files, QCoreApplication::applicationDirPath(), userDataFolder());
    if (request.comments) {
        // The path depends on game.name, which readGameUnchanged takes from the file's name, so a
        // renamed game file looks for its comments under the new name.
        const QString comments = gamefiles::folderFor(outputs, game.name) + QLatin1Char('/') +
                                 gamefiles::commentsFileName(game.name);
        // An unreadable comments file ends the run before an output is begun, while a missing one
        // only leaves commentsPath unset. With --no-comments neither is looked at.
        if (!commentsReadable(comments))
            return ExitFailed;
        if (files.exists(comments))
            context.commentsPath = comments;
    }
    Options preferences;
    try {
        Settings::readOptions(preferences, settings);
    } catch (const AppError&) {
        // Preferences that cannot be read do not stop the output; it goes on with the fallbacks.
        preferences.restoreFallbacks();
    }
    OutputOptions options = outputOptions(request, preferences.markingMode());
    options.boldFont = preferences.boldFont();
    if (request.kind == BatchKind::TextReport) {
        if (const std::optional<AppError> e =
                writeTextReport(files, game, options, context, request.output)) {
            complainUnwritten(request,
                              QString::number(e->number) + QLatin1Char(' ') + e->description);
            return ExitFailed;
        }
        return 0;
    }
    if (request.kind == BatchKind::PrintPdf) {
        PrintJob job;
        job.options = options;
        job.copies = request.copies;
        job.outOfGameFill = ColourRoles{}.window;
        // A job that fails leaves no PDF: it is moved into place only when it ends.
        QtPrinterSurface printer(request.output);
        NoPageProgress progress;
        ReportPrinter report(game, job, context, printer, files, progress);
        // Printing tells of failure by AppError, where the draw log and text report return theirs.
        // endDoc stays inside the try so that a failure to end the job is handled the same way.
        try {
            report.print();
            printer.endDoc();
        } catch (const AppError& e) {
            printer.killDoc();
            // A failure of the output file is asked for first, as it gets the message that names
            // the file. Otherwise the error came from the report, and its own text is shown, made
            // with the knowledge of whether the comments were at fault.
            if (const std::optional<AppError> why = printer.fileFailure())
                complainUnwritten(request, QString::number(why->number) + QLatin1Char(' ') +
                                               why->description);
            else
                complain(ReportPrinter::failureText(e, report.failedInComments())
                             .replace(QLatin1Char('\n'), QLatin1Char(' '))
                             .simplified());
            return ExitFailed;
        }
        return 0;
    }
    // Only the workbook gets this far: the other kinds have returned above or were sent elsewhere
    // by runBatch.
    const SheetContext sheetContext{context, files, outputs,
                                    StoredSettings(settings).sheetPassword()};
    NoProgress progress;
    const ExportResult result =
        exportWorkbook(game, options, sheetContext, request.output, progress);
    if (result.outcome != ExportOutcome::Saved) {
        complainUnwritten(request, result.message);
        return ExitFailed;
    }
    return 0;
}

} // namespace

int runBatch(const BatchRequest& request) {
    // An import has an empty output path, which refuseFiles would check, so it must leave first.
    if (request.kind == BatchKind::ImportCsv)
        return runImportCsv(request);
    if (const std::optional<int> refused = refuseFiles(request))
        return *refused;
    // Shares the checks above but not runWithoutWindow, which has no branch for this kind and
    // would go on to a workbook.
    if (request.kind == BatchKind::PlayersCsv)
        return runPlayersCsv(request);
    return runWithoutWindow(request);
}

} // namespace tbx::desktop
