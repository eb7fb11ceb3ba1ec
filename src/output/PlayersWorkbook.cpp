/*
 * Lays the game's players out as a sheet in memory and hands it to the workbook writer, whose
 * error, if there is one, goes straight back to the caller.
 */
#include "PlayersWorkbook.h"

#include "game/Game.h"

namespace tbx {

sheet::Sheet playersSheet(const Game& game) {
    sheet::Sheet s;
    s.name = QStringLiteral("Players");
    // The name column is text for what is typed into it later too.
    sheet::Format text;
    text.numberFormat = QStringLiteral("@");
    s.formatColumn(1, text);
    s.setColumnWidth(1, NameLengthMax + 2);
    // Column 1 holds the name, so pick c sits in column c + 1, and a six-pick game has its matches
    // in column 8.
    const int matchesCol = game.columns() + 2;
    s.setText(1, 1, QStringLiteral("Name"));
    for (int c = 1; c <= game.columns(); ++c)
        s.setText(1, c + 1, QStringLiteral("Pick %1").arg(c));
    s.setText(1, matchesCol, QStringLiteral("Matches"));
    sheet::Format bold;
    bold.bold = true;
    s.formatRow(1, bold);

    // Row 1 is the header. The row advances for players alone, so skipped lines leave no gaps in
    // the sheet.
    int row = 2;
    for (const PlayerLine& line : game.lines) {
        if (!line.isPlayer())
            continue;
        s.setText(row, 1, line.name);
        for (size_t c = 0; c < line.picks.size(); ++c) {
            if (line.picks[c].number != 0)
                s.setNumber(row, static_cast<int>(c) + 2, line.picks[c].number);
        }
        s.setNumber(row, matchesCol, line.matches());
        ++row;
    }
    return s;
}

bool isWorkbookPath(const QString& path) {
    return path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
}

std::optional<AppError> writePlayersWorkbook(const Game& game, const QString& path) {
    return sheet::saveWorkbook(playersSheet(game), path);
}

} // namespace tbx
