#pragma once

#include "Game.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace tbx {

// Lines holding the same set of picks share any prize, so the organiser wants to
// know before the draw. Only player lines holding all the game's picks are
// compared.

struct IdenticalGroup {
    std::vector<int> picks; // ascending
    std::vector<int> lines; // positions in game order, ascending; at least two
    bool operator==(const IdenticalGroup&) const = default;
};

// Every group of lines with the same picks, ordered by their first line.
std::vector<IdenticalGroup> identicalGroups(const Game& game);

// The set of a line's picks as one bit per number (numbers are at most 54).
std::uint64_t pickSet(const PlayerLine& line);

// The groups of lines holding each of `sets` (ascending) where they stand now, those
// of two lines or more, ordered by their first line: one pass over the lines, for
// following a few groups already found.
std::vector<IdenticalGroup> identicalGroupsOf(const Game& game,
                                              const std::vector<std::uint64_t>& sets);

// "Ann (line 3)".
QString lineLabel(const Game& game, int line);

// What the window says when lines have come to hold the same picks:
// "Ann (line 3) and Bob (line 17) hold the same picks." — two groups and three
// lines of a group named at most, the rest counted.
QString identicalNotice(const Game& game, const std::vector<IdenticalGroup>& groups);

// Every group as plain text, for the clipboard.
QString identicalText(const Game& game, const std::vector<IdenticalGroup>& groups);

} // namespace tbx
