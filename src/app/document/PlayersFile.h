#pragma once

#include "app/rules/Workspace.h"
#include "game/PlayersCsv.h"

#include <QString>
#include <functional>
#include <vector>

namespace tbx {

class GameShape;

// A line of a players file as the import's preview lists it.
struct IncomingLine {
    int fileLine = 0; // the line of the file its row starts on
    int gameLine = 0; // the line of the game it goes into, from 1
    QString name;
    QString picks; // the picks, separated by blanks
    bool operator==(const IncomingLine&) const = default;
};

// What Import Players... shows before anything changes: the lines that would come
// in, every row that is refused, and whether the import can go ahead.
struct ImportPreview {
    QString title;
    QString file;    // the path of the players file
    QString summary; // what importing would do, or why it cannot
    QString advice;  // what to do about refused rows; empty when there are none
    std::vector<CsvRefusal> refused;
    std::vector<IncomingLine> incoming;
    bool canImport = false;
};

// Import Players... and Export Players... of the File menu: players in and out of the
// open game as CSV files, and out as a workbook too.
class PlayersFile {
public:
    PlayersFile(Workspace& workspace, GameShape& shape) : ws(workspace), m_shape(shape) {}

    // Shows the import's preview and waits for the user: true when they chose to import.
    using Confirm = std::function<bool(const ImportPreview&)>;

    // Asks for a players file, reads it against the game and shows the preview with
    // `confirm` (without it nothing is imported); the players come in only when the
    // user confirms an import without refused rows.
    [[nodiscard]] FocusAfter importPlayers(const Confirm& confirm);
    // Asks for a file name and writes the game's players into it: as a workbook when
    // it ends in ".xlsx", else as CSV.
    [[nodiscard]] FocusAfter exportPlayers();

    // What the preview shows for an import read from `path`.
    static ImportPreview preview(const PlayersImport& import, const QString& path, int gameLines);
    // Brings the players of an acceptable import into the game as typing them would,
    // after the last player, adding lines as Add Row does; the game is then changed,
    // not saved. The name editor is then over the first line that came in.
    [[nodiscard]] FocusAfter applyImport(const PlayersImport& import);

private:
    Workspace& ws;
    GameShape& m_shape;
};

} // namespace tbx
