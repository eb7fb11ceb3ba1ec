#include "GameFileFixture.h"
#include "platform/AppError.h"
#include "support/BoardSetup.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

namespace tbx::test {
namespace {

const QChar LF(10);

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray noise(int size, quint32 seed) {
    QByteArray bytes;
    for (int i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes.append(static_cast<char>(seed >> 24));
    }
    return bytes;
}

// What can be seen of a file without opening it as a database: its bytes, when it
// was written, and what lies beside it (a journal, say).
struct FileSnapshot {
    QByteArray bytes;
    QString modified;
    QStringList folder;
    bool operator==(const FileSnapshot&) const = default;
};

FileSnapshot snapshot(const QString& path) {
    FileSnapshot s;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        s.bytes = file.readAll();
    s.modified = QFileInfo(path).lastModified().toString(Qt::ISODateWithMs);
    s.folder = QFileInfo(path).dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                               QDir::Hidden | QDir::System);
    return s;
}

class GameFileReliabilityTest : public GameFileTest {
protected:
    // A folder of its own, so that what appears beside a file belongs to one case.
    QString caseFolder(int index) {
        const QString folder = gamePath(QStringLiteral("case%1").arg(index));
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder;
    }

    // A game of this window's layout, saved with `password` and closed.
    QString saveGameKeyedWith(const QString& path, const char* password) {
        store("GPWD", password);
        saveAsNew(path);
        form().gameFile.closeDatabase();
        tp.settings.values.erase(QStringLiteral("GPWD"));
        return path;
    }

