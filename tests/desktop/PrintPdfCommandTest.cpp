/*
 * Runs the built program as a child process in several command-line modes and checks its exit
 * status, its standard error, the output it makes and that the saved game keeps its bytes. One
 * temporary folder, filled once before the first test, is shared by the whole suite, so what a
 * test changes there is seen by the tests after it. A run goes through the fixture's run() into
 * runProgram, which ends with the exit status, or -1 for a crash. Digests taken before and after
 * the runs show that the game is untouched, and PDFs are turned into text so that names and pages
 * can be compared.
 */
#include "ProgramRun.h"
#include "support/BoardSetup.h"
#include "support/Doubles.h"

#include "app/FrmTombolix.h"
#include "files/Database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <unistd.h>
#include <utility>

namespace tbx::test {
namespace {

// Lets the tests open Pool.tbx directly through Database::open, to hold the file during a run or
// to edit a record in it.
const QString DefaultPassword = QStringLiteral("741QRmoz86093");

// A file that cannot be opened gives an empty digest. Two empty digests compare equal, so the case
// of a missing game passes the "unchanged" check, and would fail it if the run created that game.
QByteArray digestOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Makes a saved game "Pool.tbx" through the model: 60 players "P1" to "P60" with
// ten picks each and every third number drawn.
void makePoolGame(const QString& path) {
    // The form is driven by hand, without an event loop: load, show and activate come first, then
    // the ticks that a timer would deliver, until a tick switches Timer2 off.
    TestPlatform tp;
    FrmTombolix form(tp.platform());
    form.onLoad();
    form.visible = true;
    form.onActivate();
    while (form.Timer2.enabled)
        form.onTimer2Tick();
    Board& b = form.board;
    // Rows are added before any cell is filled, so the loop below can write to rows 0 to 59.
    while (b.GridData.rows() < 60)
        form.gameShape.addRow(AddRowMode::AtEnd);
    form.gameShape.setScrollRange();
    // The lines stay where they are as their matches come in.
    form.options.setAutoPosition(false);
    // Picks step by 5 from column to column and wrap at 54, so they stay in 1 to 54. Ten picks
    // span 45, less than 54, so no line holds a number twice. P1 (r = 0) gets 11 in column 2, then
    // 16, 21 and so on to 51, and 2 in column 11.
    for (int r = 0; r < 60; ++r) {
        test::putCell(b, r, 1, QStringLiteral(" P%1").arg(r + 1));
        for (int c = 2; c < b.GridData.cols(); ++c)
            test::putCell(b, r, c, QString::number((r + c * 5) % 54 + 1));
        b.LstPlayer.append(QStringLiteral("1"));
    }
    // The editor reloads from its own cell, so the clicks commit nothing stale.
    b.GridData.setCurrent(b.editRow, b.editCol);
    form.editors.refreshCellEditor();
    // The numbers are marked through the same mouse handler that a click uses, so each one also
    // becomes an entry in the draw log: 1, 4, 7 up to 52, the 18 entries that the draw log test
    // counts.
    for (int n = 1; n <= HighestNumberMax; n += 3) {
        const NumberCell nc = Board::numberCell(n);
        form.onGridNumMouseDown(MouseButton::Left, 0, nc.row, nc.col, QPoint());
    }
    // The path has to be set first, as the two calls below take no path of their own. The ASSERT
    // macros need a function that returns void, which is why success is not returned to the
    // caller.
    form.document.path = path;
    form.gameFile.createGameFile();
    ASSERT_FALSE(form.gameFile.creationFailed);
    ASSERT_TRUE(form.gameFile.saveGame());
}

// The installed program in a folder of its own (its per-game folders are made
// beside it), a saved 60-player game with a comments file, and a file that is no
// game. Set TOMBOLIX_KEEP_PDF_RUNS to keep the folder for a look at the PDFs.
class PrintPdfCommandTest : public ::testing::Test {
protected:
    // Runs once for the suite, before any fixture object exists, which is why the helpers and the
    // folder are static. The steps build on each other: the folder first, then the program and
    // subfolders, then the game and the files around it.
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        // Unset and empty both mean that the folder is removed at the end. Any other value keeps
        // it, even "0".
        folder->setAutoRemove(qEnvironmentVariableIsEmpty("TOMBOLIX_KEEP_PDF_RUNS"));
        ASSERT_TRUE(folder->isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(TOMBOLIX_EXECUTABLE), program()));
        QDir(folder->path()).mkpath(QStringLiteral("games"));
        QDir(folder->path()).mkpath(QStringLiteral("config"));
        QDir(folder->path()).mkpath(QStringLiteral("runtime"));
        // Qt expects the runtime folder to be open to its owner alone and complains on standard
        // error otherwise, which would upset the tests that want standard error to be empty.
        QFile::setPermissions(path(QStringLiteral("runtime")), QFileDevice::ReadOwner |
                                                                   QFileDevice::WriteOwner |
                                                                   QFileDevice::ExeOwner);
        makePoolGame(game());

