// The game file and the text report on a Game alone: this program links the game's
// library and nothing of the window.
#include "files/GameStore.h"
#include "output/TextReportWriter.h"
#include "platform/FileSystem.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tbx {
namespace {

// A game of every kind of line: complete, part matched, picks without a name, empty.
Game sampleGame(int columns, int lineCount, int highest) {
    Game game(columns, lineCount, highest);
    game.startDate = QDate(2026, 11, 2);
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
        game.toggleDrawn(n);
    PlayerLine& ann = game.lines[0];
    ann.name = QStringLiteral("Ann");
    for (int c = 0; c < columns; ++c)
        ann.picks[static_cast<size_t>(c)].number = c + 1;
    PlayerLine& bob = game.lines[1];
    bob.name = QStringLiteral("Bob Ündergrund");
    bob.picks[0].number = 3;
    bob.picks[2].number = highest;
    game.lines.back().picks[1].number = 7; // picks on a line without a name
    game.toggleDrawn(20);                  // redraw: the lines take their matches
    game.toggleDrawn(20);
    for (PlayerLine& line : game.lines) {
        for (Pick& pick : line.picks)
            pick.matched = line.isPlayer() && pick.number != 0 && game.isDrawn(pick.number);
    }
    return game;
}

TEST(GameStoreTest, AGameWrittenToItsFileReadsBackTheSame) {
    struct Shape {
        int columns;
        int lines;
        int highest;
    } shapes[] = {{5, MinRows, HighestNumberMin}, {10, 100, 40}, {20, MaxRows, HighestNumberMax}};
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString password = QStringLiteral("a password");
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.columns);
        const QString path = folder.filePath(QStringLiteral("G%1.tbx").arg(s.columns));
        const Game game = sampleGame(s.columns, s.lines, s.highest);
        ASSERT_TRUE(game.isComplete(0));
        {
            std::unique_ptr<Database> db = GameStore::create(path, password, s.columns);
            db->beginTransaction();
            GameStore::writeGame(*db, game);
            db->commit();
        }
        std::unique_ptr<Database> db = Database::open(path, password, &GameStore::proveGameFile);
        EXPECT_EQ(GameStore::loadGameFile(*db), game);
    }
}

TEST(GameStoreTest, TheTextReportShowsWhatEachLineStillNeeds) {
    Game game = sampleGame(5, MinRows, 30);
    game.title = QStringLiteral("POOL");
    OutputOptions options;
    options.comments = false;
    const ReportContext context{QDate(2026, 11, 16), QLocale(QLocale::English), std::nullopt};
    const QStringList lines =
        QString::fromUtf8(textReport(game, options, context)).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.contains(QStringLiteral("              POOL")));
    // 1 to 20 drawn and blanked, 21 to 30 still to come, 31 on out of the game.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("         21  22  23  24  25  26  27  28  29  30  ______________________")));
    // A complete line needs nothing; Bob still needs 30.
    EXPECT_TRUE(lines.contains(QStringLiteral("  1.-(5)Ann ___________")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  2.-(1)Bob Ündergrund  30")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("Start: Nov 2, 2026 | Monday, November 16th | 3  Weeks | 2  Players")));
}

} // namespace
} // namespace tbx
