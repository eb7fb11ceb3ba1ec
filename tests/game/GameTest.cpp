/*
 * Exercises Game in memory: which numbers belong to it, what a mark or unmark reports, which picks
 * a line takes, the texts for players and weeks, the draw log, and how names and dates are
 * normalised. Tests that need several players build them with gameWith, which writes names and
 * picks straight into the lines, so nothing is matched until toggleDrawn runs. The toggles within
 * a test build on each other, and their order is part of what is expected.
 */
#include "game/Game.h"

#include <gtest/gtest.h>

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload must sit in the namespace
// that holds QString, which these macros open when Qt is built inside one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace tbx {
namespace {

// A five-column game of 24 lines with the named lines given as name and picks.
Game gameWith(std::initializer_list<std::pair<const char*, std::vector<int>>> lines,
              int highest = HighestNumberMax) {
    // The loops below index without a bounds check: at most MinRows lines and five picks a line
    // may be given.
    Game game(5, MinRows, highest);
    size_t i = 0;
    for (const auto& [name, picks] : lines) {
        PlayerLine& line = game.lines[i++];
        line.name = QString::fromUtf8(name);
        for (size_t c = 0; c < picks.size(); ++c)
            line.picks[c].number = picks[c];
    }
    return game;
}

TEST(GameTest, ANewGameHasItsShapeAndNothingDrawn) {
    const Game game(20, MaxRows, 30);
    EXPECT_EQ(game.columns(), 20);
    EXPECT_EQ(game.lineCount(), MaxRows);
    EXPECT_EQ(game.lines.back().picks.size(), 20u);
    // The highest number is inclusive: 30 is open and 31 is out. state also has to answer for 0
    // and 55, which are no numbers of this game.
    EXPECT_EQ(game.state(30), NumberState::Open);
    EXPECT_EQ(game.state(31), NumberState::OutOfGame);
    EXPECT_EQ(game.state(0), NumberState::OutOfGame);
    EXPECT_EQ(game.state(55), NumberState::OutOfGame);
    for (int n = 1; n <= HighestNumberMax; ++n)
        EXPECT_FALSE(game.isDrawn(n)) << n;
    EXPECT_EQ(game.playerCount(), 0);
}

// Drawing a number matches the first pick of it on every player's line, and says
// which lines changed, which it completed and which an unmark reopened.
TEST(GameTest, DrawingANumberMatchesItsPicksAndReportsTheLines) {
    Game game = gameWith({{"Ann", {1, 2, 3, 4, 5}},
                          {"Bob", {5, 6, 7, 8, 9}},
                          {"", {5, 1, 2, 3, 4}}, // no player: never matched
                          {"Cleo", {10, 11, 12, 13, 14}}});
    for (int n : {1, 2, 3, 4})
        game.toggleDrawn(n);
    EXPECT_EQ(game.lines[0].matches(), 4);

    DrawOutcome drawn = game.toggleDrawn(5);
    EXPECT_EQ(drawn, (DrawOutcome{true, {0, 1}, {0}, {}}));
    EXPECT_TRUE(game.isComplete(0));
    EXPECT_FALSE(game.isComplete(1));
    EXPECT_EQ(game.lines[2].matches(), 0);
    EXPECT_EQ(game.lastSelected, 5);
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(game.isDrawn(n), n <= 5) << n;

    // 9 is now the last number drawn, so unmarking 5 leaves lastSelected alone. Unmarking 9 itself
    // resets it to 0 and does not fall back to 1 to 4, which are still drawn.
    game.toggleDrawn(9);
    EXPECT_EQ(game.lastSelected, 9);
    const DrawOutcome undrawn = game.toggleDrawn(5);
    EXPECT_EQ(undrawn, (DrawOutcome{false, {0, 1}, {}, {0}}));
    EXPECT_EQ(game.lastSelected, 9) << "unmarking another number keeps the last one drawn";
    game.toggleDrawn(9);
    EXPECT_EQ(game.lastSelected, 0);

    // 12 stands on Cleo's line alone. Nobody picks 40, yet the mark counts: the flag is true and
    // the lists are empty.
    EXPECT_EQ(game.toggleDrawn(12), (DrawOutcome{true, {3}, {}, {}}));
    EXPECT_EQ(game.toggleDrawn(40), (DrawOutcome{true, {}, {}, {}}));
}

TEST(GameTest, NumbersOutsideTheGameAreNeverDrawn) {
    Game game = gameWith({{"Ann", {25, 26, 1, 2, 3}}}, 25);
    // Ann picks 26, but that is one above this game's limit of 25, so it gives the same default
    // outcome as 0 or -1.
    for (int n : {0, 26, 54, 55, -1})
        EXPECT_EQ(game.toggleDrawn(n), DrawOutcome{}) << n;
    for (int n = 1; n <= HighestNumberMax; ++n)
        EXPECT_FALSE(game.isDrawn(n)) << n;
    EXPECT_EQ(game.toggleDrawn(25).changed, std::vector<int>{0});
}

TEST(GameTest, APickIsRefusedAboveTheHighestNumberOrTwiceInALine) {
    const Game game = gameWith({{"Ann", {7, 12, 0, 0, 0}}}, 40);
    struct Case {
        int col;
        int number;
        PickRefusal expected;
    } cases[] = {
        {2, 41, PickRefusal::AboveHighest}, {2, 40, PickRefusal::None},
        {2, 12, PickRefusal::UsedInLine},   {1, 12, PickRefusal::None}, // its own column
        {0, 12, PickRefusal::UsedInLine},   {4, 1, PickRefusal::None},
    };
    // 12 already stands in column 1, so it is refused in columns 0 and 2 but not in its own, where
    // entering it again is no duplicate.
    for (const Case& c : cases)
        EXPECT_EQ(game.checkPick(0, c.col, c.number), c.expected) << c.col << " " << c.number;
}

TEST(GameTest, TheInformationBarTexts) {
    EXPECT_EQ(Game::playerCountText(0), QString());
    EXPECT_EQ(Game::playerCountText(1), QStringLiteral("1  Player"));
    EXPECT_EQ(Game::playerCountText(264), QStringLiteral("264  Players"));

    // The start date opens week 1 and each seven days begin another: November 8 is six days on and
    // still week 1, November 9 is seven and week 2. A year is 365 days, 52 whole weeks and one
    // day, hence week 53. Before the start, six days early still gives 1 and seven days early
    // gives 0.
    const QDate start(2026, 11, 2);
    struct Case {
        QDate today;
        const char* expected;
        int week; // the same count as the draw log keeps it
    } cases[] = {
        {QDate(2026, 10, 26), "0  Weeks", 0}, {QDate(2026, 10, 27), "1  Week", 1},
        {QDate(2026, 11, 2), "1  Week", 1},   {QDate(2026, 11, 8), "1  Week", 1},
        {QDate(2026, 11, 9), "2  Weeks", 2},  {QDate(2027, 11, 2), "53  Weeks", 53},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game::weeksText(start, c.today), QString::fromUtf8(c.expected))
            << c.today.toString().toStdString();
        EXPECT_EQ(Game::weekNumber(start, c.today), c.week) << c.today.toString().toStdString();
    }
    // No start date gives nullopt and not 0, because 0 is a real result, as the first case above
    // shows.
    EXPECT_EQ(Game::weeksText(std::nullopt, start), QString());
    EXPECT_EQ(Game::weekNumber(std::nullopt, start), std::nullopt);
}

