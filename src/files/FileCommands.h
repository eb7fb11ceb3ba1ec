#pragma once

#include <QString>
#include <optional>

namespace tbx {

class FrmTombolix;
struct AppError;

// What clearBoard takes away.
enum class ClearMode { SelectedNumbers, PicksAndCounts, Players };

// The File menu's commands and the routines they share.
class FileCommands {
public:
    explicit FileCommands(FrmTombolix& form) : f(form) {}

    // The File menu's commands. Until they arrive these are placeholders that do
    // nothing (save returns false).
    void newGame();
    void open();
    // Save (asks for a file name for a game without one).
    bool save();
    void saveAs();
    // Print... opens the print dialog.
    void print();
    // Co&mments... opens the game's comments file.
    void comments();
    // Spreadsheet... opens the print dialog in spreadsheet mode.
    void spreadsheet();
    // The Files submenu: the game's text report and spreadsheet, opened with the
    // desktop's Open action.
    void openTextReportFile();
    void openSpreadsheetFile();

    // Names of the outputs kept in the per-game folder.
    static QString textReportFileName(const QString& gameName);
    static QString spreadsheetFileName(const QString& gameName);
    // Clears part of the board for another game.
    void clearBoard(ClearMode mode);
    // Before saving to another drive: makes sure the file can be reached. For now a
    // placeholder that takes the file as reachable.
    void checkSaveDrive();
    // The per-game folder beside the program, created when missing or empty;
    // nothing when no game file is open. Errors are ignored.
    std::optional<QString> prepareGameFolder();

    // The folder of the open game file when new files cannot be made in it, so the
    // game can be played but not saved there; nothing otherwise.
    std::optional<QString> unwritableGameFolder() const;
    // Tells the user, once a game has been opened, that it cannot be saved where it is.
    void noteUnwritableGameFolder();
    // "Unable to save this game." with the error's number, and the folder when the
    // game's folder cannot be written to.
    QString saveFailureText(const AppError& e) const;

private:
    FrmTombolix& f;
};

} // namespace tbx
