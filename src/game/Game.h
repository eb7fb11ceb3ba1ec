#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tbx {

// The shape limits of every game.
inline constexpr int MinRows = 24;  // lines a game always has
inline constexpr int MaxRows = 264; // lines a game may grow to
inline constexpr int HighestNumberMax = 54;
inline constexpr int HighestNumberMin = 25;
inline constexpr int NameLengthMax = 15; // characters of a stored name

// A number of the selection grid: still to be drawn, drawn, or above the game's
// highest number.
enum class NumberState : unsigned char { Open, Drawn, OutOfGame };

// One pick column of a line.
struct Pick {
    int number = 0;       // 0 where the column holds no pick
    bool matched = false; // the pick is shown as drawn on its line
    bool operator==(const Pick&) const = default;
};

// One player line. A line without a name holds no player (it may still hold
// picks that a file gave it).
struct PlayerLine {
    QString name; // in its stored form: trimmed, at most 15 characters
    std::vector<Pick> picks;

    bool isPlayer() const { return !name.isEmpty(); }
    bool hasPicks() const;
    // The matched picks. Two picks a turn: sorting and repainting ask it of every line.
    int matches() const {
        int n = 0;
        const Pick* p = picks.data();
        const Pick* const end = p + picks.size();
        for (; end - p >= 2; p += 2)
            n += (static_cast<int>(p[0].number != 0) & static_cast<int>(p[0].matched)) +
                 (static_cast<int>(p[1].number != 0) & static_cast<int>(p[1].matched));
        if (p != end)
            n += static_cast<int>(p->number != 0) & static_cast<int>(p->matched);
        return n;
    }
    // The column of the first pick of `number`, or -1.
    int columnOf(int number) const;
    bool operator==(const PlayerLine&) const = default;
};

// What marking or unmarking a drawn number did.
struct DrawOutcome {
    bool drawn = false;         // the number is drawn now
    std::vector<int> changed;   // lines whose match count changed, in game order
    std::vector<int> completed; // of those, the lines the mark completed
    std::vector<int> reopened;  // of those, complete lines the unmark reopened
    bool operator==(const DrawOutcome&) const = default;
};

// How a drawn number came to be marked or unmarked.
enum class DrawHow : unsigned char { Hand, Auto, Cleared };

// When and how a change to the drawn numbers happens: the time (UTC, whole
// seconds), the game's week then (none without a start date) and the way.
struct DrawStamp {
    QDateTime when;
    std::optional<int> week;
    DrawHow how = DrawHow::Hand;
    bool operator==(const DrawStamp&) const = default;
};

// One record of the draw log: a number marked as drawn or unmarked again.
struct DrawLogEntry {
    QDateTime when;          // UTC, whole seconds
    std::optional<int> week; // the week as the information bar counts it; none without a start date
    int number = 0;
    bool marked = false; // marked as drawn, or unmarked
    DrawHow how = DrawHow::Hand;
    bool operator==(const DrawLogEntry&) const = default;
};

// Why a pick is not taken.
enum class PickRefusal { None, AboveHighest, UsedInLine };

// What clearing the drawn numbers did.
struct ClearOutcome {
    std::vector<int> numbers;  // the numbers made undrawn, lowest first
    std::vector<int> changed;  // lines that lost matches, in game order
    std::vector<int> reopened; // of those, the lines that were complete
    bool operator==(const ClearOutcome&) const = default;
};

// What an operation on the picks did.
struct PicksOutcome {
    std::vector<int> changed; // lines whose picks changed or were drawn again, in the
                              // order they were worked on
    std::vector<int> started; // of those, the lines that held no pick before
    std::vector<int> emptied; // of those, the lines left without a pick
    bool operator==(const PicksOutcome&) const = default;
};

// What a new highest number or a new column count did.
struct ShapeOutcome {
    ClearOutcome cleared;     // the draw it cleared
    std::vector<int> numbers; // the numbers that came into or went out of the game
    PicksOutcome picks;       // the picks it cut or removed
    bool operator==(const ShapeOutcome&) const = default;
};

// A uniform draw from [0, 1): the window's generator, or a test's script.
using UniformDraw = std::function<double()>;

enum class SortDirection { Ascending, Descending };
// Which end of a line the matched picks are gathered at.
enum class PickSide { Left, Right };

// The game as plain data: its lines in game order, the state of every number,
// its shape and its few game-wide values.
//
// Matches are kept on the picks, and the operations below (from toggleDrawn on)
// leave a game that holds these: every line has columns() picks; on every line that
// holds a player each drawn number it holds is matched once, and nothing else is
// matched anywhere; the numbers above highest() and no others are out of the game;
// the last number is drawn, or 0. A line's count and whether it is
// complete follow from its matches. Each operation reports what it changed, so that
// a view repaints only that. The public members, setState, setColumns and
// setHighest build a game as a file stores it and keep nothing in step.
class Game {
public:
    explicit Game(int columns = 10, int lineCount = MinRows, int highest = HighestNumberMax);

