#include "IdenticalWatch.h"

#include "board/Board.h"
#include "game/Nearest.h"

#include <algorithm>

namespace tbx {

void IdenticalWatch::check() {
    const Game& game = m_board.game();
    // Cheap pass: the pick sets of the full player lines, sorted.
    std::vector<std::uint64_t> sets;
    sets.reserve(game.lines.size());
    for (const PlayerLine& line : game.lines) {
        if (line.isPlayer() && holdsAllPicks(game, line))
            sets.push_back(pickSet(line));
    }
    std::sort(sets.begin(), sets.end());
    std::vector<Known> now;
    for (size_t i = 0; i < sets.size();) {
        size_t end = i + 1;
        while (end < sets.size() && sets[end] == sets[i])
            ++end;
        if (end - i > 1)
            now.push_back({sets[i], static_cast<int>(end - i)});
        i = end;
    }

    std::vector<std::uint64_t> grown;
    auto known = m_known.begin();
    for (const Known& k : now) {
        while (known != m_known.end() && known->set < k.set)
            ++known;
        const bool seen = known != m_known.end() && known->set == k.set;
        if (!seen || known->lines < k.lines)
            grown.push_back(k.set);
    }
    m_known = std::move(now);

    if (!grown.empty())
        m_told = std::move(grown);
    retell();
}

// The notice names the told groups' lines where they stand now: a line that left
// its group is dropped, and a group down to one line goes.
void IdenticalWatch::retell() {
    m_toldOrder = m_board.lineOrder();
    if (m_told.empty()) {
        m_notice.clear();
        return;
    }
    const Game& game = m_board.game();
    std::vector<IdenticalGroup> groups = identicalGroupsOf(game, m_told);
    std::vector<std::uint64_t> still;
    for (const IdenticalGroup& group : groups)
        still.push_back(pickSet(game.lines[static_cast<size_t>(group.lines.front())]));
    std::sort(still.begin(), still.end());
    m_told = std::move(still);
    m_notice = identicalNotice(game, groups);
}

const QString& IdenticalWatch::notice() {
    // Moves and sorts leave the groups as they are but renumber their lines.
    if (!m_told.empty() && m_toldOrder != m_board.lineOrder())
        retell();
    return m_notice;
}

void IdenticalWatch::gameLoaded() {
    m_known.clear();
    dismissNotice();
    check();
}

void IdenticalWatch::dismissNotice() {
    m_notice.clear();
    m_told.clear();
}

} // namespace tbx
