/*
 * Checks what lines still need to complete: the tip for a single line, the ranking of the full
 * lines, and what each undrawn number would bring about. gameOf builds the game with its draws and
 * matches in place, and nearestToComplete works out both lists from it. nearestText and namesOf
 * use that result alone, so the names in it must already carry the line numbers that tell equal
 * names apart.
 */
#include "game/Nearest.h"

#include <gtest/gtest.h>

namespace tbx {
namespace {

// A game of 5 columns: lines from (name, picks), the numbers given drawn.
Game gameOf(const std::vector<std::pair<const char*, std::vector<int>>>& lines,
            const std::vector<int>& drawn, int highest = 30) {
    // The numbers are marked before the lines are added, because each pick takes its matched flag
    // from isDrawn when it is built. A number marked after that would not be reflected by this
    // helper.
    Game g(5, 0, highest);
    for (int n : drawn)
        g.setState(n, NumberState::Drawn);
    for (const auto& [name, picks] : lines) {
        PlayerLine line;
        line.name = QString::fromUtf8(name);
        line.picks.resize(5);
        for (size_t i = 0; i < picks.size(); ++i)
            line.picks[i] = Pick{picks[i], g.isDrawn(picks[i])};
        g.lines.push_back(line);
    }
    return g;
}

TEST(NearestTest, LineTipsSayWhatEachLineStillNeeds) {
    const Game g = gameOf({{"Ann", {1, 2, 3, 12, 41}},
                           {"Bob", {1, 2, 3, 4, 5}},
                           {"Cy", {9, 3}},
                           {"", {}},
                           {"", {7}},
                           {"Dot", {}}},
                          {1, 2, 3, 4, 5}, 54);
    const std::vector<QString> expected = {
        "Ann \u2014 3 of 5 drawn \u2014 needs 12 and 41",
        "Bob \u2014 5 of 5 drawn \u2014 complete",
        "Cy \u2014 1 of 5 drawn \u2014 needs 9 \u2014 3 picks to choose",
        "",
        "(no name) \u2014 0 of 5 drawn \u2014 needs 7 \u2014 4 picks to choose",
        "Dot \u2014 0 of 5 drawn \u2014 5 picks to choose",
    };
    // Cy picks 9 and 3: 3 is drawn, 9 is needed, and 5 - 2 = 3 picks are left to choose. A line
    // with neither name nor picks gets an empty tip, while picks without a name still get one.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lineTip(g, g.lines[i]), expected[i]) << i;
    EXPECT_EQ(numberList({3, 12, 41}), QStringLiteral("3, 12 and 41"));
}

TEST(NearestTest, LinesByWhatTheyNeedAndNumbersByWhatTheyDecide) {
    // 30 numbers; 1 to 4 drawn.
    const Game g = gameOf({{"Ann", {1, 2, 3, 4, 9}},
                           {"Bob", {1, 2, 3, 9, 10}},
                           {"Cleo", {1, 2, 3, 4, 9}},
                           {"Dan", {1, 2, 3, 4, 5}},
                           {"Eve", {11, 12, 13, 14, 15}},
                           {"", {1, 2, 3, 4, 6}},
                           {"Fay", {1, 2, 3}}},
                          {1, 2, 3, 4, 5});
    // All of Dan's picks are drawn, so he needs nothing and comes first. Ann and Cleo both need
    // one number and keep the order of their lines; Bob needs two and Eve five.
    const Nearest n = nearestToComplete(g);
    std::vector<QString> lines;
    for (const LineNeeds& l : n.lines)
        lines.push_back(l.name + QLatin1Char(':') + numberList(l.needs));
    EXPECT_EQ(lines, (std::vector<QString>{"Dan:", "Ann:9", "Cleo:9", "Bob:9 and 10",
                                           "Eve:11, 12, 13, 14 and 15"}))
        << "lines without a name or with missing picks cannot complete";

    ASSERT_EQ(n.numbers.size(), 25u) << "every undrawn number of the game";
    EXPECT_EQ(n.numbers[0], (NumberEffect{9, {0, 2}, 1}));
    EXPECT_EQ(n.numbers[1].number, 10);
    EXPECT_EQ(n.numbers[1].advances, 1);
    EXPECT_EQ(n.numbers.back(), (NumberEffect{30, {}, 0}));

    const QString text = nearestText(n);
    EXPECT_TRUE(
        text.contains(QStringLiteral("9 \u2014 completes Ann and Cleo \u2014 advances 1 line\n")))
        << text.toStdString();
    // The five full lines are those with a name and all their picks; Fay and the nameless line are
    // not counted.
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Nearest to complete\n1 of 5 full lines complete; 25 numbers still to "
                       "draw.\n\nDan \u2014 complete\n")))
        << text.toStdString();
}

// "completes Bob, Eve, Finn and Bob" tells nobody which Bob: a name that more than one
// line of the game holds (in any case, blanks aside, complete or not) carries the
// line's number, in the list, in what a number completes and in the copied text.
TEST(NearestTest, ANameHeldByMoreThanOneLineCarriesItsLineNumber) {
    const Game g = gameOf({{"Bob", {1, 2, 3, 4, 9}},
                           {"Eve", {1, 2, 3, 4, 9}},
                           {"Finn", {1, 2, 3, 4, 9}},
                           {"Bob", {1, 2, 3, 5, 9}},
                           {"Cy", {1, 2, 3, 4, 8}},
                           {" cy", {7}},
                           {"", {1, 2, 3, 4, 7}},
                           {"", {1, 2, 3, 4, 7}}},
                          {1, 2, 3, 4, 5});
    // The line " cy" has one pick and is not ranked, yet it makes the name Cy ambiguous, so Cy
    // gets a line number. Eve and Finn are held once and stay bare.
    const Nearest n = nearestToComplete(g);
    QStringList names;
    for (const LineNeeds& l : n.lines)
        names << l.name;
    EXPECT_EQ(names, QStringList({"Bob (line 1)", "Eve", "Finn", "Bob (line 4)", "Cy (line 5)"}));
    // 9 completes four lines and 8 only Cy's, so 9 comes before 8 although it is the larger
    // number.
    ASSERT_EQ(n.numbers[0].number, 9);
    EXPECT_EQ(spokenList(namesOf(n, n.numbers[0].completes)),
              QStringLiteral("Bob (line 1), Eve, Finn and Bob (line 4)"));
    const QString text = nearestText(n);
    EXPECT_TRUE(text.contains(QStringLiteral(
        "\n9 \u2014 completes Bob (line 1), Eve, Finn and Bob (line 4) \u2014 advances 0 lines\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nCy (line 5) \u2014 needs 8\n")));
}

} // namespace
} // namespace tbx
