#pragma once

#include "app/rules/Workspace.h"
#include "output/TextReportWriter.h"

#include <optional>

namespace tbx {

// The files of the File menu's Files submenu, kept in the game's per-game folder.
enum class OutputKind { TextReport = 0, Spreadsheet = 1 };

// The text report of the open game (see textReport): Print to File, and the Files
// submenu that opens the reports kept in the game's folder.
class PrintToFile {
public:
    explicit PrintToFile(Workspace& workspace) : w(workspace) {}

    // The whole report. Refreshes the weeks text of the information bar. Throws
    // AppError when the comments file cannot be read.
    QByteArray reportText(const OutputOptions& options);
    // Writes the report to `path`, replacing any file there; the error when it fails.
    std::optional<AppError> writeTextReport(const OutputOptions& options, const QString& path);
    // What Print to File wrote: nothing (no game file is open), the report at `path`,
    // or a failure; and where the focus goes before the user is told.
    struct Printed {
        bool tried = false;
        QString path;
        std::optional<AppError> failure;
        FocusAfter focus = FocusAfter::Unchanged;
    };
    // Print to File: writes the report of the open game into its per-game folder and
    // puts the board back as every command does; closing the print dialog is the
    // dialog's part.
    [[nodiscard]] Printed printToFile(const OutputOptions& options);
    // Then, with the focus back on the editor: a failure in a message box, or the report
    // opened with the desktop's Open action. True when the report was written.
    bool tell(const Printed& printed);
    // The File menu's Files submenu: opens the game's report or spreadsheet when it
    // exists.
    [[nodiscard]] FocusAfter openOutputFile(OutputKind kind);

    // "Error Creating File! (n)" with the error's description.
    static QString failureText(const AppError& e);
    // Where the report of the open game goes, its folder made; raises AppError when no
    // game file is open or the folder cannot be made or written in.
    QString reportPath();
    // The context of an output of the open game; the comments file only when the
    // options take the comments.
    ReportContext context(const OutputOptions& options);

private:
    Workspace& w;
};

} // namespace tbx
