/*
 * Tests the command-line export and import of a game's players by running the real program as a
 * separate process. The fixture gives each test a temporary folder with a two-player game, and the
 * program works from inside its games folder. Tests take a digest of the game file, run the
 * program, then compare exit code, standard error and digest, so that even a one-byte change to
 * the game shows. Game files are also opened directly here, and each such handle must be closed
 * before a run, because the program refuses a game in use elsewhere.
 */
#include "ProgramRun.h"
#include "files/Database.h"
#include "files/GameStore.h"
#include "game/PlayersCsv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace tbx::test {
namespace {

const QString DefaultPassword = QStringLiteral("741QRmoz86093");

// A file that cannot be opened gives an empty array, which cannot equal a real digest of 32 bytes.
QByteArray digestOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The database is a temporary that lives until the end of the statement, so the file is closed
// again when this returns and does not block a later run.
Game load(const QString& path) {
    return GameStore::loadGameFile(*Database::open(path, DefaultPassword));
}

// A saved game of ten columns with `players` players "P1".. (or named `names`) and 3
// drawn.
void makeGame(const QString& path, int players, const QStringList& names = {}) {
    // Ten columns and numbers from 1 to 54, the range the refusal messages quote.
    Game game(10, MinRows, 54);
    for (int i = 0; i < players; ++i) {
        game.lines[static_cast<size_t>(i)].name =
            i < names.size() ? names[i] : QStringLiteral("P%1").arg(i + 1);
        // Player i picks i+1, i+2 and i+3: the first has 1, 2, 3 and the fourth 4, 5, 6. With 3
        // drawn, the first three players have one match each and later ones none.
        for (int c = 0; c < 3; ++c)
            game.lines[static_cast<size_t>(i)].picks[static_cast<size_t>(c)].number = i + c + 1;
    }
    game.toggleDrawn(3);
    // A test may make the game again over the one from SetUp, so the old file goes first.
    QFile::remove(path);
    std::unique_ptr<Database> db = GameStore::create(path, DefaultPassword, 10);
    db->beginTransaction();
    GameStore::writeGame(*db, game);
    db->commit();
}

class PlayersCsvCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        for (const char* sub : {"games", "config", "runtime"})
            QDir(folder.path()).mkpath(QString::fromLatin1(sub));
        // Qt can complain on standard error about a runtime folder that others may enter, and the
        // tests of successful runs demand that nothing is written there.
        QFile::setPermissions(path("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        makeGame(game(), 2);
    }

    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    QString game() const { return path("games/Pool.tbx"); }
    // Returns the full path, ready to be an argument. The file is closed on return, so the bytes
    // are on disk before the program runs. The check is an EXPECT because gtest's ASSERT macros
    // work only in functions that return void.
    QString writeCsv(const char* name, const QByteArray& bytes) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    using Run = ProgramRun;
    // Configuration and runtime folders point into the temporary folder, so the user's own
    // settings neither affect a run nor are changed by it. Without DISPLAY the commands must work
    // with no X screen. Starting in the games folder is what lets a bare "Pool.tbx" name the game.
    Run run(const QStringList& arguments) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
        env.remove(QStringLiteral("DISPLAY"));
        return runProgram(QStringLiteral(TOMBOLIX_EXECUTABLE), arguments, env, path("games"));
    }

    // Removed with all its contents when the fixture is destroyed, so no test sees another's
    // files.
    QTemporaryDir folder;
};

