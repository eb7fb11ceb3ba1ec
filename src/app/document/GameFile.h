#pragma once

#include "app/rules/Workspace.h"
#include "files/GameStore.h"

#include <QString>
#include <memory>

namespace tbx {

class FileCommands;
class GameShape;

// The open game's file (see GameStore): opening it for the window, creating,
// saving the board into it and loading it onto the board.
class GameFile {
public:
    GameFile(Workspace& workspace, GameShape& shape, FileCommands& commands)
        : ws(workspace), m_shape(shape), m_commands(commands) {}

    // Opens a game file exclusively with the game password; false when it cannot be opened.
    bool openGameDatabase(const QString& path);
    // The same, raising AppError with the reason.
    void openDatabase(const QString& path);
    void closeDatabase();
    // True when another program holds the file at `path` open: the exclusive open
    // that Open makes is refused there as in use (3045).
    bool heldByAnotherProgram(const QString& path) const;
    bool isOpen() const { return m_db != nullptr; }
    Database* database() { return m_db.get(); }

    // Creates the file named by the document's path with its three tables and keeps it open.
    // On failure raises creationFailed, reports "Unable to save this game." and
    // leaves no file and no game path behind.
    void createGameFile();
    bool creationFailed = false;

    // Writes the board into the open file in one transaction; raises AppError when
    // it fails (the file then holds what it held before). False when the user
    // chose to save elsewhere instead. A save that reached the file, written or not,
    // gives the focus to the editor of a window on screen at once: a failure is told next.
    bool saveGame();
    // Reads the open file into the board; raises AppError when it cannot. The focus
    // goes as after a save.
    void loadGame();
    // Brings the open file up to date.
    void upgradeGameFile() { GameStore::upgradeGameFile(*m_db); }

    // The password game files are keyed with (a setting).
    QString gamePassword() const;

private:
    void finish();
    Workspace& ws;
    GameShape& m_shape;
    FileCommands& m_commands;
    std::unique_ptr<Database> m_db;
};

} // namespace tbx
