#pragma once

#include "Game.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace tbx {

// How near each line is to complete, and which undrawn number matters most.

// A player line holding all its picks, with the numbers it still needs (ascending).
struct LineNeeds {
    int line = 0; // position in game order
    QString name; // "Bob", or "Bob (line 2)" where another line of the game is named so too
    std::vector<int> needs;
    bool operator==(const LineNeeds&) const = default;
};

// What drawing one undrawn number of the game would do.
struct NumberEffect {
    int number = 0;
    std::vector<int> completes; // lines it would complete, in game order
    int advances = 0;           // other lines it would bring one number nearer
    bool operator==(const NumberEffect&) const = default;
};

struct Nearest {
    std::vector<LineNeeds> lines;      // fewest numbers needed first, then game order
    std::vector<NumberEffect> numbers; // most decisive first
    bool operator==(const Nearest&) const = default;
};

// Lines without a name, or with fewer picks than the game's columns, cannot
// complete and are left out; so are complete lines from the numbers' effects.
Nearest nearestToComplete(const Game& game);

// The tool tip of a line: "Ann — 8 of 10 drawn — needs 12 and 41", "Ann — 10 of 10
// drawn — complete", nothing for a line without a name and picks.
QString lineTip(const Game& game, const PlayerLine& line);

// Whether every pick column of the line holds a pick.
bool holdsAllPicks(const Game& game, const PlayerLine& line);

// "a", "a and b", "a, b and c".
QString spokenList(QStringList items);

// "12", "12 and 41", "3, 12 and 41".
QString numberList(const std::vector<int>& numbers);

// The names of `lines` (positions of lines in `nearest.lines`) as the window shows them.
QStringList namesOf(const Nearest& nearest, const std::vector<int>& lines);

// "3 of 12 full lines complete; 40 numbers still to draw."
QString nearestSummary(const Nearest& nearest);

// The whole list as plain text with its summary, for the clipboard.
QString nearestText(const Nearest& nearest);

} // namespace tbx
