#pragma once

#include "game/IdenticalPicks.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace tbx {

class Board;

// Says once when lines come to hold the same picks as another line — typed,
// drawn at random, imported or loaded — without refusing anything. (The Find
// Identical Picks window takes the editor to a line through Paging::goToLine.)
class IdenticalWatch {
public:
    explicit IdenticalWatch(const Board& board) : m_board(board) {}

    // After any change of the game: a group of lines holding the same picks that is
    // new, or that gained a line, is told in the notice. A line that no longer holds
    // its group's picks leaves the notice; a group down to one line goes from it.
    void check();
    // After a game was loaded: every group it holds is told.
    void gameLoaded();

    // What the window tells, naming the lines by their numbers as they are now (after
    // any move or sort), empty for nothing.
    const QString& notice();
    void dismissNotice();

private:
    struct Known {
        std::uint64_t set;
        int lines;
    };
    void retell();

    const Board& m_board;
    std::vector<Known> m_known;        // sets held by two or more lines, ascending
    std::vector<std::uint64_t> m_told; // the sets the notice names
    QString m_notice;
    std::uint64_t m_toldOrder = 0; // the board's line order the notice was written for
};

} // namespace tbx