// The players go out and come back in through the command line; the export only
// reads the game, the import saves it with the new players after the last one.
TEST_F(PlayersCsvCommandTest, PlayersGoOutAndComeBackIn) {
    const QByteArray before = digestOf(game());
    Run r = run({QStringLiteral("--csv"), QStringLiteral("Pool.tbx"), path("out.csv")});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_EQ(r.errors, QString()) << "a run that works says nothing";
    EXPECT_EQ(digestOf(game()), before) << "the export changed the game";
    QFile out(path("out.csv"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // The command must write byte for byte what writePlayersCsv gives for the same game.
    EXPECT_EQ(out.readAll(), writePlayersCsv(load(game())));

    // Into another game, whose file is an older version: it is upgraded on the way.
    const QString other = path("games/Other.tbx");
    makeGame(other, 1);
    {
        // The inner block closes the database before the import starts; left open, it would make
        // the program refuse the game as in use.
        std::unique_ptr<Database> db = Database::open(other, DefaultPassword);
        std::unique_ptr<RecordSet> misc = db->openRecordSet(QStringLiteral("Miscx"));
        misc->moveFirst();
        misc->edit();
        misc->setValue(QStringLiteral("Version"), QStringLiteral("9"));
        misc->update();
    }
    r = run({QStringLiteral("--import-csv"), path("out.csv"), QStringLiteral("Other.tbx")});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_EQ(r.errors, QString());
    const Game imported = load(other);
    // Other had one player, P1, and the file brings P1 and P2. A name already there is not merged
    // or refused: the second P1 becomes a line of its own.
    EXPECT_EQ(imported.playerCount(), 3);
    EXPECT_EQ(imported.lines[1].name, "P1");
    EXPECT_EQ(imported.lines[2].name, "P2");
    // P2 went out with 2, 3 and 4. The flag beside a pick tells whether it is drawn, and it comes
    // from the receiving game, not from the file.
    EXPECT_EQ(imported.lines[2].picks[0], (Pick{2, false}));
    EXPECT_EQ(imported.lines[2].picks[1], (Pick{3, true})) << "3 is drawn in the other game";
    std::unique_ptr<Database> db = Database::open(other, DefaultPassword);
    EXPECT_TRUE(GameStore::isUpToDate(*db));
}

// A file with any refused row, one that does not fit, a game another program holds or
// a wrong command line: the reason on standard error, the game exactly as it was.
TEST_F(PlayersCsvCommandTest, ARefusedImportLeavesTheGameAsItWas) {
    const QString good = writeCsv("good.csv", "Ann,1\n");
    const QString bad = writeCsv("bad.csv", "Name;Pick 1\nAnn;1\nBob;99;x\n\nCy;1;1\n");
    // Numbered columns make a header; the rows after it are none of them players.
    const QString noPlayers =
        writeCsv("no players.csv", "Player,1,2,3\n\xef\xbb\xbf+Ann,5\nBob;3;4\nCy,-1,0,1.5\n");
    QByteArray many;
    // One player too many: the game holds 264 lines and two are taken, which leaves room for 262.
    for (int i = 0; i < 263; ++i)
        many += "N" + QByteArray::number(i) + "\n";
    const QString tooMany = writeCsv("many.csv", many);
    QFile broken(path("games/Broken.tbx"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x'));
    // Closed by hand because the object lives to the end of the test, and the bytes must be on
    // disk before the program reads them.
    broken.close();
    // Each string in errors must occur somewhere in standard error; neither their order nor other
    // text there is checked. With hold set, the test itself keeps the game open during the run.
    struct Case {
        const char* what;
        QStringList arguments;
        int exitCode;
        QStringList errors;
        bool hold = false;
    };
    const QString import = QStringLiteral("--import-csv");
    const QString pool = QStringLiteral("Pool.tbx");
    // Exit code 2 answers a command line that cannot be followed, such as a missing file, a wrong
    // count or the game given as players file. Exit code 1 answers files that are there but cannot
    // be read or taken. In the second case the file is separated by commas, so "Bob;3;4" is one
    // field and is refused as a name, not split.
    const std::vector<Case> cases = {
        {"refused rows",
         {import, bad, pool},
         1,
         {bad + ":3: \"99\" is not a pick from 1 to 54; \"x\" is not a pick from 1 to 54",
          bad + ":5: 1 is there twice", "tombolix: " + game() + ": unchanged"}},
        {"rows that are no players",
         {import, noPlayers, pool},
         1,
         {noPlayers + ":2: the name begins with an invisible character (U+FEFF)",
          noPlayers + ":3: the name \"Bob;3;4\" holds numbers after \";\", but the fields of "
                      "this file are separated by \",\"",
          noPlayers + ":4: \"-1\" is not a pick from 1 to 54; \"0\" is not a pick from 1 to 54; "
                      "\"1.5\" is not a pick from 1 to 54"}},
        {"too many players",
         {import, tooMany, pool},
         1,
         {tooMany + ": 263 players do not fit: a game holds at most 264 lines, and after its "
                    "last player (line 2) there is room for 262 more"}},
        {"a game held by another program",
         {import, good, pool},
         1,
         {"cannot be read (3045 The file is in use by another program.)"},
         true},
        {"no game", {import, good, QStringLiteral("Broken.tbx")}, 1, {"cannot be read"}},
        {"a players file that is not there",
         {import, path("none.csv"), pool},
         2,
         {"none.csv: no such file"}},
        {"a players file that is a folder",
         {import, path("games"), pool},
         1,
         {"cannot be read (not a readable file)"}},
        {"the game as the players file", {import, game(), pool}, 2, {"is the game file"}},
        {"a game that is not there",
         {import, good, QStringLiteral("None.tbx")},
         2,
         {"None.tbx: no such game file"}},
        {"one file only", {import, good}, 2, {"usage: tombolix"}},
        {"a report's option",
         {import, good, pool, QStringLiteral("--rows"), QStringLiteral("1-2")},
         2,
         {"--rows is an option of the reports, not of --import-csv"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = digestOf(game());
        std::unique_ptr<Database> holder;
        if (c.hold)
            holder = Database::open(game(), DefaultPassword);
        const Run r = run(c.arguments);
        // Released only after the program has ended, and before the digest, so that neither this
        // check nor the next case meets a held file.
        holder.reset();
        EXPECT_EQ(r.exitCode, c.exitCode) << r.errors.toStdString();
        for (const QString& e : c.errors)
            EXPECT_TRUE(r.errors.contains(e))
                << "expected \"" << e.toStdString() << "\" in: " << r.errors.toStdString();
        EXPECT_EQ(digestOf(game()), before) << "the game file changed";
    }
    // Checked once after all the cases, so a hidden working file left by any of the refused runs
    // is caught. Names with a leading dot are listed only with the Hidden flag.
    const QStringList hidden =
        QDir(path("games"))
            .entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_TRUE(hidden.isEmpty()) << "left behind: " << hidden.join(u' ').toStdString();
}

// The cells of a workbook as openpyxl reads them, one row a line: "s:" before a text,
// "n:" before a number, nothing for an empty cell; the sheet's name first.
QStringList workbookCells(const QString& path) {
    // The path follows the script as an argument of its own and arrives as sys.argv[1], so spaces
    // in it need no quoting.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, openpyxl\n"
                            "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                            "print(ws.title)\n"
                            "for row in ws.iter_rows():\n"
                            "    print('|'.join('' if c.value is None else\n"
                            "        c.data_type + ':' + str(c.value)\n"
                            "        for c in row))\n"),
             path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        ADD_FAILURE() << "openpyxl could not read " << path.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
    // Each print ends in a newline, so the split leaves an empty last piece, which is skipped.
    // After a failed read the list is simply what was printed until then.
    return QString::fromUtf8(p.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// An output name ending in .xlsx writes the players as a workbook: the rows of the CSV,
// with the names a spreadsheet would take for numbers, truth values, dates, times or
// formulas kept as text, picks and matches as numbers. A link at the name is replaced.
TEST_F(PlayersCsvCommandTest, AnXlsxOutputKeepsNamesAsText) {
    // Each name looks like something a spreadsheet would convert. A converted one would show in
    // the cells read back: openpyxl marks a formula "f" and a truth value "b", where a text has
    // "s".
    const QStringList names = {"0042", "1e5", "TRUE", "3/4", "12:30", "=1+1"};
    makeGame(game(), static_cast<int>(names.size()), names);
    const QString kept = writeCsv("kept.txt", "keep me");
    // The ending in capitals must select the workbook format as well.
    const QString out = path("games/Pool Players.XLSX");
    ASSERT_TRUE(QFile::link(kept, out));
    const QByteArray before = digestOf(game());

    const Run r = run({QStringLiteral("--csv"), QStringLiteral("Pool.tbx"), out});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_EQ(r.errors, QString());
    EXPECT_EQ(digestOf(game()), before) << "the export changed the game";
    // The output is now a file of its own and the link's former target still has its text, so
    // nothing was written through the link.
    EXPECT_FALSE(QFileInfo(out).isSymLink());
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), "keep me");

    // Player i picks i+1 to i+3 of ten columns; 3 is drawn.
    auto row = [](const char* name, int first, int matches) {
        // For "0042" with first 1 and one match this gives the name, 1, 2, 3, seven empty cells
        // and then 1.
        QStringList cells = {QStringLiteral("s:") + QString::fromUtf8(name)};
        for (int c = 0; c < 10; ++c)
            cells << (c < 3 ? QStringLiteral("n:%1").arg(first + c) : QString());
        return (cells << QStringLiteral("n:%1").arg(matches)).join(QLatin1Char('|'));
    };
    QStringList header = {QStringLiteral("s:Name")};
    for (int c = 1; c <= 10; ++c)
        header << QStringLiteral("s:Pick %1").arg(c);
    header << QStringLiteral("s:Matches");
    // The first three players hold the drawn 3 and have one match; from "3/4" on the picks start
    // at 4 or higher, so there is none.
    EXPECT_EQ(
        workbookCells(out),
        QStringList({"Players", header.join(QLatin1Char('|')), row("0042", 1, 1), row("1e5", 2, 1),
                     row("TRUE", 3, 1), row("3/4", 4, 0), row("12:30", 5, 0), row("=1+1", 6, 0)}));
}

// The export is a batch output like the others: never onto the game, whatever names
// it; a link of the output's name is replaced, not written through.
TEST_F(PlayersCsvCommandTest, TheExportNeverReplacesTheGame) {
    const QString csv = QStringLiteral("--csv");
    const QString links = path("links");
    QDir().mkpath(links);
    ASSERT_TRUE(QFile::link(game(), links + QStringLiteral("/Link.csv")));
    const QByteArray before = digestOf(game());
    // The same file by a link, by its plain name and by a roundabout path. The link has to be
    // followed for this check: judged by its own name, it would pass for a new output.
    for (const QString& out : {links + QStringLiteral("/Link.csv"), QStringLiteral("Pool.tbx"),
                               QStringLiteral("../games/Pool.tbx")}) {
        SCOPED_TRACE(out.toStdString());
        const Run r = run({csv, QStringLiteral("Pool.tbx"), out});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.errors.contains(QLatin1String(" is the game file")))
            << r.errors.toStdString();
    }
    // The counterpart: a link to a file that is not the game is accepted, and the target keeps its
    // text.
    const QString other = writeCsv("other.txt", "keep me");
    ASSERT_TRUE(QFile::link(other, links + QStringLiteral("/To other.csv")));
    Run r = run({csv, QStringLiteral("Pool.tbx"), links + QStringLiteral("/To other.csv")});
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_FALSE(QFileInfo(links + QStringLiteral("/To other.csv")).isSymLink());
    QFile kept(other);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep me");

    // A missing output folder and an option of another command are refused with 2, while an output
    // name that is itself a folder fails with 1.
    r = run({csv, QStringLiteral("Pool.tbx"), path("none/out.csv")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.errors.contains(QLatin1String("no such folder"))) << r.errors.toStdString();
    r = run({csv, QStringLiteral("Pool.tbx"), path("games")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errors.contains(QLatin1String("cannot be written"))) << r.errors.toStdString();
    r = run({csv, QStringLiteral("Pool.tbx"), path("x.csv"), QStringLiteral("--no-grid")});
    EXPECT_EQ(r.exitCode, 2);
    // One digest from before the first run covers them all, the successful export included.
    EXPECT_EQ(digestOf(game()), before) << "the game file changed";
}

} // namespace
} // namespace tbx::test