        // The folder is named after the game and lies beside the program copy. The heading and the
        // hint line in the file must not reach the PDF, while the payout line must.
        QDir(folder->path()).mkpath(QStringLiteral("Pool"));
        QFile comments(path(QStringLiteral("Pool/Pool.txt")));
        ASSERT_TRUE(comments.open(QIODevice::WriteOnly));
        comments.write("'---------- Tombolix comments ----------\r\n"
                       "Add comments to your printout here.\r\n"
                       "Payout on Friday at the club.\r\n");
        comments.close();

        // 4096 equal bytes stand in for a file that exists and can be read but holds no game. The
        // QFile closes as the function ends, which writes the bytes out before any test runs.
        QFile broken(path(QStringLiteral("games/Broken.tbx")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4096, 'x'));
    }
    static void TearDownTestSuite() {
        // The folder's path is random, so it is printed when it is kept; without that it would be
        // hard to find.
        if (!folder->autoRemove())
            std::cout << "runs kept in " << folder->path().toStdString() << "\n";
        delete folder;
        folder = nullptr;
    }

    // Names are relative to the temporary folder and the result is a full path, so it means the
    // same to this process and to the program, whose working folder is games.
    static QString path(const QString& name) { return folder->filePath(name); }
    static QString program() { return path(QStringLiteral("tombolix")); }
    static QString game() { return path(QStringLiteral("games/Pool.tbx")); }

    using Run = ProgramRun;
    // The output option comes first on the command line and the arguments follow it. The run
    // starts in games, so a bare "Pool.tbx" or "out.csv" is looked for there. The offscreen
    // platform needs no display, and the two XDG folders keep the run away from the settings of
    // whoever runs the tests.
    static Run run(const QStringList& arguments,
                   const QString& output = QStringLiteral("--print-pdf")) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
        return runProgram(program(), QStringList{output} + arguments, env,
                          path(QStringLiteral("games")));
    }

    // The last "-" sends the text to standard output. If pdftotext cannot be started or takes over
    // 20 seconds, the test is marked as failed but goes on with whatever text there is.
    static QString textOf(const QString& pdf) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(20000));
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    // Owned by the suite: made in SetUpTestSuite, deleted in TearDownTestSuite and null outside
    // that time, so path() and the helpers built on it work only in between.
    static QTemporaryDir* folder;
};
QTemporaryDir* PrintPdfCommandTest::folder = nullptr;

// The player names in the order they appear in a text, by their numbers.
std::vector<int> namesInOrder(const QString& text) {
    std::vector<int> out;
    static const QRegularExpression name(QStringLiteral("\\bP(\\d+)\\b"));
    for (const QRegularExpressionMatch& m : name.globalMatch(text))
        out.push_back(m.captured(1).toInt());
    return out;
}

