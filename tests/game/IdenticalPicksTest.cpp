/*
 * Checks which lines count as holding the same picks and how such groups are put into words.
 * gameOf builds a small game, identicalGroups collects the groups from it, and identicalNotice and
 * identicalText turn groups into sentences. A group carries line indexes and no names, so it has
 * to be passed on together with the game it came from.
 */
#include "game/IdenticalPicks.h"

#include <gtest/gtest.h>

namespace tbx {
namespace {

// A game of 5 columns with lines from (name, picks).
Game gameOf(const std::vector<std::pair<const char*, std::vector<int>>>& lines) {
    // The game starts without lines, so each push_back gives a line the index of its place in the
    // list. A list of more than five picks would write past the resized vector.
    Game g(5, 0, 54);
    for (const auto& [name, picks] : lines) {
        PlayerLine line;
        line.name = QString::fromUtf8(name);
        line.picks.resize(5);
        for (size_t i = 0; i < picks.size(); ++i)
            line.picks[i] = Pick{picks[i], false};
        g.lines.push_back(line);
    }
    return g;
}

TEST(IdenticalPicksTest, OnlyFullPlayerLinesWithTheSameSetAreGrouped) {
    const Game g = gameOf({{"Ann", {1, 2, 3, 4, 54}},
                           {"Bob", {7, 8, 9, 10, 11}},
                           {"Cleo", {54, 4, 3, 2, 1}}, // the same set in another order
                           {"", {1, 2, 3, 4, 54}},     // no player
                           {"Dan", {1, 2, 3, 4}},      // a pick short
                           {"Eve", {11, 10, 9, 8, 7}},
                           {"Fay", {1, 2, 3, 4, 5}},
                           {"Gus", {1, 2, 3, 54, 4}}});
    const std::vector<IdenticalGroup> groups = identicalGroups(g);
    // A group holds its picks in ascending order and its line indexes from the lowest up, whatever
    // order the lines have them in. Fay shares four numbers with Ann, which is not enough.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], (IdenticalGroup{{1, 2, 3, 4, 54}, {0, 2, 7}}));
    EXPECT_EQ(groups[1], (IdenticalGroup{{7, 8, 9, 10, 11}, {1, 5}}));
    // Two lines without picks are equal to each other but not full, so they form no group.
    EXPECT_TRUE(identicalGroups(gameOf({{"Ann", {}}, {"Bob", {}}})).empty());
}

TEST(IdenticalPicksTest, TheNoticeNamesAFewGroupsAndCountsTheRest) {
    std::vector<std::pair<const char*, std::vector<int>>> lines;
    const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    // i / 2 + 1 gives 1, 1, 2, 2 and so on to 5, 5, so neighbouring lines pair up into five
    // groups.
    for (int i = 0; i < 10; ++i)
        lines.push_back({names[i], {i / 2 + 1, 20, 21, 22, 23}});
    const Game g = gameOf(lines);
    const std::vector<IdenticalGroup> groups = identicalGroups(g);
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(identicalNotice(g, {groups[0]}),
              QStringLiteral("A (line 1) and B (line 2) hold the same picks."));
    // Two groups are spelled out and the others counted: three groups leave one more, five leave
    // three. The line numbers shown are the index plus one.
    EXPECT_EQ(identicalNotice(g, {groups.begin(), groups.begin() + 3}),
              QStringLiteral("A (line 1) and B (line 2) hold the same picks. "
                             "C (line 3) and D (line 4) hold the same picks. "
                             "One more group of lines holds the same picks."));
    EXPECT_TRUE(identicalNotice(g, groups).endsWith(
        QStringLiteral("3 more groups of lines hold the same picks.")));
    // Three lines of a group are named; from four on, two are and the rest counted.
    const Game big = gameOf({{"A", {1, 2, 3, 4, 5}},
                             {"B", {1, 2, 3, 4, 5}},
                             {"C", {1, 2, 3, 4, 5}},
                             {"D", {1, 2, 3, 4, 5}},
                             {"E", {1, 2, 3, 4, 5}}});
    EXPECT_EQ(identicalNotice(big, identicalGroups(big)),
              QStringLiteral("A (line 1), B (line 2) and 3 more lines hold the same picks."));
    EXPECT_EQ(identicalNotice(g, {}), QString());
    EXPECT_EQ(identicalText(g, {groups[0]}), QStringLiteral("Identical picks\n\n"
                                                            "1, 20, 21, 22 and 23\n"
                                                            "  A (line 1)\n"
                                                            "  B (line 2)\n"));
}

} // namespace
} // namespace tbx
