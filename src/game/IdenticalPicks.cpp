/*
 * Finds the player lines that hold the same picks and words the result as a short notice or a full
 * text. Each line's picks become a 64-bit set, so their order in the columns does not matter and
 * comparing two lines is comparing two integers. One search groups the whole game, the other looks
 * only for given sets; both return groups of two or more lines, ordered by their first line, which
 * the two text functions then word.
 */
#include "IdenticalPicks.h"

#include "Nearest.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <utility>

namespace tbx {

namespace {
// Groups and lines of a group named in the notice; the rest are counted.
constexpr int kNamedGroups = 2;
constexpr int kNamedLines = 3;

QString labels(const Game& game, const std::vector<int>& lines) {
    QStringList out;
    const int count = static_cast<int>(lines.size());
    // Up to 3 lines are all named. Beyond that only 2 are, so the rest is at least 2 and the
    // plural holds: 5 lines give two names and "3 more lines".
    const int named = count > kNamedLines ? kNamedLines - 1 : count;
    for (int i = 0; i < named; ++i)
        out << lineLabel(game, lines[static_cast<size_t>(i)]);
    if (named < count)
        out << QStringLiteral("%1 more lines").arg(count - named);
    return spokenList(out);
}

// The reverse of pickSet, lowest number first: bits 3 and 5 give 3, 5.
std::vector<int> numbersOf(std::uint64_t set) {
    std::vector<int> numbers;
    for (int n = 1; n < 64; ++n) {
        if (set & (std::uint64_t{1} << n))
            numbers.push_back(n);
    }
    return numbers;
}

void orderByFirstLine(std::vector<IdenticalGroup>& groups) {
    // Every group must hold a line, since front() needs one. A line belongs to one group only, so
    // no two groups tie and the order is fixed.
    std::sort(groups.begin(), groups.end(), [](const IdenticalGroup& a, const IdenticalGroup& b) {
        return a.lines.front() < b.lines.front();
    });
}

bool compared(const Game& game, const PlayerLine& line) {
    return line.isPlayer() && holdsAllPicks(game, line);
}
} // namespace

std::uint64_t pickSet(const PlayerLine& line) {
    std::uint64_t set = 0;
    for (const Pick& p : line.picks) {
        // An empty column (0) sets no bit, and 64 or more would shift past the type's width. The
        // one is 64 bits wide because numbers above 31 would overflow an int. Picks 5 and 3 give
        // 32 + 8 = 40 in either order; a number held twice counts once.
        if (p.number > 0 && p.number < 64)
            set |= std::uint64_t{1} << p.number;
    }
    return set;
}

std::vector<IdenticalGroup> identicalGroups(const Game& game) {
    std::vector<std::pair<std::uint64_t, int>> sets;
    sets.reserve(game.lines.size());
    for (int i = 0; i < game.lineCount(); ++i) {
        const PlayerLine& line = game.lines[static_cast<size_t>(i)];
        if (compared(game, line))
            sets.emplace_back(pickSet(line), i);
    }
    // Pairs sort by set, then by line, which puts equal sets side by side and keeps each group's
    // lines in game order.
    std::sort(sets.begin(), sets.end());
    std::vector<IdenticalGroup> groups;
    for (size_t i = 0; i < sets.size();) {
        size_t end = i + 1;
        while (end < sets.size() && sets[end].first == sets[i].first)
            ++end;
        if (end - i > 1) {
            IdenticalGroup group;
            group.picks = numbersOf(sets[i].first);
            for (size_t k = i; k < end; ++k)
                group.lines.push_back(sets[k].second);
            groups.push_back(std::move(group));
        }
        i = end;
    }
    orderByFirstLine(groups);
    return groups;
}

std::vector<IdenticalGroup> identicalGroupsOf(const Game& game,
                                              const std::vector<std::uint64_t>& sets) {
    // One slot for each wanted set, at the same index, so a position in `sets` is also the
    // position of its group.
    std::vector<IdenticalGroup> found(sets.size());
    for (int i = 0; i < game.lineCount(); ++i) {
        const PlayerLine& line = game.lines[static_cast<size_t>(i)];
        if (!compared(game, line))
            continue;
        const std::uint64_t set = pickSet(line);
        // The binary search needs `sets` in ascending order. If a set were listed twice, only its
        // first slot would collect lines.
        const auto at = std::lower_bound(sets.begin(), sets.end(), set);
        if (at != sets.end() && *at == set)
            found[static_cast<size_t>(at - sets.begin())].lines.push_back(i);
    }
    std::vector<IdenticalGroup> groups;
    for (size_t k = 0; k < sets.size(); ++k) {
        // A set held by one line or none is not a group.
        if (found[k].lines.size() < 2)
            continue;
        found[k].picks = numbersOf(sets[k]);
        groups.push_back(std::move(found[k]));
    }
    orderByFirstLine(groups);
    return groups;
}

QString lineLabel(const Game& game, int line) {
    const QString& name = game.lines[static_cast<size_t>(line)].name;
    return (name.isEmpty() ? QStringLiteral("(no name)") : name) +
           QStringLiteral(" (line %1)").arg(line + 1);
}

QString identicalNotice(const Game& game, const std::vector<IdenticalGroup>& groups) {
    if (groups.empty())
        return {};
    const int named = std::min(static_cast<int>(groups.size()), kNamedGroups);
    QStringList sentences;
    for (int g = 0; g < named; ++g)
        sentences << labels(game, groups[static_cast<size_t>(g)].lines) +
                         QStringLiteral(" hold the same picks.");
    // Three groups leave 1 and take the singular sentence, five leave 3 and take the plural.
    const int more = static_cast<int>(groups.size()) - named;
    if (more == 1)
        sentences << QStringLiteral("One more group of lines holds the same picks.");
    else if (more > 1)
        sentences << QStringLiteral("%1 more groups of lines hold the same picks.").arg(more);
    return sentences.join(QLatin1Char(' '));
}

QString identicalText(const Game& game, const std::vector<IdenticalGroup>& groups) {
    if (groups.empty())
        return QStringLiteral("No two lines hold the same picks.\n");
    QStringList out;
    out << QStringLiteral("Identical picks");
    for (const IdenticalGroup& group : groups) {
        // The empty string puts a blank line before each group.
        out << QString() << numberList(group.picks);
        for (int line : group.lines)
            out << QStringLiteral("  ") + lineLabel(game, line);
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace tbx