// Both ends are included: span(5, 7) gives 5, 6, 7. A last below first gives an empty list.
std::vector<int> span(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

// Each case names a game, an output and options, and either an error text or what the PDF must
// hold. A case without an error text is expected to succeed. The checks on the game's digest apply
// to both kinds.
TEST_F(PrintPdfCommandTest, WritesTheReportOrRefusesWithAMessageAndNeverChangesTheGame) {
    struct Case {
        const char* what = "";
        QString game{};
        QString pdf{};
        QStringList options{};
        bool hold = false;      // another program holds the game file meanwhile
        const char* error = ""; // the run fails with this message when set
        int pages = 0;
        std::vector<int> players{};
        std::vector<const char*> shown{}; // patterns
        std::vector<const char*> notShown{};
    };
    const QString pool = QStringLiteral("Pool.tbx"); // relative to the working folder
    const QString broken = path(QStringLiteral("games/Broken.tbx"));
    const QString out = path(QStringLiteral("out.pdf"));
    // The copies case shows that each copy is numbered by itself: two pages in all, yet "Page 1 of
    // 1" and no "Page 1 of 2". The range 55-61 goes just one line past the 60 that the game has.
    // Error texts leave out the start of full paths, since the temporary folder's name differs
    // from run to run.
    const std::vector<Case> cases{
        {.what = "the whole game",
         .game = pool,
         .pdf = out,
         .pages = 2,
         .players = span(1, 60),
         .shown = {"POOL", "Page 1 of 2", "Page 2 of 2", "Players",
                   "Payout on Friday at the club\\.", "\\b3\\s+P1\\s"}, // P1 matches 16, 31 and 46
         .notShown = {"Add comments to your printout", "Tombolix comments"}},
        {.what = "lines 5 to 7 without grid or comments, two copies",
         .game = pool,
         .pdf = out,
         .options = {"--rows", "5-7", "--no-grid", "--no-comments", "--copies", "2"},
         .pages = 2,
         .players = {5, 6, 7, 5, 6, 7},
         .shown = {"Page 1 of 1"},
         .notShown = {"Payout", "Page 1 of 2"}},
        {.what = "a game that is not there",
         .game = QStringLiteral("Missing.tbx"),
         .pdf = out,
         .error = "Missing.tbx: no such game file"},
        {.what = "an output folder that is not there",
         .game = pool,
         .pdf = path(QStringLiteral("none/out.pdf")),
         .error = "/none: no such folder"},
        {.what = "an output that is a folder",
         .game = pool,
         .pdf = path(QStringLiteral("games")),
         .error = "games: cannot be written (75 Path/File access error: Is a directory)"},
        {.what = "the game named as the output",
         .game = pool,
         .pdf = game(),
         .error = "Pool.tbx is the game file"},
        {.what = "a file that is no game",
         .game = broken,
         .pdf = out,
         .error = "Broken.tbx: cannot be read"},
        {.what = "lines beyond the game",
         .game = pool,
         .pdf = out,
         .options = {"--rows", "55-61"},
         .error = "--rows 55-61 lies outside the game's 60 lines"},
        {.what = "a game held by another program",
         .game = pool,
         .pdf = out,
         .hold = true,
         .error = "Pool.tbx: cannot be read (3045 The file is in use by another program.)"},
        {.what = "a range the wrong way round",
         .game = pool,
         .pdf = out,
         .options = {"--rows", "7-5"},
         .error = "--rows takes FROM-TO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A PDF from an earlier case would make a refused run look as if it had left one behind.
        QFile::remove(out);
        // A relative name is resolved against games, as the program does from its working folder;
        // a full path such as that of Broken.tbx stays as it is.
        const QString gamePath = QDir(path(QStringLiteral("games"))).absoluteFilePath(c.game);
        const QByteArray before = digestOf(gamePath);
        // With hold set, this process keeps the game open while the program runs, and lets go
        // before the digest is taken again.
        std::unique_ptr<Database> holder;
        if (c.hold)
            holder = Database::open(gamePath, DefaultPassword);
        const Run r = run(QStringList{c.game, c.pdf} + c.options);
        holder.reset();
        EXPECT_EQ(digestOf(gamePath), before) << "the game file changed";
        if (*c.error == 0) {
            // This stops the whole test, not just the case, as there is no sense in reading a PDF
            // from a run that failed.
            ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
            const QString text = textOf(c.pdf);
            // pdftotext ends each page with a form feed, character 12, so counting them counts the
            // pages.
            EXPECT_EQ(text.count(QChar(12)), c.pages) << "pages";
            EXPECT_EQ(namesInOrder(text), c.players);
            // The wanted texts are regular expressions, hence the escaped dot in the payout line.
            // The unwanted ones below are compared as plain text.
            for (const char* s : c.shown)
                EXPECT_TRUE(text.contains(QRegularExpression(QLatin1String(s)))) << s;
            for (const char* s : c.notShown)
                EXPECT_FALSE(text.contains(QLatin1String(s))) << s;
        } else {
            EXPECT_NE(r.exitCode, 0);
            // runProgram reports -1 for a crash or a run that was stopped. That is not 0 either,
            // so without this line a crash would pass as a refusal.
            EXPECT_NE(r.exitCode, -1) << "the program crashed";
            EXPECT_TRUE(r.errors.contains(QLatin1String(c.error)))
                << "expected \"" << c.error << "\" in: " << r.errors.toStdString();
            EXPECT_FALSE(QFileInfo(out).exists()) << "a PDF was left behind";
        }
    }
}

// The text report and the workbook come from the same command line, with the same
// options, and leave the game as it was.
TEST_F(PrintPdfCommandTest, TheTextReportAndTheWorkbookComeFromTheCommandLineToo) {
    const QString report = path(QStringLiteral("games/Pool Report.txt"));
    const QString workbook = path(QStringLiteral("games/Pool.xlsx"));
    const QByteArray before = digestOf(game());

    Run r = run({QStringLiteral("Pool.tbx"), report}, QStringLiteral("--text-report"));
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    QFile file(report);
    // Opened without the Text flag, which would turn "\r\n" into "\n" on reading and defeat the
    // check on line ends below.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    EXPECT_EQ(namesInOrder(text), span(1, 60));
    EXPECT_TRUE(text.contains(QLatin1String("Payout on Friday at the club.")));
    EXPECT_TRUE(text.contains(QLatin1String("\r\n")));
    file.close();

    // Writes over the report of the first run. Had the file been left alone, all 60 names would
    // still be in it instead of 5, 6 and 7.
    r = run({QStringLiteral("Pool.tbx"), report, QStringLiteral("--rows"), QStringLiteral("5-7"),
             QStringLiteral("--no-comments")},
            QStringLiteral("--text-report"));
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    text = QString::fromUtf8(file.readAll());
    EXPECT_EQ(namesInOrder(text), span(5, 7));
    EXPECT_FALSE(text.contains(QLatin1String("Payout")));
    file.close();

    r = run({QStringLiteral("Pool.tbx"), workbook, QStringLiteral("--no-grid")},
            QStringLiteral("--spreadsheet"));
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // The same QFile serves for several files, so it has to be closed before it gets a new name or
    // is opened again.
    file.setFileName(workbook);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(2) == "PK") << "a workbook is a zip archive";
    file.close();

    // The workbook of the run before has to go, or the check that the refused run made none would
    // find it.
    QFile::remove(workbook);
    r = run({QStringLiteral("Pool.tbx"), workbook, QStringLiteral("--copies"), QStringLiteral("2")},
            QStringLiteral("--spreadsheet"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.errors.contains(QLatin1String("--copies is for --print-pdf only")))
        << r.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(workbook));
    EXPECT_EQ(digestOf(game()), before) << "the game file changed";

    // A file of an older version is upgraded on a working copy and never itself.
    {
        // The block closes the record set and then the database before the program runs; a game
        // still held here would be refused as in use. The record is put into edit mode before the
        // value is set, and update() stores it.
        std::unique_ptr<Database> db = Database::open(game(), DefaultPassword);
        std::unique_ptr<RecordSet> misc = db->openRecordSet(QStringLiteral("Miscx"));
        misc->moveFirst();
        misc->edit();
        misc->setValue(QStringLiteral("Version"), QStringLiteral("9"));
        misc->update();
    }
    // A new digest is needed because the edit above changed the file. The folder is shared, so the
    // tests that follow in the same run also work on this edited game and take digests of their
    // own.
    const QByteArray older = digestOf(game());
    r = run({QStringLiteral("Pool.tbx"), report}, QStringLiteral("--text-report"));
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    file.setFileName(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(namesInOrder(QString::fromUtf8(file.readAll())), span(1, 60));
    file.close();
    EXPECT_EQ(digestOf(game()), older) << "the older game file changed";
}

// The draw log comes as CSV from the same command line, with the same refusals and
// exit statuses, and without the report's options.
TEST_F(PrintPdfCommandTest, TheDrawLogComesFromTheCommandLineAsCsv) {
    const QString log = path(QStringLiteral("games/Pool log.csv"));
    const QString drawLog = QStringLiteral("--draw-log");
    const QByteArray before = digestOf(game());

    Run r = run({QStringLiteral("Pool.tbx"), log}, drawLog);
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_EQ(r.errors, QString());
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The text after the last "\r\n" becomes a final empty item, so a log of 18 entries splits
    // into 20 parts: the header, the entries and that empty end.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    file.close();
    // A header, every third number marked by hand on the test clock's day, an empty end.
    ASSERT_EQ(lines.size(), 1 + 18 + 1);
    EXPECT_EQ(lines[0], QStringLiteral("\"When\",\"Week\",\"Number\",\"Action\",\"How\""));
    EXPECT_EQ(lines[1],
              QStringLiteral("\"2026-12-15T10:00:00\",\"\",\"1\",\"Marked\",\"By hand\""));
    // Entry k holds the number 1 + 3 * (k - 1), so entry 18 holds 52. Checking the first and the
    // last entry, along with the count, pins the order of the log.
    EXPECT_EQ(lines[18],
              QStringLiteral("\"2026-12-15T10:00:00\",\"\",\"52\",\"Marked\",\"By hand\""));
    EXPECT_EQ(lines[19], QString());

    // Status 2 goes with what is refused on the command line, including an output folder that does
    // not exist; status 1 goes with a game that cannot be read or an output that cannot be
    // written. run() puts --draw-log first, so a --text-report among the arguments makes a second
    // output.
    struct Case {
        const char* what;
        QStringList arguments;
        bool hold;
        int exitCode;
        const char* error;
    } cases[] = {
        {"a report's option",
         {"Pool.tbx", "out.csv", "--rows", "1-2"},
         false,
         2,
         "--rows is an option of the reports, not of --draw-log"},
        {"two outputs", {"Pool.tbx", "out.csv", "--text-report"}, false, 2, "one output at a time"},
        {"no output", {"Pool.tbx"}, false, 2, "usage: tombolix"},
        {"an output folder that is not there",
         {"Pool.tbx", "none/out.csv"},
         false,
         2,
         "none: no such folder"},
        {"an output that is a folder", {"Pool.tbx", "."}, false, 1, "cannot be written"},
        {"a game held by another program",
         {"Pool.tbx", "out.csv"},
         true,
         1,
         "Pool.tbx: cannot be read (3045 The file is in use by another program.)"},
        {"a file that is no game",
         {"Broken.tbx", "out.csv"},
         false,
         1,
         "Broken.tbx: cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Database> holder;
        if (c.hold)
            holder = Database::open(game(), DefaultPassword);
        r = run(c.arguments, drawLog);
        holder.reset();
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.errors.contains(QLatin1String(c.error))) << r.errors.toStdString();
        // None of the cases may make out.csv, so it is not removed between them: one left by any
        // case fails that case and those after it.
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("games/out.csv"))));
    }
    EXPECT_EQ(digestOf(game()), before) << "the game file changed";
}