    QString title = QStringLiteral("TOMBOLIX"); // the game's title
    QString name = QStringLiteral("TOMBOLIX");  // its file's name, without the extension
    std::optional<QDate> startDate;
    int lastSelected = 0; // the number drawn last, 0 for none
    std::vector<PlayerLine> lines;
    // Every mark and unmark of a drawn number, oldest first.
    std::vector<DrawLogEntry> drawLog;

    int columns() const { return m_columns; }
    int highest() const { return m_highest; }
    int lineCount() const { return static_cast<int>(lines.size()); }

    NumberState state(int number) const;
    bool isDrawn(int number) const { return state(number) == NumberState::Drawn; }
    // Sets a number's state as a file stores it, nothing else changes.
    void setState(int number, NumberState state);
    // Gives every line `columns` pick columns; picks beyond the last one go.
    void setColumns(int columns);
    // Takes the numbers above `highest` out of the game and puts 26 to `highest`
    // back in, undrawn.
    void setHighest(int highest);

    bool isComplete(int line) const;
    int playerCount() const;
    // The drawn numbers of the game; a number out of the game is never drawn.
    int drawnCount() const;
    bool anyDrawn() const;
    // Whether a line holds a pick, named or not.
    bool anyPicks() const;
    bool hasPlayers() const;

    // Marks an undrawn number of the game as drawn or a drawn one as undrawn, with
    // the first pick of that number on every player's line. Numbers outside the
    // game change nothing.
    DrawOutcome toggleDrawn(int number);
    // The same, recorded in the draw log with `stamp`.
    DrawOutcome toggleDrawn(int number, const DrawStamp& stamp);
    // Makes every drawn number of the game (below the first number out of it)
    // undrawn again, lowest first, each recorded in the draw log with `stamp`; the
    // players' picks lose their matches and no number is the last one drawn.
    ClearOutcome clearDrawn(const DrawStamp& stamp);
    // A new highest number: clears the draw (logged with `stamp`) and every
    // player's picks, then takes the numbers above `highest` out of the game and
    // puts 26 to `highest` back in.
    ShapeOutcome changeHighest(int highest, const DrawStamp& stamp);
    // A new count of pick columns: clears the draw (logged with `stamp`); picks
    // beyond the last column go.
    ShapeOutcome changeColumns(int columns, const DrawStamp& stamp);

    // The operations on picks below touch only lines that hold a player.
    // Fills the line with numbers 1 to highest(), none twice, drawn with `draw`
    // column by column; each pick is matched when its number is drawn.
    PicksOutcome quickPick(int line, const UniformDraw& draw);
    // The same for every player's line, going through the lines from position
    // `first` on and round (the order the window lists them in, so that one
    // generator gives the same picks).
    PicksOutcome quickPickAll(const UniformDraw& draw, int first = 0);
    // Orders a line's picks by number, the empty columns last; each pick keeps
    // its match.
    PicksOutcome sortPicks(int line, SortDirection direction);
    PicksOutcome sortAllPicks(SortDirection direction);
    // Gathers the matched picks of every player's line that has some but is not
    // complete at one end, the others keeping their relative places as far as the
    // swaps allow.
    PicksOutcome gatherMatched(PickSide side);
    // Empties a line's picks; its name stays.
    PicksOutcome removePicks(int line);
    PicksOutcome removeAllPicks();

    // Whether `number` may go into column `col` of a line: not above the highest
    // number, not already in another column of the line.
    PickRefusal checkPick(int line, int col, int number) const;
    // The same for a line that is not (yet) in the game.
    PickRefusal checkPick(const PlayerLine& line, int col, int number) const;
    // The position of the last line that holds a player, -1 without players.
    int lastPlayerPosition() const;

    // "1  Player", "12  Players", or nothing without players.
    static QString playerCountText(int players);
    // The weeks of a game started on `start` as counted on `today`: "1  Week",
    // "3  Weeks", "0  Weeks" before the start, nothing without a start date.
    static QString weeksText(const std::optional<QDate>& start, const QDate& today);
    // The same count as a number: 0 before the start, none without a start date.
    static std::optional<int> weekNumber(const std::optional<QDate>& start, const QDate& today);
    // A name as the game keeps it: without the invisible characters it starts with
    // (blanks, byte-order marks, zero-width spaces...), trimmed, cut to 15 characters
    // (never inside a character written as two).
    static QString storedName(const QString& typed);
    // A date as stored (m/d/yy or m/d/yyyy); invalid when it is none.
    static QDate parseDate(const QString& text);

    bool operator==(const Game&) const = default;

private:
    // Undraws every drawn number of the game and unmatches every player's picks.
    void clearDraw(const DrawStamp& stamp, ClearOutcome& out);
    // Puts a line's picks in place of its old ones and records the change (a
    // line drawn again counts as changed even when the draw gave the same picks).
    void replacePicks(int line, std::vector<Pick> picks, PicksOutcome& out,
                      bool drawnAgain = false);
    // Reorders a player's picks in place with `reorder` and records the change.
    template <typename Reorder> void reorderPicks(int line, PicksOutcome& out, Reorder reorder);

    int m_columns;
    int m_highest;
    std::array<NumberState, HighestNumberMax + 1> m_numbers{};
};

} // namespace tbx
