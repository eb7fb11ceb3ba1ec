#pragma once

#include "OutputOptions.h"
#include "game/Game.h"
#include "platform/AppError.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace tbx {

class FileSystem;
class FrmTombolix;

// The text report of a game (see TextReport). Throws AppError when the comments
// file cannot be read.
QByteArray textReport(const Game& game, const OutputOptions& options,
                      const ReportContext& context);
// Writes the text report to `path`, replacing any file there; the error when it fails.
std::optional<AppError> writeTextReport(FileSystem& files, const Game& game,
                                        const OutputOptions& options,
                                        const ReportContext& context, const QString& path);

// The files of the File menu's Files submenu, kept in the game's per-game folder.
enum class OutputKind { TextReport = 0, Spreadsheet = 1 };

// The text report of a saved game: a plain-text picture of the printed report
// (header, selection grid, date line, player lines, footer, comments), UTF-8 with
// CR LF line ends, laid out in print zones of 14 columns.
class TextReport {
public:
    explicit TextReport(FrmTombolix& form) : f(form) {}

    // The whole report. Refreshes the weeks text of the information bar. Throws
    // AppError when the comments file cannot be read.
    QByteArray reportText(const OutputOptions& options);
    // Writes the report to `path`, replacing any file there; the error when it fails.
    std::optional<AppError> writeTextReport(const OutputOptions& options, const QString& path);
    // Print to File: writes the report of the open game into its per-game folder and
    // opens it with the desktop's Open action; a failure is shown in a message box.
    // Puts the board back as every command does; closing the print dialog is the
    // dialog's part. False when nothing was written.
    bool printToFile(const OutputOptions& options);
    // The File menu's Files submenu: opens the game's report or spreadsheet when it
    // exists.
    void openOutputFile(OutputKind kind);

    // "Error Creating File! (n)" with the error's description.
    static QString failureText(const AppError& e);
    // Where the report of the open game goes; nothing when no game file is open.
    std::optional<QString> reportPath();
    // The context of an output of the open game; the comments file only when the
    // options take the comments.
    ReportContext context(const OutputOptions& options);

private:
    FrmTombolix& f;
};

} // namespace tbx