// However the output names the game — a symbolic link to it, a link to its folder, a
// hard link, a path through ".." — no output replaces it. An output that is a link to
// some other file replaces the link and leaves that file alone.
TEST_F(PrintPdfCommandTest, NoOutputReplacesTheGameThroughALink) {
    // The links lie in the same temporary folder as the game, since a hard link cannot cross file
    // systems. Unlike a symbolic link, it leads nowhere that could be followed: it is a second
    // name for the same file, so comparing resolved paths would not reveal it.
    QDir(folder->path()).mkpath(QStringLiteral("links"));
    const QString links = path(QStringLiteral("links"));
    ASSERT_TRUE(QFile::link(game(), links + QStringLiteral("/Link.pdf")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("games")), links + QStringLiteral("/games")));
    ASSERT_EQ(::link(QFile::encodeName(game()).constData(),
                     QFile::encodeName(links + QStringLiteral("/Hard.pdf")).constData()),
              0);
    // ".." after a link goes up from where the link leads.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("Pool")), links + QStringLiteral("/comments")));
    const QString other = path(QStringLiteral("other.txt"));
    QFile keep(other);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("keep me");
    keep.close();

    const QByteArray before = digestOf(game());
    const QStringList kinds{QStringLiteral("--print-pdf"), QStringLiteral("--text-report"),
                            QStringLiteral("--spreadsheet"), QStringLiteral("--draw-log")};
    for (const QString& kind : kinds) {
        // Relative paths start from games. In the last one, links/comments leads to Pool, ".."
        // goes up from there to the temporary folder, and games/Pool.tbx is the game again.
        for (const QString& out :
             {links + QStringLiteral("/Link.pdf"), links + QStringLiteral("/games/Pool.tbx"),
              links + QStringLiteral("/Hard.pdf"), QStringLiteral("../games/Pool.tbx"),
              QStringLiteral("./../links/comments/../games/Pool.tbx")}) {
            SCOPED_TRACE((kind + QLatin1Char(' ') + out).toStdString());
            const Run r = run({QStringLiteral("Pool.tbx"), out}, kind);
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_TRUE(r.errors.contains(QLatin1String(" is the game file")))
                << r.errors.toStdString();
            // Checked after each run, so that a failure names the very option and path that
            // changed the game.
            EXPECT_EQ(digestOf(game()), before) << "the game file changed";
        }
        SCOPED_TRACE(kind.toStdString());
        const QString toOther = links + QStringLiteral("/To other");
        // The round before left a plain file under this name, and QFile::link does not replace an
        // existing one. Removing a link does not touch the file it leads to.
        QFile::remove(toOther);
        ASSERT_TRUE(QFile::link(other, toOther));
        const Run r = run({QStringLiteral("Pool.tbx"), toOther}, kind);
        EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
        EXPECT_EQ(r.errors, QString()) << "a run that worked says nothing";
        EXPECT_FALSE(QFileInfo(toOther).isSymLink()) << "the link is replaced by the output";
        // The file behind the link holds just the 7 bytes of "keep me", so more than 100 bytes
        // must be a real output.
        EXPECT_GT(QFileInfo(toOther).size(), 100);
        ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
        EXPECT_EQ(keep.readAll(), QByteArray("keep me"));
        keep.close();
    }
    // Looks for names that begin with a dot, such as a working file that was not cleared away, in
    // both folders that outputs were aimed at. QDir leaves such names out unless Hidden is given.
    for (const QString& where : {links, path(QStringLiteral("games"))}) {
        const QStringList hidden = QDir(where).entryList({QStringLiteral(".*")},
                                                         QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_TRUE(hidden.isEmpty()) << "left behind: " << hidden.join(u' ').toStdString();
    }
    EXPECT_EQ(digestOf(game()), before) << "the game file changed";
}

