#pragma once

#include <QStringList>
#include <optional>

namespace tbx::desktop {

// Outputs made from the command line without a window: `--print-pdf GAME OUT`,
// `--text-report GAME OUT` and `--spreadsheet GAME OUT`, with the options the reports
// share; the draw log as CSV, `--draw-log GAME OUT`; the players of a game as CSV,
// `--csv GAME OUT`; and the one command that changes a game, `--import-csv CSV GAME`,
// which brings players in from a CSV file.
enum class BatchKind { PrintPdf, TextReport, Spreadsheet, DrawLog, PlayersCsv, ImportCsv };

struct BatchRequest {
    BatchKind kind = BatchKind::PrintPdf;
    QString game;
    QString output;
    QString input; // the players file --import-csv reads
    int from = 0;  // a span of lines when set, 1-based game positions
    int to = 0;
    bool grid = true;
    bool comments = true;
    int copies = 1;
};

// The batch option named in the arguments, if any ("--print-pdf", "--text-report",
// "--spreadsheet", "--draw-log", "--csv", "--import-csv").
std::optional<BatchKind> batchKindOf(const QStringList& arguments);
// Reads the request from the arguments after the program name; an error text when
// they do not make one.
std::optional<BatchRequest> parseBatchRequest(const QStringList& arguments, QString& error);
// Makes the output; the exit status of the program. Messages go to standard error.
int runBatch(const BatchRequest& request);
// The lines --help shows for the batch outputs.
QString batchHelpText();
// How the program is called, for a command line it does not understand.
QString usageText();

} // namespace tbx::desktop
