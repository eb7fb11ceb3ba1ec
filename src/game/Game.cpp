/*
 * Keeps the states of the numbers, the marks on the players' picks and the draw log in step while
 * numbers are drawn or taken back and while the game changes shape. A draw flips the number's
 * state first and then the matching pick of each player line, and reports the lines that changed,
 * became complete or reopened. Changing the highest number or the columns clears the draw first,
 * so that no mark survives from the old shape. The plain setters skip that work and report
 * nothing. The static helpers at the end turn counts, names and dates into the forms the game
 * uses.
 */
#include "Game.h"

#include "TextValue.h"

#include <QStringList>
#include <algorithm>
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

// Fewer columns drop the rightmost picks together with their marks; added ones start empty. The
// draw and the log are not touched here, which is why changeColumns clears the draw itself.
void Game::setColumns(int columns) {
    m_columns = columns;
    for (PlayerLine& line : lines)
        line.picks.resize(static_cast<size_t>(columns));
}

void Game::setHighest(int highest) {
    // Numbers up to HighestNumberMin belong to every game and keep their state, even a drawn one;
    // those above it become open or out of the game. changeHighest therefore clears the draw
    // beforehand.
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
        // Completion is compared before and after the mark flips: with 6 columns, going from 5
        // matches to 6 lists the line as completed, and from 6 to 5 as reopened.
        const bool wasComplete = line.matches() == m_columns;
        pick.matched = out.drawn;
        out.changed.push_back(i);
        const bool complete = line.matches() == m_columns;
        if (complete && !wasComplete)
            out.completed.push_back(i);
        else if (wasComplete && !complete)
            out.reopened.push_back(i);
    }
    // Draw 7, then 12: taking back 7 leaves 12 as the last, and taking back 12 then gives 0, not a
    // return to an earlier number.
    lastSelected = out.drawn ? number : (lastSelected == number ? 0 : lastSelected);
    return out;
}

DrawOutcome Game::toggleDrawn(int number, const DrawStamp& stamp) {
    // Checked here as well, since the log must get no entry for a number that did not change.
    // Taking a number back is logged as an entry of its own; the entry of its draw stays.
    if (state(number) == NumberState::OutOfGame)
        return {};
    DrawOutcome out = toggleDrawn(number);
    drawLog.push_back(DrawLogEntry{stamp.when, stamp.week, number, out.drawn, stamp.how});
    return out;
}

void Game::clearDraw(const DrawStamp& stamp, ClearOutcome& out) {
    for (int n = 1; n <= HighestNumberMax; ++n) {
        // Relies on the numbers out of the game lying together at the top, so the first one ends
        // the search.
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
        // Counted before the marks go, as a complete line can no longer be told afterwards.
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
    // Copied after the draw is cleared, so only numbers entering or leaving the game are listed:
    // lowering the highest by two lists just those two.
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
    // Set last, because clearDraw finds the complete lines by the old column count.
    m_columns = columns;
    return out;
}

PickRefusal Game::checkPick(int line, int col, int number) const {
    return checkPick(lines[static_cast<size_t>(line)], col, number);
}

// The pick's own column is left out, so entering the same number there again is accepted. The
// number is taken to be a real one: 0 would match another empty column.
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

// Division drops the remainder towards zero: 13 days after the start, 13 / 7 = 1 is raised to week
// 2; 7 days before it, -1 is not raised and the clamp makes it 0.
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
        // A cut between the two halves of a surrogate pair would leave a broken character, so it
        // then falls one unit earlier. The trim that follows removes a space the cut may expose at
        // the end.
        const int cut =
            name.at(NameLengthMax - 1).isHighSurrogate() ? NameLengthMax - 1 : NameLengthMax;
        name = name.left(cut).trimmed();
    }
    return name;
}

// Reads month/day/year. Text of another form gives an invalid date, and so does a day the month
// lacks, such as 2/30/2024, because QDate checks it.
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
    // One or two digits are a short year: 29 becomes 2029 and 30 becomes 1930, while three or four
    // digits are taken as they stand.
    if (parts[2].size() <= 2)
        year += year < 30 ? 2000 : 1900;
    return QDate(year, month, day);
}

} // namespace tbx
