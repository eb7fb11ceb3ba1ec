/*
 * Works out which numbers each full player line still waits for and what drawing each open number
 * would do, then puts that into words. nearestToComplete gathers the result in a Nearest;
 * nearestSummary, nearestText and namesOf work from that alone, so they describe the game as it
 * stood then. lineTip asks the game directly instead, because it also describes lines whose picks
 * are not all chosen.
 */
#include "Nearest.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace tbx {

namespace {
const QString kDash = QStringLiteral(" \u2014 ");

// Empty picks are skipped, so an empty result means a complete line only once the caller knows
// that all picks are chosen.
std::vector<int> stillNeeded(const Game& game, const PlayerLine& line) {
    std::vector<int> needs;
    needs.reserve(line.picks.size());
    for (const Pick& p : line.picks) {
        if (p.number != 0 && !game.isDrawn(p.number))
            needs.push_back(p.number);
    }
    std::sort(needs.begin(), needs.end());
    return needs;
}

// A name as a reader compares it, case and the blanks around it aside, as one number:
// two names taken for one by a rare clash of numbers only gain their line numbers.
std::uint64_t nameKey(const QString& name) {
    std::uint64_t key = 14695981039346656037ull;
    for (const QChar c : QStringView(name).trimmed()) {
        // Names are mostly plain letters: those fold without the character tables.
        const char16_t u = c.unicode();
        key ^= u < 0x80 ? (u >= 'A' && u <= 'Z' ? u | 0x20 : u) : c.toCaseFolded().unicode();
        key *= 1099511628211ull;
    }
    return key;
}

// For each line of the game, whether another line holds the same name: one pass over
// the names and a sort of their keys.
std::vector<bool> sharedNames(const Game& game) {
    std::vector<std::pair<std::uint64_t, int>> keys;
    keys.reserve(game.lines.size());
    for (int i = 0; i < game.lineCount(); ++i) {
        const PlayerLine& line = game.lines[static_cast<size_t>(i)];
        if (line.isPlayer())
            keys.emplace_back(nameKey(line.name), i);
    }
    // Sorting brings equal keys side by side, so comparing neighbours finds every group: of three
    // equal names the middle one is marked by both comparisons. Lines that are no player have no
    // key and stay false.
    std::sort(keys.begin(), keys.end());
    std::vector<bool> shared(game.lines.size(), false);
    for (size_t k = 1; k < keys.size(); ++k) {
        if (keys[k].first == keys[k - 1].first) {
            shared[static_cast<size_t>(keys[k].second)] = true;
            shared[static_cast<size_t>(keys[k - 1].second)] = true;
        }
    }
    return shared;
}
} // namespace

bool holdsAllPicks(const Game& game, const PlayerLine& line) {
    return std::all_of(line.picks.begin(), line.picks.end(),
                       [](const Pick& p) { return p.number != 0; }) &&
           static_cast<int>(line.picks.size()) == game.columns();
}

