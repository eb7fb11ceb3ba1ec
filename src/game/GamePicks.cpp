// The game's operations on the picks of its lines: quick picks, sorting, gathering
// the matched picks to one side, removing them. Each keeps the matches in step with
// the drawn numbers and reports the lines it changed.
#include "Game.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tbx {

void Game::replacePicks(int i, std::vector<Pick> picks, PicksOutcome& out, bool drawnAgain) {
    PlayerLine& line = lines[static_cast<size_t>(i)];
    // Columns a line gains or loses hold no pick: only what they held counts.
    bool same = true;
    for (size_t c = 0; c < std::max(picks.size(), line.picks.size()); ++c) {
        const Pick before = c < line.picks.size() ? line.picks[c] : Pick{};
        const Pick after = c < picks.size() ? picks[c] : Pick{};
        same = same && before == after;
    }
    const bool had = line.hasPicks();
    line.picks = std::move(picks);
    if (same && !drawnAgain)
        return;
    out.changed.push_back(i);
    if (!had && line.hasPicks())
        out.started.push_back(i);
    else if (had && !line.hasPicks())
        out.emptied.push_back(i);
}

template <typename Reorder> void Game::reorderPicks(int i, PicksOutcome& out, Reorder reorder) {
    PlayerLine& line = lines[static_cast<size_t>(i)];
    if (!line.isPlayer())
        return;
    // Reordering keeps the line's picks, so it never starts or empties a line; a
    // copy on the stack tells whether any column changed.
    constexpr size_t kMostPicks = 32;
    const size_t n = line.picks.size();
    if (n > kMostPicks) {
        std::vector<Pick> picks = line.picks;
        reorder(picks);
        replacePicks(i, std::move(picks), out);
        return;
    }
    std::array<Pick, kMostPicks> before;
    std::copy(line.picks.begin(), line.picks.end(), before.begin());
    reorder(line.picks);
    if (!std::equal(line.picks.begin(), line.picks.end(), before.begin()))
        out.changed.push_back(i);
}

namespace {
constexpr int kDrawAttempts = 10000;

// Draws numbers 1 to `highest` for one line, none twice.
class Pool {
public:
    explicit Pool(int highest) : m_highest(highest), m_used(static_cast<size_t>(highest) + 1) {}

    int draw(const UniformDraw& uniform) {
        auto free = [&](int x) {
            return x >= 1 && x <= m_highest && !m_used[static_cast<size_t>(x)];
        };
        int x = 0;
        for (int attempt = 0; attempt < kDrawAttempts && !free(x); ++attempt)
            x = static_cast<int>(std::floor((m_highest + 1) * uniform()));
        // A generator stuck on used numbers cannot hang the window.
        for (int k = 1; k <= m_highest && !free(x); ++k)
            x = k;
        m_used[static_cast<size_t>(x)] = true;
        return x;
    }

private:
    int m_highest;
    std::vector<bool> m_used;
};
} // namespace

PicksOutcome Game::quickPick(int line, const UniformDraw& draw) {
    PicksOutcome out;
    if (!lines[static_cast<size_t>(line)].isPlayer())
        return out;
    Pool pool(m_highest);
    std::vector<Pick> picks(static_cast<size_t>(m_columns));
    for (Pick& pick : picks) {
        pick.number = pool.draw(draw);
        pick.matched = isDrawn(pick.number);
    }
    replacePicks(line, std::move(picks), out, true);
    return out;
}

PicksOutcome Game::quickPickAll(const UniformDraw& draw, int first) {
    PicksOutcome out;
    for (int k = 0; k < lineCount(); ++k) {
        const int i = (first + k) % lineCount();
        if (!lines[static_cast<size_t>(i)].isPlayer())
            continue;
        PicksOutcome one = quickPick(i, draw);
        out.changed.insert(out.changed.end(), one.changed.begin(), one.changed.end());
        out.started.insert(out.started.end(), one.started.begin(), one.started.end());
    }
    return out;
}