    // Changes a game through the database layer, with the default password.
    static void change(const QString& path, const QList<QByteArray>& sql,
                       const std::function<void(Database&)>& more = {}) {
        std::unique_ptr<Database> db = Database::open(path, kGamePassword);
        for (const QByteArray& statement : sql)
            db->exec(statement);
        if (more)
            more(*db);
    }
};

// The file is opened from the command line, as the program opens a game; a file
// that is refused keeps every byte, its time and its folder as they were.
TEST_F(GameFileReliabilityTest, AFileTheProgramRefusesIsLeftByteForByteAsItWas) {
    const QString base = saveBaseGame();
    const qint64 baseSize = QFileInfo(base).size();
    ASSERT_GT(baseSize, 4 * 1024);

    struct Case {
        const char* name;
        std::function<void(const QString& path)> make;
    };
    auto bytes = [](QByteArray content) {
        return [content](const QString& path) { ASSERT_TRUE(writeFile(path, content)); };
    };
    auto baseCutTo = [&](qint64 size) {
        return [&, size](const QString& path) {
            ASSERT_TRUE(QFile::copy(base, path));
            ASSERT_TRUE(QFile(path).resize(size));
        };
    };
    auto baseChanged = [&](QList<QByteArray> sql, std::function<void(Database&)> more = {}) {
        return [&, sql, more](const QString& path) {
            ASSERT_TRUE(QFile::copy(base, path));
            change(path, sql, more);
        };
    };
    QByteArray plainHeader("SQLite format 3");
    plainHeader.append('\0');
    plainHeader.append(QByteArray(84, '\0'));
    std::vector<Case> cases = {
        {"no bytes", bytes({})},
        {"one byte", bytes("x")},
        {"a page of random bytes", bytes(noise(1024, 7))},
        {"random bytes", bytes(noise(40000, 11))},
        {"the header of a plain database", bytes(plainHeader)},
        {"a game exported without a password",
         [&](const QString& path) {
             const QString keyed = gamePath(QStringLiteral("Keyed.tbx"));
             ASSERT_TRUE(QFile::copy(base, keyed));
             // The file is there already: an open game attaches only existing files.
             ASSERT_TRUE(writeFile(path, {}));
             change(keyed, {"ATTACH DATABASE '" + QFile::encodeName(path) + "' AS plain KEY ''",
                            "SELECT sqlcipher_export('plain')", "DETACH DATABASE plain"});
         }},
        {"a game keyed with another password",
         [&](const QString& path) { saveGameKeyedWith(path, "another secret"); }},
        {"a game cut to its first page", baseCutTo(1024)},
        {"a game cut to a third", baseCutTo(baseSize / 3)},
        {"a game without its last page", baseCutTo(baseSize - 1024)},
        {"a game without its selection grid", baseChanged({R"(DROP TABLE Numberx)"})},
        // Loading an older game writes its new version, so the file is proved first.
        {"an older game without its selection grid",
         baseChanged({R"(UPDATE Miscx SET Version = 9)", R"(DROP TABLE Numberx)"})},
        {"an older game whose player table has 9 fields",
         baseChanged({R"(UPDATE Miscx SET Version = 9)"},
                     [](Database& db) {
                         for (const char* field : {"11", "10", "9"})
                             dropField(db, QStringLiteral("Playerx"), QString::fromLatin1(field));
                     })},
        {"an older game whose last selected number takes no text",
         baseChanged({R"(DROP TABLE Miscx)",
                      R"(CREATE TABLE Miscx (Version SMALLINT, HighNum SMALLINT, Rows SMALLINT,
                             LSelect SMALLINT, Serial TEXT(50), Web TEXT(70), SDate TEXT(10),
                             EDate TEXT(10), Weeks TEXT(30)))",
                      R"(INSERT INTO Miscx (Version, HighNum, Rows) VALUES (9, 40, 30))"})},
        {"a game without a Miscx record", baseChanged({R"(DELETE FROM Miscx)"})},
        // The engine would keep a pick written there as a number, "4.0".
        {"a game whose player table keeps numbers in a pick field",
         baseChanged({R"(CREATE TABLE P2 ("0" TEXT(6), "1" TEXT(20), "2" TEXT(6), "3" TEXT(6),
                             "4" TEXT(6), "5" TEXT(6), "6" TEXT(6), "7" TEXT(6), "8" REAL,
                             "9" TEXT(6), "10" TEXT(6), "11" TEXT(6)))",
                      R"(INSERT INTO P2 SELECT * FROM Playerx)", R"(DROP TABLE Playerx)",
                      R"(ALTER TABLE P2 RENAME TO Playerx)"})},
        {"a keyed file without tables",
         [](const QString& path) { Database::create(path, kGamePassword); }},
        // A foreign database whose last transaction never ended: the engine would undo
        // it in place on the first read.
        {"another program's database with an unfinished transaction",
         [&](const QString& path) {
             const QString scratch = gamePath(QStringLiteral("Scratch.db"));
             std::unique_ptr<Database> db = Database::create(scratch, QStringLiteral("other"));
             db->createTable(
                 TableDef{QStringLiteral("T"),
                          {FieldDef{QStringLiteral("v"), FieldType::Text, 0, true, {}}}});
             db->exec("INSERT INTO T VALUES (randomblob(3000))");
             db->exec("PRAGMA cache_size = 1");
             db->beginTransaction();
             for (int i = 0; i < 4; ++i)
                 db->exec("INSERT INTO T SELECT randomblob(3000) FROM T");
             const QString journal = QStringLiteral("-journal");
             ASSERT_TRUE(QFileInfo::exists(scratch + journal));
             ASSERT_TRUE(QFile::copy(scratch, path));
             ASSERT_TRUE(QFile::copy(scratch + journal, path + journal));
         }},
    };
    // A save of the base game under way: the file half written, its journal beside it.
    auto baseUnderWay = [&](std::function<void(QByteArray & journal)> damage) {
        return [&, damage](const QString& path) {
            const QString scratch = gamePath(QStringLiteral("UnderWay.tbx"));
            QFile::remove(scratch);
            ASSERT_TRUE(QFile::copy(base, scratch));
            std::unique_ptr<Database> db = Database::open(scratch, kGamePassword);
            db->exec("PRAGMA cache_size = 1");
            db->beginTransaction();
            db->exec(R"(UPDATE Playerx SET "1" = ' Someone else', "2" = '7  w')");
            // More pages than the cache holds, so some reach the file before the end.
            db->exec(
                R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
                        INSERT INTO Playerx ("1", "2") SELECT ' L' || i, '5' FROM n)");
            const QString journal = QStringLiteral("-journal");
            QByteArray journalBytes;
            {
                QFile file(scratch + journal);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                journalBytes = file.readAll();
            }
            // A journal is taken for an unfinished save once its header carries the magic.
            ASSERT_TRUE(journalBytes.startsWith(QByteArray::fromHex("d9d505f920a163d7")));
            damage(journalBytes);
            ASSERT_TRUE(QFile::copy(scratch, path));
            ASSERT_TRUE(writeFile(path + journal, journalBytes));
        };
    };
    cases.push_back({"a game whose unfinished save claims the file was 256 GB",
                     baseUnderWay([](QByteArray& journal) {
                         // The journal's header holds the file's size before the save, in
                         // pages, big-endian at offset 16.
                         journal.replace(16, 4, QByteArray::fromHex("10000000"));
                     })});
    // An engine told to undo pages of another size than the file's overruns its buffers.
    cases.push_back({"a game whose unfinished save holds pages of 512 bytes",
                     baseUnderWay([](QByteArray& journal) {
                         journal.replace(24, 4, QByteArray::fromHex("00000200"));
                     })});
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = caseFolder(++index) + QStringLiteral("/Game.tbx");
        try {
            c.make(path);
        } catch (const AppError& e) {
            FAIL() << "making the file failed with " << e.number;
        }
        if (HasFatalFailure())
            return;
        const FileSnapshot before = snapshot(path);

        TestPlatform other;
        other.commandLine = path;
        FrmTombolix f(other.platform());
        f.onLoad();
        EXPECT_EQ(f.startup.openFailure(), StartupOpenFailure::NotOpened);
        EXPECT_EQ(f.document.path, QString());
        EXPECT_EQ(boardFaults(f), QStringList());
        const FileSnapshot after = snapshot(path);
        EXPECT_TRUE(after.bytes == before.bytes)
            << "the file was written to: " << before.bytes.size() << " bytes before, "
            << after.bytes.size() << " after";
        EXPECT_EQ(after.modified, before.modified);
        EXPECT_EQ(after.folder, before.folder);
    }
}

