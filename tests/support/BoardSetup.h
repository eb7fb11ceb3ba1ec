#pragma once

#include "board/Board.h"

#include <QString>

namespace tbx::test {

// Puts a text into a player-grid cell as the game holds it and shows the line
// again: column 1 takes a name (without its one leading space), a pick column a
// number ("" for none), unmatched. The count follows from the picks.
inline void putCell(Board& b, int row, int col, const QString& text) {
    PlayerLine& line = b.lineAt(row);
    if (col == 1)
        line.name = text.startsWith(QLatin1Char(' ')) ? text.mid(1) : text;
    else if (col >= FirstPickCol)
        line.picks[static_cast<size_t>(col - FirstPickCol)] = Pick{text.toInt(), false};
    b.paintRow(row);
}

// Gives a number a state and shows it; the lines keep their marks.
inline void putNumber(Board& b, int number, NumberState state) {
    b.game().setState(number, state);
    b.paintNumber(number);
}

// Gives the game the start date a text writes (m/d/yy or m/d/yyyy); anything else,
// such as "Start Date", leaves it without one.
inline void putStartDate(Board& b, const QString& text) {
    const QDate date = Game::parseDate(text);
    b.game().startDate = date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace tbx::test