PicksOutcome Game::sortPicks(int line, SortDirection direction) {
    PicksOutcome out;
    // Each pick travels with its match; the empty columns go to the end.
    reorderPicks(line, out, [direction](std::vector<Pick>& picks) {
        auto end = picks.begin();
        for (const Pick& pick : picks) {
            if (pick.number != 0)
                *end++ = pick;
        }
        std::fill(end, picks.end(), Pick{});
        // Stable without a buffer: a pick's column breaks ties between equal numbers
        // (which only an odd file holds). A line has at most 20 picks.
        const auto count = static_cast<size_t>(end - picks.begin());
        std::array<std::pair<Pick, size_t>, 32> keyed;
        if (count > keyed.size()) {
            std::stable_sort(picks.begin(), end, [direction](const Pick& x, const Pick& y) {
                return direction == SortDirection::Descending ? y.number < x.number
                                                              : x.number < y.number;
            });
            return;
        }
        for (size_t i = 0; i < count; ++i)
            keyed[i] = {picks[i], i};
        std::sort(keyed.begin(), keyed.begin() + static_cast<std::ptrdiff_t>(count),
                  [direction](const auto& x, const auto& y) {
                      if (x.first.number != y.first.number)
                          return direction == SortDirection::Descending
                                     ? y.first.number < x.first.number
                                     : x.first.number < y.first.number;
                      return x.second < y.second;
                  });
        for (size_t i = 0; i < count; ++i)
            picks[i] = keyed[i].first;
    });
    return out;
}

PicksOutcome Game::sortAllPicks(SortDirection direction) {
    PicksOutcome out;
    for (int i = 0; i < lineCount(); ++i) {
        const PicksOutcome one = sortPicks(i, direction);
        out.changed.insert(out.changed.end(), one.changed.begin(), one.changed.end());
    }
    return out;
}

namespace {
// Swaps picks of a line until every matched one stands at `side`: a wrong pick from
// the front is swapped with the last pick behind it that is not wrong.
void gatherLine(std::vector<Pick>& picks, PickSide side) {
    const int last = static_cast<int>(picks.size()) - 1;
    auto matched = [&](int i) {
        const Pick& p = picks[static_cast<size_t>(i)];
        return p.number != 0 && p.matched;
    };
    // A pick is wrong where it stands when it is unmatched (left) or matched (right).
    auto wrong = [&](int i) { return side == PickSide::Left ? !matched(i) : matched(i); };

    int boundary = last;
    for (int i = 0; i <= last && i != boundary; ++i) {
        if (!wrong(i))
            continue;
        bool done = false;
        for (int k = boundary; k >= 0; --k) {
            if (wrong(k) != wrong(i)) { // a partner: the opposite of what is wrong at i
                std::swap(picks[static_cast<size_t>(i)], picks[static_cast<size_t>(k)]);
                boundary = k;
                break;
            }
            if (k == i) {
                done = true;
                break;
            }
            boundary = k;
        }
        if (done)
            break;
    }
}
} // namespace

PicksOutcome Game::gatherMatched(PickSide side) {
    PicksOutcome out;
    for (int i = 0; i < lineCount(); ++i) {
        const PlayerLine& line = lines[static_cast<size_t>(i)];
        const int matches = line.matches();
        if (!line.isPlayer() || matches == 0 || matches == m_columns)
            continue;
        reorderPicks(i, out, [side](std::vector<Pick>& picks) { gatherLine(picks, side); });
    }
    return out;
}

PicksOutcome Game::removePicks(int line) {
    PicksOutcome out;
    if (lines[static_cast<size_t>(line)].isPlayer())
        replacePicks(line, std::vector<Pick>(static_cast<size_t>(m_columns)), out);
    return out;
}

PicksOutcome Game::removeAllPicks() {
    PicksOutcome out;
    for (int i = 0; i < lineCount(); ++i) {
        const PicksOutcome one = removePicks(i);
        out.changed.insert(out.changed.end(), one.changed.begin(), one.changed.end());
        out.emptied.insert(out.emptied.end(), one.emptied.begin(), one.emptied.end());
    }
    return out;
}

} // namespace tbx
