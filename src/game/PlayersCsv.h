#pragma once

#include "Game.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace tbx {

// Players files: comma- or semicolon-separated values (RFC 4180) in UTF-8, one player
// a row: a name and up to one pick per pick column, with an optional header row. They
// are read against a game with the rules typing follows (Game::storedName for names),
// and come in whole or not at all.

// The largest players file read. The largest game (264 lines of a name and 20 picks)
// takes about 20 kB.
inline constexpr qint64 PlayersCsvMaxBytes = 2 * 1024 * 1024;

// A row of the file that can come into the game.
struct CsvPlayer {
    int line = 0;           // the line of the file its row starts on, from 1
    QString name;           // as the game stores it
    std::vector<int> picks; // in the order of the file, empty fields left out
    bool operator==(const CsvPlayer&) const = default;
};

// What keeps a row, or the whole file, out of the game.
struct CsvRefusal {
    int line = 0; // the line of the file; 0 for the file as a whole
    QString reason;
    bool operator==(const CsvRefusal&) const = default;
};

// A players file read against a game.
struct PlayersImport {
    // Set when the file is no players file at all (empty, binary, broken quoting, too
    // big); nothing below is filled in then.
    std::optional<CsvRefusal> failure;
    char separator = ',';
    int headerLine = 0;              // the header row, left out; 0 without one
    std::vector<CsvPlayer> players;  // the rows that pass, in file order
    std::vector<CsvRefusal> refused; // the rows that do not, in file order
    int firstPosition = 0;           // where the first player goes: after the last player
    QString overflow;                // why the players do not fit; empty when they do

    // Nothing refused, and at least one player to bring in.
    bool acceptable() const;
    // Everything that refuses the import, the file's failure or its overflow first.
    std::vector<CsvRefusal> problems() const;
};

// Reads the bytes of a players file against `game`: its pick columns, its highest
// number, and the room left after its last player.
PlayersImport readPlayersCsv(const QByteArray& bytes, const Game& game);

// Puts the players of an acceptable import into `game` as typing them would: each in
// the next line after the last player, the game growing as needed, names and picks as
// the game stores them, picks of drawn numbers matched. Returns the positions filled.
std::vector<int> addPlayers(Game& game, const PlayersImport& import);

// The game's players as a players file: a header row ("Name", "Pick 1".., "Matches"),
// then one row per player in game order, in UTF-8 with a byte-order mark and CR LF
// line ends. A name a spreadsheet would take for a formula (its first visible
// character "=", "+", "-" or "@") gets a leading apostrophe, which reading the file
// takes off again: whatever names the game holds, the file reads back as they are.
// CSV carries no types; output/PlayersWorkbook writes the same rows as a workbook.
QByteArray writePlayersCsv(const Game& game);

} // namespace tbx
