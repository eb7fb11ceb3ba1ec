#pragma once

#include <QStringList>

namespace tbx {
class FrmTombolix;
}

namespace tbx::test {

// Every way the board of a window breaks the rules the rest of the program relies
// on, one sentence each; empty for a sound board. Checked after a game is loaded
// by the tests and by the fuzz targets:
// - 24 to 264 lines, a highest number of 25 to 54, 5, 6, 10, 15 or 20 player
//   columns, with their menu items checked;
// - names in their stored form, picks the text of a number within 1 to the
//   highest number;
// - each line's match count equal to its matched picks (empty for none), and a
//   line lit as complete exactly when every column is matched;
// - the working lists, the player count, the last selected number and the start
//   date in agreement with the grids and with each other.
QStringList boardFaults(const FrmTombolix& f);

// The whole board, one text per grid row listing every cell's text and colours,
// then the game-wide values and the working lists: two windows that show the same
// game give the same picture. The web address is left out: a save writes the
// program's own.
QStringList boardPicture(const FrmTombolix& f);

} // namespace tbx::test