// A comments file that cannot be read stops every output with a message that names
// it, and leaves no output behind.
TEST_F(PrintPdfCommandTest, ACommentsFileThatCannotBeReadIsNamed) {
    const QString comments = path(QStringLiteral("Pool/Pool.txt"));
    const QString kept = path(QStringLiteral("Pool/kept.txt"));
    // A folder takes the place of the comments file. It cannot be read as a file by any user, root
    // included, which taking away permissions would not ensure.
    ASSERT_TRUE(QFile::rename(comments, kept));
    ASSERT_TRUE(QDir().mkpath(comments));
    for (const auto& [kind, out] :
         {std::pair{QStringLiteral("--print-pdf"), QStringLiteral("c.pdf")},
          std::pair{QStringLiteral("--text-report"), QStringLiteral("c.txt")},
          std::pair{QStringLiteral("--spreadsheet"), QStringLiteral("c.xlsx")}}) {
        SCOPED_TRACE(kind.toStdString());
        const Run r = run({QStringLiteral("Pool.tbx"), out}, kind);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.errors.startsWith(QStringLiteral("tombolix: ") + comments +
                                        QStringLiteral(": the comments file cannot be read")))
            << r.errors.toStdString();
        EXPECT_FALSE(r.errors.contains(out)) << "the output is not at fault";
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("games/")) + out));
        // Without the comments the output is made.
        EXPECT_EQ(
            run({QStringLiteral("Pool.tbx"), out, QStringLiteral("--no-comments")}, kind).exitCode,
            0);
    }
    // Puts the comments file back for the tests that share the folder. The folder has to go first,
    // as QFile::rename does not replace what is there. The loop above uses only EXPECT checks, so
    // this is reached even when one of them fails.
    ASSERT_TRUE(QDir(comments).removeRecursively());
    ASSERT_TRUE(QFile::rename(kept, comments));
}

// An option the program does not know is answered with how it is called, before any
// window is made.
TEST_F(PrintPdfCommandTest, AnUnknownOptionShowsTheUsage) {
    // The unknown option is passed in place of the output option, so the program meets it first,
    // ahead of a game that does exist. Both the long and the short form are tried.
    for (const QString& option : {QStringLiteral("--bogus"), QStringLiteral("-x")}) {
        SCOPED_TRACE(option.toStdString());
        const Run r = run({QStringLiteral("Pool.tbx")}, option);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.errors.contains(QLatin1String("usage: tombolix [GAME.tbx]")))
            << r.errors.toStdString();
    }
}

} // namespace
} // namespace tbx::test