// Each mark and unmark is logged with its stamp; a number out of the game changes
// and logs nothing; clearing logs every drawn number, lowest first, and leaves the
// matches to the caller.
TEST(GameTest, TheDrawLogRecordsEveryMarkAndUnmark) {
    Game game(5, MinRows, 30);
    game.lines[0].name = QStringLiteral("Ann");
    game.lines[0].picks[0].number = 7;
    // The stamps differ in time, week and manner, so the expected log shows that each entry keeps
    // the stamp of its own call.
    const QDateTime monday(QDate(2026, 11, 2), QTime(20, 15), Qt::UTC);
    const DrawStamp hand{monday, 1, DrawHow::Hand};
    const DrawStamp automatic{monday.addSecs(30), std::nullopt, DrawHow::Auto};
    const DrawStamp cleared{monday.addSecs(60), 2, DrawHow::Cleared};

    EXPECT_EQ(game.toggleDrawn(7, hand).changed, std::vector<int>{0});
    game.toggleDrawn(3, automatic);
    game.toggleDrawn(7, hand);
    EXPECT_TRUE(game.toggleDrawn(31, hand).changed.empty());
    game.toggleDrawn(12, hand);
    // 7 was drawn, unmarked and is now drawn again, so it was marked last of the three, yet
    // clearDrawn returns it between 3 and 12.
    game.toggleDrawn(7, automatic);
    EXPECT_EQ(game.clearDrawn(cleared).numbers, (std::vector<int>{3, 7, 12}));
    EXPECT_FALSE(game.isDrawn(3) || game.isDrawn(7) || game.isDrawn(12));
    EXPECT_FALSE(game.lines[0].picks[0].matched) << "the matches follow the cleared numbers";
    // A second clear finds nothing drawn and must add no entry, or the comparison with the
    // expected log would fail.
    EXPECT_TRUE(game.clearDrawn(cleared).numbers.empty());

    const std::vector<DrawLogEntry> expected{
        {monday, 1, 7, true, DrawHow::Hand},
        {monday.addSecs(30), std::nullopt, 3, true, DrawHow::Auto},
        {monday, 1, 7, false, DrawHow::Hand},
        {monday, 1, 12, true, DrawHow::Hand},
        {monday.addSecs(30), std::nullopt, 7, true, DrawHow::Auto},
        {monday.addSecs(60), 2, 3, false, DrawHow::Cleared},
        {monday.addSecs(60), 2, 7, false, DrawHow::Cleared},
        {monday.addSecs(60), 2, 12, false, DrawHow::Cleared},
    };
    EXPECT_EQ(game.drawLog, expected);
    // The plain operation, as a file's loader uses it, logs nothing.
    game.toggleDrawn(5);
    EXPECT_EQ(game.drawLog.size(), expected.size());
}