QString spokenList(QStringList items) {
    if (items.size() <= 1)
        return items.join(QString());
    const QString last = items.takeLast();
    return items.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString numberList(const std::vector<int>& numbers) {
    QStringList out;
    for (int n : numbers)
        out << QString::number(n);
    return spokenList(out);
}

Nearest nearestToComplete(const Game& game) {
    Nearest out;
    // For every number: the lines it would complete and those it would advance.
    std::array<std::vector<int>, HighestNumberMax + 1> completes;
    // Indexed by the number itself, so slot 0 goes unused and picks must stay at or below
    // HighestNumberMax.
    std::array<int, HighestNumberMax + 1> advances{};
    // Names are compared over all player lines, full or not, so Bob gets his line number even when
    // the other Bob is left out below for lacking picks.
    const std::vector<bool> shared = sharedNames(game);
    for (int i = 0; i < game.lineCount(); ++i) {
        const PlayerLine& line = game.lines[static_cast<size_t>(i)];
        if (!line.isPlayer() || !holdsAllPicks(game, line))
            continue;
        const QString name = shared[static_cast<size_t>(i)]
                                 ? line.name + QStringLiteral(" (line %1)").arg(i + 1)
                                 : line.name;
        LineNeeds needs{i, name, stillNeeded(game, line)};
        // A line goes to one side only: needing just 12 it joins completes[12], needing 12 and 41
        // it adds one to advances for both. A complete line has nothing to loop over, yet is still
        // listed.
        if (needs.needs.size() == 1)
            completes[static_cast<size_t>(needs.needs.front())].push_back(i);
        else
            for (int n : needs.needs)
                ++advances[static_cast<size_t>(n)];
        out.lines.push_back(std::move(needs));
    }
    // Stable, so lines needing equally many numbers stay in game order. The positions in completes
    // still hold after the sort, as they refer to the game and not to this list.
    std::stable_sort(
        out.lines.begin(), out.lines.end(),
        [](const LineNeeds& a, const LineNeeds& b) { return a.needs.size() < b.needs.size(); });
    // Open numbers that no line needs are listed too, with zero effects, since nearestSummary
    // takes the size of this list as the count still to draw.
    for (int n = 1; n <= game.highest(); ++n) {
        if (game.state(n) != NumberState::Open)
            continue;
        out.numbers.push_back(
            {n, completes[static_cast<size_t>(n)], advances[static_cast<size_t>(n)]});
    }
    std::stable_sort(out.numbers.begin(), out.numbers.end(),
                     [](const NumberEffect& a, const NumberEffect& b) {
                         // A number that completes one line and advances none comes before one
                         // that completes none and advances nine; full ties stay in ascending
                         // order.
                         if (a.completes.size() != b.completes.size())
                             return a.completes.size() > b.completes.size();
                         return a.advances > b.advances;
                     });
    return out;
}

QString lineTip(const Game& game, const PlayerLine& line) {
    int picks = 0;
    int drawn = 0;
    for (const Pick& p : line.picks) {
        if (p.number == 0)
            continue;
        ++picks;
        drawn += game.isDrawn(p.number) ? 1 : 0;
    }
    if (!line.isPlayer() && picks == 0)
        return {};
    QString tip = (line.isPlayer() ? line.name : QStringLiteral("(no name)")) + kDash +
                  QStringLiteral("%1 of %2 drawn").arg(drawn).arg(game.columns());
    const std::vector<int> needs = stillNeeded(game, line);
    // The count of picks matters: with 10 columns and 8 picks chosen, all drawn, nothing is needed
    // yet the line is not complete, and the tip ends with "2 picks to choose".
    if (picks == game.columns() && needs.empty())
        return tip + kDash + QStringLiteral("complete");
    if (!needs.empty())
        tip += kDash + QStringLiteral("needs ") + numberList(needs);
    if (picks < game.columns()) {
        const int missing = game.columns() - picks;
        tip +=
            kDash + QString::number(missing) +
            (missing == 1 ? QStringLiteral(" pick to choose") : QStringLiteral(" picks to choose"));
    }
    return tip;
}

QStringList namesOf(const Nearest& nearest, const std::vector<int>& lines) {
    QStringList out;
    for (int line : lines) {
        // The position is one in the game, while nearest.lines is sorted by need, so it cannot
        // serve as an index. A position not listed there is passed over.
        const auto named = std::find_if(nearest.lines.begin(), nearest.lines.end(),
                                        [line](const LineNeeds& l) { return l.line == line; });
        if (named != nearest.lines.end())
            out << named->name;
    }
    return out;
}

QString nearestSummary(const Nearest& nearest) {
    if (nearest.lines.empty())
        return QStringLiteral("No line holds all its picks yet.");
    const auto complete = std::count_if(nearest.lines.begin(), nearest.lines.end(),
                                        [](const LineNeeds& l) { return l.needs.empty(); });
    return QStringLiteral("%1 of %2 full lines complete; %3 numbers still to draw.")
        .arg(complete)
        .arg(nearest.lines.size())
        .arg(nearest.numbers.size());
}

QString nearestText(const Nearest& nearest) {
    QStringList out;
    out << QStringLiteral("Nearest to complete") << nearestSummary(nearest) << QString();
    for (const LineNeeds& l : nearest.lines) {
        out << (l.needs.empty() ? l.name + kDash + QStringLiteral("complete")
                                : l.name + kDash + QStringLiteral("needs ") + numberList(l.needs));
    }
    out << QString() << QStringLiteral("Numbers still to draw");
    for (const NumberEffect& e : nearest.numbers) {
        QString line = QString::number(e.number);
        // Completed lines are told only when there are some, but advances even at 0: "12 —
        // completes Ann — advances 0 lines".
        if (!e.completes.empty())
            line +=
                kDash + QStringLiteral("completes ") + spokenList(namesOf(nearest, e.completes));
        line +=
            kDash + QStringLiteral("advances %1 %2")
                        .arg(e.advances)
                        .arg(e.advances == 1 ? QStringLiteral("line") : QStringLiteral("lines"));
        out << line;
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace tbx
