#pragma once

#include "Database.h"
#include "game/Game.h"

#include <QString>
#include <memory>

namespace tbx {

class FrmTombolix;

// The game file: one encrypted database per game with the tables Playerx
// (one record per player line), Numberx (one per selection-grid row) and Miscx
// (game-wide values). Every cell is stored as its text, with "  w" appended for
// a selected number or a matched pick and "  x" for a number out of the game.
class GameFile {
public:
    explicit GameFile(FrmTombolix& form) : f(form) {}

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

    // Creates the file named by gameFilePath with its three tables and keeps it open.
    // On failure raises creationFailed, reports "Unable to save this game." and
    // leaves no file and no game path behind.
    void createGameFile();
    bool creationFailed = false;

    // Writes the board into the open file in one transaction; raises AppError when
    // it fails (the file then holds what it held before). False when the user
    // chose to save elsewhere instead.
    bool saveGame();
    // Reads the open file into the board; raises AppError when it cannot.
    void loadGame();
    // Brings a file written by another version up to date.
    void upgradeGameFile() { upgradeGameFile(*m_db); }
    static void upgradeGameFile(Database& db);

    // Reads a file that checkLayout found to have `columns` pick columns (and that is
    // up to date) into a game. Every value is brought to the form the program itself
    // stores: names trimmed and cut, picks as numbers of the game, marks on named
    // lines only, lines and highest number within their limits. The web address is
    // left in `webAddress` when the file has one.
    static Game readGame(Database& db, int columns,
                         std::optional<QString>* webAddress = nullptr);
    // Checks the layout, brings the file up to date and reads it.
    static Game loadGameFile(Database& db);
    // Writes the game into the file's three tables (no transaction of its own).
    static void writeGame(Database& db, const Game& game);

    // The Version value of this program: major and minor version as digits.
    static QString versionString();
    // The password game files are keyed with (a setting).
    QString gamePassword() const;

    // The shape of a game file the loader can read and the save can write into: the
    // three tables with fields that take what is written, Playerx with N + 2 fields
    // for one of the game's column counts N, and a Miscx record. Returns N; raises
    // AppError (3343, or 3021 without a Miscx record) for any other file.
    static int checkLayout(Database& db);
    // checkLayout, and every record of the three tables reads back.
    static void proveGameFile(Database& db);

    // Reads a stored start date (m/d/yy or m/d/yyyy); invalid when it is none.
    static QDate parseDate(const QString& text);

private:
    void finish();
    FrmTombolix& f;
    std::unique_ptr<Database> m_db;
};

} // namespace tbx