TEST(GameTest, NamesAndDatesInTheirStoredForm) {
    // Blanks at both ends go first, then the name is cut to 15 characters.
    EXPECT_EQ(Game::storedName(QStringLiteral("  Ann  ")), QStringLiteral("Ann"));
    EXPECT_EQ(Game::storedName(QStringLiteral("Maximilian Anders")),
              QStringLiteral("Maximilian Ande"));
    EXPECT_EQ(Game::storedName(QStringLiteral("Fourteen chars ")),
              QStringLiteral("Fourteen chars"));
    // A character written as two is never cut in half.
    const QString emoji = QStringLiteral("Abcdefghijklmn\U0001F600");
    // Fourteen letters and an emoji of two UTF-16 units make 16. A cut at 15 would leave half the
    // emoji, so all of it goes and 14 letters remain.
    EXPECT_EQ(Game::storedName(emoji), QStringLiteral("Abcdefghijklmn"));
    // Nothing invisible in front (a pasted byte-order mark or zero-width space would
    // hide what a name begins with), whatever it is followed by.
    const std::pair<QString, QString> hidden[] = {
        {QStringLiteral("\ufeff+Ann"), QStringLiteral("+Ann")},
        {QStringLiteral("\u200b \u2060\u00a0Ann"), QStringLiteral("Ann")},
        {QStringLiteral("\U000E0041Ann"), QStringLiteral("Ann")},
        {QStringLiteral("\u200b\ufeff"), QString()},
        {QStringLiteral("\ufeffFifteen letters"), QStringLiteral("Fifteen letters")},
        {QStringLiteral("'\u200b=x"), QStringLiteral("'\u200b=x")},
        {QStringLiteral("Ann \u2764\ufe0f"), QStringLiteral("Ann \u2764\ufe0f")},
    };
    // Hidden characters are removed before the length is measured, so all 15 characters of
    // "Fifteen letters" survive. Those further inside a name stay, such as the one after the
    // apostrophe.
    for (const auto& [typed, stored] : hidden)
        EXPECT_EQ(Game::storedName(typed), stored) << typed.toStdString();

    // The month comes first. A two-digit year gets its century by its value: 26 becomes 2026, but
    // 30 becomes 1930.
    EXPECT_EQ(Game::parseDate(QStringLiteral("11/2/26")), QDate(2026, 11, 2));
    EXPECT_EQ(Game::parseDate(QStringLiteral(" 1/1/1999 ")), QDate(1999, 1, 1));
    EXPECT_EQ(Game::parseDate(QStringLiteral("12/31/30")), QDate(1930, 12, 31));
    for (const char* none : {"Start Date", "", "1/2", "13/1/26", "1/1/20266", "a/b/c"})
        EXPECT_FALSE(Game::parseDate(QString::fromUtf8(none)).isValid()) << none;
}

} // namespace
} // namespace tbx
