/*
 * Runs operations on small hand-made games and checks both the game that results and the outcome
 * each call returns. The broad test crosses a table of operations with a table of starting games:
 * it copies the start, runs one operation, looks for broken rules, then works out the changes by
 * comparing with the start and holds the report against them. The later tests compare with
 * outcomes, picks and log entries written out in full. Two of them take the second starting game
 * by its index, so its position and contents are part of their expected values. Scripted draws
 * stand in for a random generator, which makes quick picks repeatable.
 */
#include "game/Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <set>
#include <string>

// The printer has to be in the namespace of QString, because GoogleTest finds it by
// argument-dependent lookup. With it a failed comparison shows the name of a line as quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace tbx {
namespace {

// What the game promises after every operation, as a list of what breaks it.
std::vector<std::string> invariantFaults(const Game& game) {
    // Faults are gathered as text and returned, so a caller comparing with an empty list gets
    // every broken rule in one failure message.
    std::vector<std::string> faults;
    auto fault = [&](int line, const std::string& text) {
        faults.push_back("line " + std::to_string(line) + ": " + text);
    };
    for (int n = 1; n <= HighestNumberMax; ++n) {
        // Both directions are tested at once: with a highest number of 30, 30 must be in the game
        // and 31 must be out of it.
        if ((game.state(n) == NumberState::OutOfGame) != (n > game.highest()))
            faults.push_back("number " + std::to_string(n) + " in or out of the game wrongly");
    }
    // Zero means that no number was selected last; any other value has to be a number that is
    // still drawn.
    if (game.lastSelected != 0 && !game.isDrawn(game.lastSelected))
        faults.push_back("the last number is not drawn");
    for (int i = 0; i < game.lineCount(); ++i) {
        const PlayerLine& line = game.lines[static_cast<size_t>(i)];
        if (static_cast<int>(line.picks.size()) != game.columns())
            fault(i, std::to_string(line.picks.size()) + " picks");
        // Holds the numbers already matched on this line. A number that stands twice on a line may
        // be matched at one of its places, not at both.
        std::set<int> matched;
        for (const Pick& pick : line.picks) {
            if (!pick.matched)
                continue;
            if (!line.isPlayer() || pick.number == 0 || !game.isDrawn(pick.number))
                fault(i, "pick " + std::to_string(pick.number) + " matched");
            else if (!matched.insert(pick.number).second)
                fault(i, "pick " + std::to_string(pick.number) + " matched twice");
        }
        // The reverse check needs the finished set, hence a second pass: an unmatched duplicate is
        // fine as long as its twin is matched. Empty picks arrive here as 0, so the check relies
        // on isDrawn(0) being false.
        for (const Pick& pick : line.picks) {
            if (line.isPlayer() && game.isDrawn(pick.number) && !matched.count(pick.number))
                fault(i, "drawn pick " + std::to_string(pick.number) + " not matched");
        }
    }
    return faults;
}

struct LineSetUp {
    const char* name;
    std::vector<int> picks;
};

// A small game: its lines as given (a line without a name holds no player), then
// `drawn` drawn in turn.
Game gameOf(int columns, int highest, std::vector<LineSetUp> lines, std::vector<int> drawn = {}) {
    // The number of lines follows from the list. Picks not given stay 0, so {5, 6, 7} in five
    // columns leaves two empty; a list longer than `columns` would write past the end of the
    // line's picks.
    Game game(columns, static_cast<int>(lines.size()), highest);
    for (size_t i = 0; i < lines.size(); ++i) {
        game.lines[i].name = QString::fromUtf8(lines[i].name);
        for (size_t c = 0; c < lines[i].picks.size(); ++c)
            game.lines[i].picks[c].number = lines[i].picks[c];
    }
    // Drawing comes after names and picks are in place, so that toggleDrawn can match them. It
    // toggles, so a number listed twice would end up undrawn.
    for (int n : drawn)
        game.toggleDrawn(n);
    return game;
}

// Shared by the operations that undraw numbers, so the expected log entries can be built from its
// fields.
const DrawStamp kStamp{QDateTime(QDate(2026, 11, 6), QTime(20, 15), Qt::UTC), 2, DrawHow::Cleared};

// Draws that name these numbers in turn for a game whose highest number is `highest`.
UniformDraw script(std::deque<int> numbers, int highest) {
    // The lambda owns its copy of the numbers and is mutable because each call uses one up. Once
    // they run out it yields 0 for good, which quick picks do not accept as a number.
    return [numbers, highest]() mutable {
        const int x = numbers.empty() ? 0 : numbers.front();
        if (!numbers.empty())
            numbers.pop_front();
        // Aims at the middle of the slot for x among highest + 1 equal slots, away from rounding
        // at the edges. For 5 of 54 this is 5.5 / 55 = 0.1, and 0.1 * 55 falls inside slot 5.
        return (x + 0.5) / (highest + 1);
    };
}

// The games every operation runs on: nothing drawn; a complete line, a line one
// short and a drawn number nobody holds; a low highest number and six columns.
std::vector<std::pair<const char*, Game>> games() {
    // Line numbers in the expected outcomes refer to this order: Ann 0, Bob 1, the line without a
    // name 2, Cid 3, Dan 4.
    const std::vector<LineSetUp> lines = {{"Ann", {1, 2, 3, 4, 5}},
                                          {"Bob", {5, 6, 7, 0, 0}},
                                          {"", {8, 9, 0, 0, 0}}, // no player: never matched
                                          {"Cid", {}},
                                          {"Dan", {0, 0, 0, 0, 11}}};
    // In the second game 8 is drawn although just the nameless line holds it, and 30 is on no
    // line. In the third, the limit of 40 raises the highest number instead of lowering it, and 25
    // puts both drawn and picked numbers out of the game.
    return {
        {"nothing drawn", gameOf(5, 54, lines)},
        {"drawn", gameOf(5, 54, lines, {1, 2, 3, 4, 5, 6, 8, 30})},
        {"H 30, six columns",
         gameOf(6, 30,
                {{"Eve", {26, 1, 30, 2, 0, 3}}, {"Fay", {}}, {"Gus", {30, 29, 28, 27, 26, 25}}},
                {26, 30, 3})},
    };
}

// An operation and what it reports: the numbers whose state it says it changed and
// the lines it says it changed.
struct Reported {
    // Sets drop the order and the repeats of the outcome lists, so they can be compared directly
    // with the differences found in the game.
    std::set<int> numbers;
    std::set<int> lines;
    bool linesDrawnAgain = false; // quick picks report lines whose picks may be the same
};

Reported reported(const ClearOutcome& out) {
    return {{out.numbers.begin(), out.numbers.end()}, {out.changed.begin(), out.changed.end()}};
}

Reported reported(const PicksOutcome& out, bool drawnAgain = false) {
    return {{}, {out.changed.begin(), out.changed.end()}, drawnAgain};
}

Reported reported(const ShapeOutcome& out) {
    Reported r = reported(out.cleared);
    r.numbers.insert(out.numbers.begin(), out.numbers.end());
    r.lines.insert(out.picks.changed.begin(), out.picks.changed.end());
    return r;
}

struct Operation {
    const char* name;
    std::function<Reported(Game&)> run;
};

// Built once and handed out by reference. An entry must not keep state between runs, since each
// one is run on every starting game; the scripts are therefore made inside the lambdas.
const std::vector<Operation>& operations() {
    static const std::vector<Operation> ops = {
        {"toggle 5",
         [](Game& g) {
             // The number is filled in by hand, as toggling 5 changes its state in any of the
             // games: it is drawn in two of them and undrawn in the one where it was already
             // drawn.
             const DrawOutcome out = g.toggleDrawn(5, kStamp);
             return Reported{{5}, {out.changed.begin(), out.changed.end()}};
         }},
        {"clear the draw", [](Game& g) { return reported(g.clearDrawn(kStamp)); }},
        {"highest 25", [](Game& g) { return reported(g.changeHighest(25, kStamp)); }},
        {"highest 40", [](Game& g) { return reported(g.changeHighest(40, kStamp)); }},
        {"3 columns", [](Game& g) { return reported(g.changeColumns(3, kStamp)); }},
        {"20 columns", [](Game& g) { return reported(g.changeColumns(20, kStamp)); }},
        {"quick pick line 0",
         [](Game& g) {
             // 5 is taken, 0 and the second 5 are refused, then 7, 1 and 26 are taken. The script
             // is then empty, so the remaining picks come from the fallback for a stuck generator.
             return reported(g.quickPick(0, script({5, 0, 5, 7, 1, 26}, g.highest())), true);
         }},
        {"quick picks from line 1",
         [](Game& g) { return reported(g.quickPickAll(script({}, g.highest()), 1), true); }},
        {"sort line 1 descending",
         [](Game& g) { return reported(g.sortPicks(1, SortDirection::Descending)); }},
        {"sort all ascending",
         [](Game& g) { return reported(g.sortAllPicks(SortDirection::Ascending)); }},
        {"gather left", [](Game& g) { return reported(g.gatherMatched(PickSide::Left)); }},
        {"gather right", [](Game& g) { return reported(g.gatherMatched(PickSide::Right)); }},
        {"remove line 0", [](Game& g) { return reported(g.removePicks(0)); }},
        {"remove all", [](Game& g) { return reported(g.removeAllPicks()); }},
    };
    return ops;
}

// Every operation leaves the invariant holding and reports exactly the numbers and
// lines it changed (a view repaints only those).
TEST(GameOperationsTest, EveryOperationKeepsTheMatchesInStepAndReportsWhatItChanged) {
    for (const auto& [gameName, start] : games()) {
        // A start that already breaks a rule would make the results below meaningless, so the test
        // stops here.
        ASSERT_EQ(invariantFaults(start), std::vector<std::string>{}) << gameName;
        for (const Operation& op : operations()) {
            SCOPED_TRACE(std::string(gameName) + ", " + op.name);
            Game game = start;

            const Reported r = op.run(game);

            EXPECT_EQ(invariantFaults(game), std::vector<std::string>{});
            std::set<int> numbers;
            // Runs to HighestNumberMax rather than the game's own highest number, so that numbers
            // entering or leaving the game are counted as changed.
            for (int n = 1; n <= HighestNumberMax; ++n) {
                if (game.state(n) != start.state(n))
                    numbers.insert(n);
            }
            EXPECT_EQ(r.numbers, numbers);
            std::set<int> lines;
            for (int i = 0; i < game.lineCount(); ++i) {
                // Columns a line gains hold nothing: only what they hold counts.
                std::vector<Pick> before = start.lines[static_cast<size_t>(i)].picks;
                std::vector<Pick> after = game.lines[static_cast<size_t>(i)].picks;
                // Both lists are padded with empty picks to the longer length. Cut to 3 columns,
                // Ann's 1 to 5 compares as 1, 2, 3, 0, 0 and counts as changed, while a line whose
                // lost columns were empty does not.
                before.resize(std::max(before.size(), after.size()));
                after.resize(before.size());
                if (before != after)
                    lines.insert(i);
            }
            if (r.linesDrawnAgain) {
                // A quick pick may happen to give a line the picks it had, so the report may name
                // more lines than differ, but never fewer. std::includes needs sorted ranges,
                // which sets provide.
                EXPECT_TRUE(
                    std::includes(r.lines.begin(), r.lines.end(), lines.begin(), lines.end()));
            } else {
                EXPECT_EQ(r.lines, lines);
            }
            // Decided by the word "columns" in the operation's name, so renaming those entries
            // changes what is checked. A new column count resizes the picks of a nameless line
            // too, and it would then differ from its start.
            const bool reshaped = std::string(op.name).find("columns") != std::string::npos;
            for (int i = 0; i < game.lineCount(); ++i) {
                const PlayerLine& before = start.lines[static_cast<size_t>(i)];
                const PlayerLine& after = game.lines[static_cast<size_t>(i)];
                EXPECT_EQ(after.name, before.name);
                if (!before.isPlayer() && !reshaped) {
                    EXPECT_EQ(after, before) << "a line without a player is left alone";
                }
            }
        }
    }
}

// Clearing the draw, a new highest number and a new column count undraw every drawn
// number, lowest first, each logged with the stamp, and the matches follow.
TEST(GameOperationsTest, TheClearingOperationsLogEveryNumberTheyUndraw) {
    struct Case {
        const char* name;
        std::function<ShapeOutcome(Game&)> run;
        ShapeOutcome expected;
        int columns;
        int highest;
    } cases[] = {
        {"clear the draw",
         [](Game& g) {
             // Wrapped with empty number and pick parts so that all three cases share one result
             // type.
             return ShapeOutcome{g.clearDrawn(kStamp), {}, {}};
         },
         {{{1, 2, 3, 4, 5, 6, 8, 30}, {0, 1}, {0}}, {}, {}},
         5,
         54},
        {"highest 40",
         [](Game& g) { return g.changeHighest(40, kStamp); },
         {{{1, 2, 3, 4, 5, 6, 8, 30}, {0, 1}, {0}},
          {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54},
          {{0, 1, 4}, {}, {0, 1, 4}}},
         5,
         40},
        {"3 columns",
         [](Game& g) { return g.changeColumns(3, kStamp); },
         {{{1, 2, 3, 4, 5, 6, 8, 30}, {0, 1}, {0}}, {}, {{0, 4}, {}, {4}}},
         3,
         54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game = games()[1].second;
        // New entries are counted from here, so whatever the set-up may have logged does not
        // matter.
        const size_t logged = game.drawLog.size();

        EXPECT_EQ(c.run(game), c.expected);

        EXPECT_EQ(game.columns(), c.columns);
        EXPECT_EQ(game.highest(), c.highest);
        EXPECT_EQ(game.lastSelected, 0);
        // Must be an ASSERT: the loop below indexes the log by this count.
        ASSERT_EQ(game.drawLog.size(), logged + c.expected.cleared.numbers.size());
        for (size_t k = 0; k < c.expected.cleared.numbers.size(); ++k)
            EXPECT_EQ(game.drawLog[logged + k],
                      (DrawLogEntry{kStamp.when, kStamp.week, c.expected.cleared.numbers[k], false,
                                    DrawHow::Cleared}));
    }
}

// The pick operations on the game with a complete line (Ann), a line one short
// (Bob: 5 and 6 matched), a line of no player and a line with a last pick only.
TEST(GameOperationsTest, ThePickOperationsChangeOnlyThePlayersPicks) {
    // In the expected outcomes the first list holds the changed lines and the third those left
    // without picks: removing all gives 0, 1 and 4 in both.
    struct Case {
        const char* name;
        std::function<PicksOutcome(Game&)> run;
        PicksOutcome expected;
        std::vector<std::vector<Pick>> picks; // lines 0, 1 and 4 after it
    } cases[] = {
        {"quick pick line 4: 5 and 0 drawn again, 11 now stands first",
         [](Game& g) {
             // Seven draws fill five picks: 11, 5, 7, 40 and 3. The old 11 in the last column does
             // not block the new one, and 5 and 3 come out matched because they are drawn.
             return g.quickPick(4, script({11, 5, 0, 5, 7, 40, 3}, 54));
         },
         {{4}, {}, {}},
         {{{1, true}, {2, true}, {3, true}, {4, true}, {5, true}},
          {{5, true}, {6, true}, {7, false}, {}, {}},
          {{11, false}, {5, true}, {7, false}, {40, false}, {3, true}}}},
        {"sort line 1 descending",
         [](Game& g) { return g.sortPicks(1, SortDirection::Descending); },
         {{1}, {}, {}},
         {{{1, true}, {2, true}, {3, true}, {4, true}, {5, true}},
          {{7, false}, {6, true}, {5, true}, {}, {}},
          {{}, {}, {}, {}, {11, false}}}},
        {"gather right leaves the complete line alone",
         [](Game& g) { return g.gatherMatched(PickSide::Right); },
         {{1}, {}, {}},
         {{{1, true}, {2, true}, {3, true}, {4, true}, {5, true}},
          {{}, {}, {7, false}, {6, true}, {5, true}},
          {{}, {}, {}, {}, {11, false}}}},
        {"remove all",
         [](Game& g) { return g.removeAllPicks(); },
         {{0, 1, 4}, {}, {0, 1, 4}},
         {std::vector<Pick>(5), std::vector<Pick>(5), std::vector<Pick>(5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game = games()[1].second;

        EXPECT_EQ(c.run(game), c.expected);

        EXPECT_EQ(game.lines[0].picks, c.picks[0]);
        // A match moves with its number. Gathering right turns Bob's 5, 6, 7, 0, 0 into 0, 0, 7,
        // 6, 5 with 6 and 5 still matched; sorting downwards keeps the empty picks last.
        EXPECT_EQ(game.lines[1].picks, c.picks[1]);
        EXPECT_EQ(game.lines[4].picks, c.picks[2]);
        // 8 is drawn in this game, so a wrongly matched nameless line would show up here.
        EXPECT_EQ(game.lines[2].picks[0], (Pick{8, false})) << "no player: left alone";
    }
}

// Quick picks take the generator's draws line by line in the order the window lists
// the lines from its top row, and a generator stuck on one number cannot hang them.
TEST(GameOperationsTest, QuickPicksDrawLineByLineFromTheFirstLineShown) {
    Game game = gameOf(3, 25, {{"Ann", {}}, {"", {}}, {"Bob", {}}, {"Cid", {}}});
    const PicksOutcome out = game.quickPickAll(script({1, 2, 3, 4, 5, 6, 7, 8, 9}, 25), 2);

    // The second list names the lines that had no picks before, here all three in the order they
    // were filled.
    EXPECT_EQ(out, (PicksOutcome{{2, 3, 0}, {2, 3, 0}, {}}));
    const auto numbers = [&](int line) {
        std::vector<int> n;
        for (const Pick& p : game.lines[static_cast<size_t>(line)].picks)
            n.push_back(p.number);
        return n;
    };
    EXPECT_EQ(numbers(2), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(numbers(3), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(numbers(0), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(numbers(1), (std::vector<int>{0, 0, 0}));

    int calls = 0;
    game.quickPick(0, [&calls] {
        ++calls;
        return 0.5; // always 13
    });
    // With 26 slots 0.5 falls in slot 13, which is taken once. The other two picks each give up
    // after 10000 repeats and get the lowest number not yet on the line, 1 and then 2.
    EXPECT_EQ(numbers(0), (std::vector<int>{13, 1, 2}));
    EXPECT_EQ(calls, 1 + 2 * 10000);
}

} // namespace
} // namespace tbx
