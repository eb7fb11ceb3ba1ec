// The game file and the text report on a Game alone: this program links the game's
// library and nothing of the window.
#include "files/GameStore.h"
#include "output/TextReportWriter.h"
#include "platform/AppError.h"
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
    const QDateTime evening(QDate(2026, 11, 9), QTime(19, 30, 5), Qt::UTC);
    game.drawLog = {{evening, 2, 20, true, DrawHow::Hand},
                    {evening.addSecs(1), std::nullopt, 20, false, DrawHow::Auto},
                    {evening.addDays(400), 0, highest, false, DrawHow::Cleared}};
    return game;
}

const QString kPassword = QStringLiteral("a password");

std::unique_ptr<Database> fileWith(const QString& path, const Game& game) {
    std::unique_ptr<Database> db = GameStore::create(path, kPassword, game.columns());
    db->beginTransaction();
    GameStore::writeGame(*db, game);
    db->commit();
    return db;
}

// Drawx as the stock tool shows it: rowid and every field, one text per record.
QStringList drawRecords(Database& db) {
    QStringList out;
    std::unique_ptr<Query> q = db.prepare("SELECT rowid, * FROM Drawx ORDER BY rowid");
    while (q->next()) {
        QStringList fields;
        for (int i = 0; i < q->columnCount(); ++i)
            fields << (q->isNull(i) ? QStringLiteral("<Null>") : q->text(i));
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

TEST(GameStoreTest, AGameWrittenToItsFileReadsBackTheSame) {
    struct Shape {
        int columns;
        int lines;
        int highest;
    } shapes[] = {{5, MinRows, HighestNumberMin}, {10, 100, 40}, {20, MaxRows, HighestNumberMax}};
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString password = kPassword;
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

// The log has a table of its own with readable records. A save adds only the
// entries that are new since the file was read or saved, and writes the table anew
// for a log that does not continue the file's (a new game saved over it).
TEST(GameStoreTest, TheDrawLogIsSavedInItsOwnTableAndASaveAddsOnlyWhatIsNew) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Game game = sampleGame(10, MinRows, HighestNumberMax);
    const QString path = folder.filePath(QStringLiteral("Log.tbx"));
    std::unique_ptr<Database> db = fileWith(path, game);
    EXPECT_EQ(drawRecords(*db), QStringList({"1|2026-11-09T19:30:05Z|2|20|Marked|Hand",
                                             "2|2026-11-09T19:30:06Z|<Null>|20|Unmarked|Auto",
                                             "3|2027-12-14T19:30:05Z|0|54|Unmarked|Cleared"}));

    game.toggleDrawn(
        33, DrawStamp{QDateTime(QDate(2027, 12, 15), QTime(8, 0), Qt::UTC), 59, DrawHow::Hand});
    // A mark the save does not look at: an appending save leaves it.
    db->exec("UPDATE Drawx SET How = 'Auto' WHERE rowid = 1");
    db->beginTransaction();
    GameStore::writeGame(*db, game);
    db->commit();
    QStringList records = drawRecords(*db);
    ASSERT_EQ(records.size(), 4);
    EXPECT_EQ(records[0], QStringLiteral("1|2026-11-09T19:30:05Z|2|20|Marked|Auto"));
    EXPECT_EQ(records[3], QStringLiteral("4|2027-12-15T08:00:00Z|59|33|Marked|Hand"));

    // A shorter log, and one of the same length that ends otherwise: written anew.
    for (const std::vector<DrawLogEntry>& other :
         {std::vector<DrawLogEntry>{game.drawLog[0]},
          std::vector<DrawLogEntry>{game.drawLog[0], game.drawLog[1], game.drawLog[2],
                                    game.drawLog[0]}}) {
        game.drawLog = other;
        db->beginTransaction();
        GameStore::writeGame(*db, game);
        db->commit();
        EXPECT_EQ(GameStore::readDrawLog(*db), other);
    }
    game.drawLog.clear();
    db->beginTransaction();
    GameStore::writeGame(*db, game);
    db->commit();
    EXPECT_TRUE(drawRecords(*db).isEmpty());
}

// A file from before the log opens as it is, reads with an empty log, and gains
// the table at its next save.
TEST(GameStoreTest, AFileWithoutTheDrawLogOpensAndGainsItAtItsNextSave) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Old.tbx"));
    Game game = sampleGame(5, MinRows, 40);
    fileWith(path, game)->exec("DROP TABLE Drawx");

    std::unique_ptr<Database> db = Database::open(path, kPassword, &GameStore::proveGameFile);
    Game read = GameStore::loadGameFile(*db);
    EXPECT_TRUE(read.drawLog.empty());
    EXPECT_FALSE(db->tableDef(QStringLiteral("Drawx")).has_value());
    read.drawLog = game.drawLog;
    EXPECT_EQ(read, game);
    db->beginTransaction();
    GameStore::writeGame(*db, read);
    db->commit();
    db.reset();
    db = Database::open(path, kPassword, &GameStore::proveGameFile);
    EXPECT_EQ(GameStore::loadGameFile(*db), game);

    // An older version's file with a log is brought up to date with its log.
    db->exec("UPDATE Miscx SET Version = 9");
    db.reset();
    db = Database::open(path, kPassword, &GameStore::proveGameFile);
    ASSERT_FALSE(GameStore::isUpToDate(*db));
    EXPECT_EQ(GameStore::loadGameFile(*db), game);
    EXPECT_TRUE(GameStore::isUpToDate(*db));
}

// A Drawx that cannot take what the save writes makes the file no game (3343), as
// the other tables do; records the program would not have written are left out
// when the log is read, and the next save writes the table anew.
TEST(GameStoreTest, AMalformedDrawLogIsRefusedAndStrangeRecordsAreLeftOut) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Game game = sampleGame(5, MinRows, 40);
    const char* malformed[] = {
        "CREATE TABLE Drawx (Time TEXT(20), Week SMALLINT, Number SMALLINT, Mark TEXT(8))",
        "CREATE TABLE Drawx (Time REAL, Week SMALLINT, Number SMALLINT, Mark TEXT(8), "
        "How TEXT(7))",
        "CREATE TABLE Drawx (Time TEXT(10), Week SMALLINT, Number SMALLINT, Mark TEXT(8), "
        "How TEXT(7))",
        "CREATE TABLE Drawx (Time TEXT(20), Week TEXT(2), Number SMALLINT, Mark TEXT(8), "
        "How TEXT(7))",
        "CREATE TABLE Drawx (Time TEXT(20), Week SMALLINT, Number SMALLINT, Mark NONEMPTY "
        "TEXT(8), How TEXT(3))",
        "CREATE TABLE Drawx (Time TEXT(20), Week SMALLINT, Number FLOAT, Mark TEXT(8), "
        "How TEXT(7))",
    };
    int i = 0;
    for (const char* table : malformed) {
        SCOPED_TRACE(table);
        const QString path = folder.filePath(QStringLiteral("M%1.tbx").arg(++i));
        {
            std::unique_ptr<Database> db = fileWith(path, game);
            db->exec("DROP TABLE Drawx");
            db->exec(table);
        }
        try {
            Database::open(path, kPassword, &GameStore::proveGameFile);
            ADD_FAILURE() << "opened";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, dberr::NotAGameFile);
        }
    }

    const QString path = folder.filePath(QStringLiteral("Strange.tbx"));
    {
        std::unique_ptr<Database> db = fileWith(path, game);
        db->exec("INSERT INTO Drawx VALUES ('2026-11-09T20:30:00+01:00', '7', 21, 'Marked', "
                 "'Auto'), ('yesterday', 1, 5, 'Marked', 'Hand'), "
                 "('2026-11-09T19:30:05Z', 1, 99, 'Marked', 'Hand'), "
                 "('2026-11-09T19:30:05Z', 1, 5, 'Drawn', 'Hand'), "
                 "('2026-11-09T19:30:05Z', -1, 5, 'Marked', 'Magic'), "
                 "('2026-11-09T19:30:05Z', 'soon', 6, 'Unmarked', 'Cleared'), "
                 "(NULL, NULL, NULL, NULL, NULL)");
    }
    std::unique_ptr<Database> db = Database::open(path, kPassword, &GameStore::proveGameFile);
    Game read = GameStore::loadGameFile(*db);
    std::vector<DrawLogEntry> expected = game.drawLog;
    const QDateTime evening(QDate(2026, 11, 9), QTime(19, 30), Qt::UTC);
    expected.push_back({evening, 7, 21, true, DrawHow::Auto});
    expected.push_back({evening.addSecs(5), std::nullopt, 6, false, DrawHow::Cleared});
    EXPECT_EQ(read.drawLog, expected);
    db->beginTransaction();
    GameStore::writeGame(*db, read);
    db->commit();
    EXPECT_EQ(drawRecords(*db).size(), 5) << drawRecords(*db).join(u'\n').toStdString();
    EXPECT_EQ(GameStore::readDrawLog(*db), expected);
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
