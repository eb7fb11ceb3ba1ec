#include "Game.h"

#include "TextValue.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tbx {

bool PlayerLine::hasPicks() const {
    for (const Pick& p : picks) {
        if (p.number != 0)
            return true;
    }
    return false;
}

int PlayerLine::columnOf(int number) const {
    for (size_t c = 0; c < picks.size(); ++c) {
        if (picks[c].number == number)
            return static_cast<int>(c);
    }
    return -1;
}

Game::Game(int columns, int lineCount, int highest) : m_columns(columns), m_highest(highest) {
    lines.resize(static_cast<size_t>(lineCount));
    for (PlayerLine& line : lines)
        line.picks.resize(static_cast<size_t>(columns));
    for (int n = 1; n <= HighestNumberMax; ++n)
        m_numbers[static_cast<size_t>(n)] =
            n > highest ? NumberState::OutOfGame : NumberState::Open;
}

NumberState Game::state(int number) const {
    if (number < 1 || number > HighestNumberMax)
        return NumberState::OutOfGame;
    return m_numbers[static_cast<size_t>(number)];
}

void Game::setState(int number, NumberState state) {
    if (number >= 1 && number <= HighestNumberMax)
        m_numbers[static_cast<size_t>(number)] = state;
}

void Game::setColumns(int columns) {
    m_columns = columns;
    for (PlayerLine& line : lines)
        line.picks.resize(static_cast<size_t>(columns));
}

void Game::setHighest(int highest) {
    for (int n = HighestNumberMin + 1; n <= HighestNumberMax; ++n)
        m_numbers[static_cast<size_t>(n)] =
            n > highest ? NumberState::OutOfGame : NumberState::Open;
    m_highest = highest;
}

bool Game::isComplete(int line) const {
    return lines[static_cast<size_t>(line)].matches() == m_columns;
}

int Game::playerCount() const {
    int n = 0;
    for (const PlayerLine& line : lines)
        n += line.isPlayer() ? 1 : 0;
    return n;
}

int Game::drawnCount() const {
    return static_cast<int>(std::count(m_numbers.begin(), m_numbers.end(), NumberState::Drawn));
}

bool Game::anyDrawn() const {
    return std::find(m_numbers.begin(), m_numbers.end(), NumberState::Drawn) != m_numbers.end();
}

bool Game::anyPicks() const {
    return std::any_of(lines.begin(), lines.end(),
                       [](const PlayerLine& l) { return l.hasPicks(); });
}

bool Game::hasPlayers() const {
    return std::any_of(lines.begin(), lines.end(),
                       [](const PlayerLine& l) { return l.isPlayer(); });
}

int Game::linesWithPicks() const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const PlayerLine& l) { return l.hasPicks(); }));
}

DrawOutcome Game::toggleDrawn(int number) {
    DrawOutcome out;
    const NumberState before = state(number);
    if (before == NumberState::OutOfGame)
        return out;
    out.drawn = before == NumberState::Open;
    m_numbers[static_cast<size_t>(number)] = out.drawn ? NumberState::Drawn : NumberState::Open;
    for (int i = 0; i < lineCount(); ++i) {
        PlayerLine& line = lines[static_cast<size_t>(i)];
        if (!line.isPlayer())
            continue;
        const int col = line.columnOf(number);
        if (col < 0)
            continue;
        Pick& pick = line.picks[static_cast<size_t>(col)];
        if (pick.matched == out.drawn)
            continue;
        const bool wasComplete = line.matches() == m_columns;
        pick.matched = out.drawn;
        out.changed.push_back(i);
        const bool complete = line.matches() == m_columns;
        if (complete && !wasComplete)
            out.completed.push_back(i);
        else if (wasComplete && !complete)
            out.reopened.push_back(i);
    }
    lastSelected = out.drawn ? number : (lastSelected == number ? 0 : lastSelected);
    return out;
}

DrawOutcome Game::toggleDrawn(int number, const DrawStamp& stamp) {
    if (state(number) == NumberState::OutOfGame)
        return {};
    DrawOutcome out = toggleDrawn(number);
    drawLog.push_back(DrawLogEntry{stamp.when, stamp.week, number, out.drawn, stamp.how});
    return out;
}

