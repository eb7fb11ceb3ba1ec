#pragma once

#include "platform/AppError.h"
#include "platform/Workbook.h"

#include <QString>
#include <optional>

namespace tbx {

class Game;

// The players as a workbook, for spreadsheet programs. A CSV file carries no types:
// a spreadsheet program opening one reads a name such as "0042", "1e5", "TRUE", "3/4"
// or "12:30" as a number, a truth value, a date or a time. In a workbook each cell
// says what it holds, so names stay the text they are.

// One sheet "Players" with the rows of the players CSV: the header ("Name", "Pick 1"..,
// "Matches") and one row per player in game order, names as text, picks and matches
// as numbers, an empty pick as an empty cell.
sheet::Sheet playersSheet(const Game& game);

// Whether the players go out to `path` as a workbook: it ends in ".xlsx" (in any
// case). Any other name gets CSV.
bool isWorkbookPath(const QString& path);

// Writes the players' workbook at `path`: into a temporary file beside it, renamed
// onto the name, so a link there is replaced and never written through and a failed
// write leaves the old file. The error is 75 when the file cannot be written.
std::optional<AppError> writePlayersWorkbook(const Game& game, const QString& path);

} // namespace tbx
