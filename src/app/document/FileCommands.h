#pragma once

#include "app/rules/Workspace.h"
#include "game/Game.h"

#include <QString>
#include <optional>

namespace tbx {

class FileSystem;
class GameFile;
class PickTools;
class SelectionTools;
struct AppError;
struct FileDialogRequest;

// What clearBoard takes away.
enum class ClearMode { SelectedNumbers, PicksAndCounts, Players };

// The File menu's commands and the routines they share, on the workspace and the
// game's file. The print dialog they lead to is the window's.
class FileCommands {
public:
    FileCommands(Workspace& workspace, GameFile& file, PickTools& picks, SelectionTools& selection)
        : ws(workspace), m_file(file), m_picks(picks), m_selection(selection) {}

    // The File menu's commands.
    [[nodiscard]] FocusAfter newGame();
    [[nodiscard]] FocusAfter open();
    // Save (asks for a file name for a game without one).
    [[nodiscard]] FocusAfter save();
    [[nodiscard]] FocusAfter saveAs();
    // Co&mments... opens the game's comments file, made from the template when missing.
    [[nodiscard]] FocusAfter comments();
    // Spreadsheet... : true for a saved game once the spreadsheet writer has been found
    // (the window then opens the print dialog in spreadsheet mode); otherwise the
    // command is over and the editor takes the focus.
    [[nodiscard]] bool spreadsheet();
    // The Files submenu: the game's text report and spreadsheet, opened with the
    // desktop's Open action.
    [[nodiscard]] FocusAfter openTextReportFile();
    [[nodiscard]] FocusAfter openSpreadsheetFile();

    // The question asked before the open game is replaced or the window closes:
    // false when the user cancelled, or asked for a save that did not happen.
    bool offerSave();
    // Opens `path` into the board; a failure is reported and leaves an empty board.
    void openGame(const QString& path);
    // The failure handler of every open: an empty board, no file, the message, and the
    // focus on the editor.
    void reportOpenFailure(const QString& path, const AppError& e);
    // Runs saveGame and tells the user when it fails; true when the board is now
    // saved (in its own file, or in another one chosen after the drive check).
    bool saveOpenGame();
    // Both title labels from a game file's path (the name without ".tbx").
    void setTitlesFromPath(const QString& path);
    // The open game becomes the one the recall item brings back.
    void rememberAsLastGame(const QString& path);

    // Clears part of the board for another game.
    void clearBoard(ClearMode mode);
    // Undo Changes: throws away the changes since the last save by reading the file
    // again; the focus goes back to the editor.
    [[nodiscard]] FocusAfter undoChanges();
    // Before saving to another drive: makes sure the file can be reached. When the
    // user gives up, saveCancelled is set and the game goes to a new file with Save As.
    void checkSaveDrive();
    // The folder of the open game file when new files cannot be made in it, so the
    // game can be played but not saved there; nothing otherwise.
    std::optional<QString> unwritableGameFolder() const;
    // Tells the user, once a game has been opened, that it cannot be saved where it is.
    void noteUnwritableGameFolder();
    // "Unable to save this game." with the error's number, and what went wrong with
    // the file or its folder when that is known.
    QString saveFailureText(const AppError& e) const;
    // The message for a game file that another program holds open.
    static QString inUseText(const QString& path);
    // The message when a file chosen with Save As could not be replaced, with the
    // number of its cause.
    QString replaceFailureText(const QString& path, const AppError& e) const;
    // Raises AppError when the open game file can no longer be written where it was
    // opened: gone (53), its folder gone (76), or read-only (75).
    void checkGameFileStillThere() const;

    // True when both paths name the same file (the second may be empty).
    static bool sameFile(const FileSystem& fs, const QString& a, const QString& b);
    // A game would be replaced with unsaved work: changes, or players in no file.
    bool askedToReplace() const;

private:
    enum class SaveAnswer { Yes, No, Cancel };
    // Save and Save As: true when the game is now in the file (the one chosen) and has
    // no unsaved change.
    bool saveNow();
    bool saveAsChosen();
    // The question itself, with the prompting options.
    SaveAnswer askToSave();
    // The file dialogs' shared request: the program folder, the game files' filter.
    static FileDialogRequest gameFileRequest(const QString& title, const QString& folder);
    // The program folder current, the visible editor focused at once: Save and Save As
    // also end the save question, and what asked it may go on to tell the user something.
    FocusAfter endCommand();
    // Save As onto another file than the open one, through a copy of the open file.
    bool saveAsCopy(const QString& path);
    // Save As for a game with no file of its own.
    bool saveAsNew(const QString& path);
    // A file another program holds open is not replaced under it: the other program
    // would lose the file it saves into. Tells the user and returns true when `path` is held.
    bool refuseHeldFile(const QString& path);
    // Forgets the game's file: the state reportOpenFailure and New Game leave.
    void showNoFile();

    Workspace& ws;
    GameFile& m_file;
    PickTools& m_picks;
    SelectionTools& m_selection;
    // Set by checkSaveDrive when its Save As put the game into a new file.
    bool m_savedElsewhere = false;
};

} // namespace tbx