void Game::clearDraw(const DrawStamp& stamp, ClearOutcome& out) {
    for (int n = 1; n <= HighestNumberMax; ++n) {
        if (state(n) == NumberState::OutOfGame)
            break;
        if (state(n) != NumberState::Drawn)
            continue;
        m_numbers[static_cast<size_t>(n)] = NumberState::Open;
        drawLog.push_back(DrawLogEntry{stamp.when, stamp.week, n, false, stamp.how});
        out.numbers.push_back(n);
    }
    for (int i = 0; i < lineCount(); ++i) {
        PlayerLine& line = lines[static_cast<size_t>(i)];
        if (!line.isPlayer())
            continue;
        const int matches = line.matches();
        bool changed = false;
        for (Pick& pick : line.picks) {
            changed = changed || pick.matched;
            pick.matched = false;
        }
        if (!changed)
            continue;
        out.changed.push_back(i);
        if (matches == m_columns)
            out.reopened.push_back(i);
    }
    lastSelected = 0;
}

ClearOutcome Game::clearDrawn(const DrawStamp& stamp) {
    ClearOutcome out;
    clearDraw(stamp, out);
    return out;
}

ShapeOutcome Game::changeHighest(int highest, const DrawStamp& stamp) {
    ShapeOutcome out;
    clearDraw(stamp, out.cleared);
    for (int i = 0; i < lineCount(); ++i) {
        if (lines[static_cast<size_t>(i)].isPlayer())
            replacePicks(i, std::vector<Pick>(static_cast<size_t>(m_columns)), out.picks);
    }
    const std::array<NumberState, HighestNumberMax + 1> before = m_numbers;
    setHighest(highest);
    for (int n = 1; n <= HighestNumberMax; ++n) {
        if (m_numbers[static_cast<size_t>(n)] != before[static_cast<size_t>(n)])
            out.numbers.push_back(n);
    }
    return out;
}

ShapeOutcome Game::changeColumns(int columns, const DrawStamp& stamp) {
    ShapeOutcome out;
    clearDraw(stamp, out.cleared);
    for (int i = 0; i < lineCount(); ++i) {
        std::vector<Pick> picks = lines[static_cast<size_t>(i)].picks;
        picks.resize(static_cast<size_t>(columns));
        replacePicks(i, std::move(picks), out.picks);
    }
    m_columns = columns;
    return out;
}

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

PickRefusal Game::checkPick(int line, int col, int number) const {
    return checkPick(lines[static_cast<size_t>(line)], col, number);
}

PickRefusal Game::checkPick(const PlayerLine& l, int col, int number) const {
    if (number > m_highest)
        return PickRefusal::AboveHighest;
    for (size_t c = 0; c < l.picks.size(); ++c) {
        if (static_cast<int>(c) != col && l.picks[c].number == number)
            return PickRefusal::UsedInLine;
    }
    return PickRefusal::None;
}

int Game::lastPlayerPosition() const {
    for (int i = lineCount() - 1; i >= 0; --i) {
        if (lines[static_cast<size_t>(i)].isPlayer())
            return i;
    }
    return -1;
}

QString Game::playerCountText(int players) {
    if (players <= 0)
        return {};
    return players == 1 ? QStringLiteral("1  Player")
                        : QString::number(players) + QStringLiteral("  Players");
}

std::optional<int> Game::weekNumber(const std::optional<QDate>& start, const QDate& today) {
    if (!start || !start->isValid())
        return std::nullopt;
    // Days are counted in whole weeks towards the start: the week is 1 up to 6 days
    // before it, and 0 only a full week or more before.
    qint64 n = start->daysTo(today) / 7;
    if (n >= 0)
        ++n;
    return static_cast<int>(std::clamp<qint64>(n, 0, std::numeric_limits<int>::max()));
}

QString Game::weeksText(const std::optional<QDate>& start, const QDate& today) {
    const std::optional<int> n = weekNumber(start, today);
    if (!n)
        return {};
    if (*n == 1)
        return QStringLiteral("1  Week");
    return QString::number(*n) + QStringLiteral("  Weeks");
}

QString Game::storedName(const QString& typed) {
    // What a name begins with is what a reader sees first; a byte-order mark or a
    // zero-width space pasted in front would hide it (and a spreadsheet's formula
    // check looks behind no such character).
    QString name = typed.mid(firstVisible(typed)).trimmed();
    if (name.size() > NameLengthMax) {
        const int cut =
            name.at(NameLengthMax - 1).isHighSurrogate() ? NameLengthMax - 1 : NameLengthMax;
        name = name.left(cut).trimmed();
    }
    return name;
}

QDate Game::parseDate(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    bool okM = false;
    bool okD = false;
    bool okY = false;
    const int month = parts[0].toInt(&okM);
    const int day = parts[1].toInt(&okD);
    int year = parts[2].toInt(&okY);
    if (!okM || !okD || !okY || parts[2].size() > 4)
        return {};
    if (parts[2].size() <= 2)
        year += year < 30 ? 2000 : 1900;
    return QDate(year, month, day);
}

} // namespace tbx