// Values the loader takes in are brought to the form the program stores, so the
// game can be saved again; the saved game then loads as the same board.
TEST_F(GameFileReliabilityTest, EveryGameThatLoadsSavesAgainAndComesBackTheSame) {
    const QString base = saveBaseGame();
    struct Case {
        const char* name;
        QList<QByteArray> sql;
        std::function<void(const FrmTombolix&)> expect;
    };
    auto line = [](int row, const char* picture) {
        return [row, picture](const FrmTombolix& f) {
            EXPECT_EQ(describeLine(f, row), QString::fromUtf8(picture));
        };
    };
    auto lastSelected = [](const char* text) {
        return [text](const FrmTombolix& f) {
            EXPECT_EQ(f.board.lastSelectedText(), QString::fromLatin1(text));
        };
    };
    auto startDate = [](const char* shown, const char* calendar) {
        return [shown, calendar](const FrmTombolix& f) {
            EXPECT_EQ(f.board.startDateText(), QString::fromLatin1(shown));
            EXPECT_EQ(f.calendar.startDateLong(), QString::fromLatin1(calendar));
        };
    };
    auto tenColumns = [](const FrmTombolix& f) {
        EXPECT_EQ(f.board.playerColumns(), 10);
        EXPECT_TRUE(f.menus.MnuColx[1].checked);
        EXPECT_EQ(describeLine(f, 1), QStringLiteral("Bob | 1* 2 5 7 9 11 13 15 17 19 = 1"));
    };
    const std::vector<Case> cases = {
        {"a count of seven digits",
         {R"(UPDATE Playerx SET "0" = '1234567' WHERE "1" = ' Ann')"},
         line(0, "Ann | 3 8 12* 20 33 = 1")},
        {"a count the marks do not bear out",
         {R"(UPDATE Playerx SET "0" = '9' WHERE "1" = ' Bob')",
          R"(UPDATE Playerx SET "0" = '4' WHERE "1" = ' Ann')"},
         line(1, "Bob | 1* 2 5 7 9 11 13 15 17 19 = 1")},
        {"every pick of a line matched without a count",
         {R"(UPDATE Playerx SET "0" = '', "2" = '1  w', "3" = '12  w', "4" = '25  w',
                 "5" = '40  w', "6" = '1  w', "7" = '12  w', "8" = '25  w', "9" = '40  w',
                 "10" = '1  w', "11" = '12  w' WHERE "1" = ' Ann')"},
         line(0, "Ann | 1* 12* 25* 40* 1* 12* 25* 40* 1* 12* = 10 complete")},
        {"LSelect with leading zeros",
         {R"(UPDATE Miscx SET LSelect = '0000007')"},
         lastSelected("7")},
        {"LSelect 0", {R"(UPDATE Miscx SET LSelect = '0')"}, lastSelected("")},
        {"SDate with three-digit month and day",
         {R"(UPDATE Miscx SET SDate = '011/001/2026')"},
         startDate("11/01/26", "11/01/2026")},
        {"SDate with blanks around it",
         {R"(UPDATE Miscx SET SDate = ' 11/1/26   ')"},
         startDate("11/01/26", "11/01/2026")},
        // mm/dd/yy cannot tell 1926 from 2026, so such a date is none.
        {"SDate out of the two-digit years",
         {R"(UPDATE Miscx SET SDate = '1/1/1926')"},
         startDate("Start Date", "")},
        {"names with blanks, without the leading one, and too long",
         {R"(UPDATE Playerx SET "1" = 'Ann   ' WHERE "1" = ' Ann')",
          R"(UPDATE Playerx SET "1" = '   Maximilian Anders' WHERE "1" = ' Bob')",
          R"(UPDATE Playerx SET "1" = '   ' WHERE "1" = ' Zed')"},
         [](const FrmTombolix& f) {
             EXPECT_EQ(f.board.GridData.textMatrix(0, 1), QStringLiteral(" Ann"));
             EXPECT_EQ(f.board.GridData.textMatrix(1, 1), QStringLiteral(" Maximilian Ande"));
             // A line without a name keeps no marks, as a save would store it.
             EXPECT_EQ(describeLine(f, 29), QStringLiteral("| 40"));
             EXPECT_EQ(f.board.playerCountText(), QStringLiteral("2  Players"));
         }},
        {"picks with leading zeros",
         {R"(UPDATE Playerx SET "2" = '03', "3" = '08  w' WHERE "1" = ' Ann')"},
         line(0, "Ann | 3 8* 12* 20 33 = 2")},
        {"Weeks 20 on a table of ten player columns",
         {R"(UPDATE Miscx SET Weeks = '20')"},
         tenColumns},
        {"Weeks 5 on a table of ten player columns",
         {R"(UPDATE Miscx SET Weeks = '5')"},
         tenColumns},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = copyOf(base, QStringLiteral("Saves%1.tbx").arg(++index));
        change(path, c.sql);
        std::unique_ptr<FrmTombolix> loaded;
        try {
            loaded = loadInNewWindow(path);
        } catch (const AppError& e) {
            ADD_FAILURE() << "the game does not load: " << e.number;
            continue;
        }
        c.expect(*loaded);
        expectSaneBoard(*loaded);
        loaded->workspace.markChanged();
        try {
            EXPECT_TRUE(loaded->gameFile.saveGame());
        } catch (const AppError& e) {
            ADD_FAILURE() << "the save failed with " << e.number;
            continue;
        }
        loaded->gameFile.closeDatabase();
        std::unique_ptr<FrmTombolix> again = loadInNewWindow(path);
        EXPECT_EQ(boardPicture(*again), boardPicture(*loaded));
    }
}

