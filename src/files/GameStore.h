#pragma once

#include "Database.h"
#include "game/Game.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

namespace tbx {

// The game file: one encrypted database per game with the tables Playerx (one
// record per player line), Numberx (one per selection-grid row) and Miscx
// (game-wide values). Every cell is stored as its text, with "  w" appended for a
// drawn number or a matched pick and "  x" for a number out of the game. A game is
// read from it into a Game and written into it from one. Drawx holds the draw log
// (see GameFileDrawLog.cpp); files written before it existed lack it until their
// next save.
class GameStore {
public:
    // Makes a new file at `path` with the three tables for `columns` pick columns.
    static std::unique_ptr<Database> create(const QString& path, const QString& password,
                                            int columns);

    // The shape of a game file the loader can read and the save can write into: the
    // three tables with fields that take what is written, Playerx with N + 2 fields
    // for one of the game's column counts N, and a Miscx record. Returns N; raises
    // AppError (3343, or 3021 without a Miscx record) for any other file.
    static int checkLayout(Database& db);
    // checkLayout, and every record of the three tables (and of Drawx) reads back.
    static void proveGameFile(Database& db);
    // Brings a file written by another version up to date.
    static void upgradeGameFile(Database& db);
    // Whether the file was written by this version (reading it needs no upgrade).
    static bool isUpToDate(Database& db);

    // Reads a file that checkLayout found to have `columns` pick columns (and that is
    // up to date) into a game. Every value is brought to the form the program itself
    // stores: names trimmed and cut, picks as numbers of the game, marks on named
    // lines only, lines and highest number within their limits. The web address is
    // left in `webAddress` when the file has one.
    static Game readGame(Database& db, int columns, std::optional<QString>* webAddress = nullptr);
    // Checks the layout, brings the file up to date and reads it.
    static Game loadGameFile(Database& db);
    // Writes the game into the file's tables (no transaction of its own).
    static void writeGame(Database& db, const Game& game);

    // The draw log's table, Drawx: a file without one is a game all the same; one
    // it has must take what the save writes (else 3343).
    static void checkDrawLogLayout(Database& db);
    // Reads every record of Drawx, as a proof that it can be read.
    static void proveDrawLog(Database& db);
    // The log as the file holds it, oldest first; nothing without Drawx. Records
    // the program would not have written (an unknown number, mark or way, a time
    // that is none) are left out.
    static std::vector<DrawLogEntry> readDrawLog(Database& db);
    // Brings Drawx to the game's log, making the table when the file has none. The
    // records already there are kept when they are the log's beginning (the file
    // was read or last saved from this game), so a save adds only the new ones;
    // else the table is written anew.
    static void writeDrawLog(Database& db, const std::vector<DrawLogEntry>& log);
    // How Drawx stores a time: UTC, "yyyy-MM-ddThh:mm:ssZ".
    static QString drawTimeText(const QDateTime& when);

    // The Version value of this program: major and minor version as digits.
    static QString versionString();
};

} // namespace tbx