// Nothing can be saved in a folder the user may not write in: the game still opens
// and can be played, and both the opening and a failed save say where the trouble is.
TEST_F(GameFileReliabilityTest, AGameInAFolderThatCannotBeWrittenToSaysSo) {
    const QString folder = gamePath(QStringLiteral("Locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Pool.tbx");
    arrange({"Ann | 3 8 12*", "Bob | 4"});
    saveAsNew(path);
    form().gameFile.closeDatabase();

    TestPlatform locked;
    locked.files.readOnlyFolders << folder;
    locked.commandLine = path;
    FrmTombolix f(locked.platform());
    f.onLoad();
    EXPECT_TRUE(locked.dialogs.messages.empty()) << "nothing is said while loading";
    f.visible = true;
    f.onActivate();
    while (f.Timer2.enabled)
        f.onTimer2Tick();
    ASSERT_EQ(f.document.path, path);
    EXPECT_EQ(describeLine(f, 0), QStringLiteral("Ann | 3 8 12* = 1"));
    ASSERT_EQ(locked.dialogs.messages.size(), 1u);
    EXPECT_EQ(locked.dialogs.messages[0].text,
              path + LF + LF + QStringLiteral("The folder ") + folder +
                  QStringLiteral(" cannot be written to.") + LF +
                  QStringLiteral("You can play this game, but changes to it can only be saved "
                                 "with Save As, in another folder."));
    EXPECT_EQ(locked.dialogs.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(locked.dialogs.messages[0].title, QStringLiteral("Tombolix"));

    // A change, then closing with Yes to saving: the save fails, says where, and the
    // window stays open with the change unsaved.
    const FileSnapshot before = snapshot(path);
    locked.dialogs.messages.clear();
    test::putCell(f.board, 2, 1, QStringLiteral(" Cy"));
    f.workspace.markChanged();
    locked.dialogs.answers = {MsgResult::Yes};
    EXPECT_FALSE(f.onQueryUnload());
    EXPECT_FALSE(f.ended);
    EXPECT_TRUE(f.document.dirty);
    ASSERT_EQ(locked.dialogs.messages.size(), 2u);
    const QString saveFailure = QStringLiteral("Unable to save this game.  75") + LF + LF +
                                QStringLiteral("The folder ") + folder +
                                QStringLiteral(" cannot be written to.") + LF +
                                QStringLiteral("Use Save As to save this game in another folder.");
    EXPECT_EQ(locked.dialogs.messages[1].text, saveFailure);
    EXPECT_EQ(locked.dialogs.messages[1].icon, MsgIcon::Warning);
    EXPECT_TRUE(snapshot(path) == before);

    // Creating a new game file there fails the same way.
    locked.dialogs.messages.clear();
    f.gameFile.closeDatabase();
    f.document.path = folder + QStringLiteral("/New.tbx");
    f.gameFile.createGameFile();
    EXPECT_TRUE(f.gameFile.creationFailed);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/New.tbx")));
    ASSERT_EQ(locked.dialogs.messages.size(), 1u);
    EXPECT_EQ(locked.dialogs.messages[0].text, saveFailure);

    // A folder that can be written to gets no notice and a plain failure message.
    FrmTombolix free(tp.platform());
    free.onLoad();
    free.document.path = path;
    EXPECT_EQ(free.fileCommands.unwritableGameFolder(), std::nullopt);
    EXPECT_EQ(free.fileCommands.saveFailureText(AppError(3163, QStringLiteral("too long"))),
              QStringLiteral("Unable to save this game.  3163"));
}

} // namespace
} // namespace tbx::test
