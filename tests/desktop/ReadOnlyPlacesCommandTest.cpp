#include "ProgramRun.h"
#include "files/Database.h"
#include "files/GameStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tbx::test {
namespace {

const QString DefaultPassword = QStringLiteral("741QRmoz86093");

QByteArray digestOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A saved game of ten columns, players "Ann" and "Bob", 3 drawn.
void makeGame(const QString& path) {
    Game game(10, MinRows, 54);
    game.lines[0].name = QStringLiteral("Ann");
    game.lines[1].name = QStringLiteral("Bob");
    for (int c = 0; c < 3; ++c) {
        game.lines[0].picks[static_cast<size_t>(c)].number = c + 1;
        game.lines[1].picks[static_cast<size_t>(c)].number = c + 7;
    }
    game.toggleDrawn(3);
    std::unique_ptr<Database> db = GameStore::create(path, DefaultPassword, 10);
    db->beginTransaction();
    GameStore::writeGame(*db, game);
    db->commit();
}

void allow(const QString& path, QFileDevice::Permissions permissions) {
    ASSERT_TRUE(QFile::setPermissions(path, permissions)) << path.toStdString();
}

constexpr QFileDevice::Permissions kReadOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
    QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
constexpr QFileDevice::Permissions kReadOnlyFile =
    QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// The program installed in a folder its user may not write, a saved game in another
// such folder and read-only itself, and the user's own home with the game's comments in
// the user's data folder. Permissions do not stop root, so under root the program runs
// as the user "nobody" (through setpriv); where that cannot be had, the tests that need
// an ordinary user are skipped and say why.
class ReadOnlyPlacesCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        ASSERT_TRUE(folder->isValid());
        allow(folder->path(), kReadOnlyFolder | QFileDevice::WriteOwner);
        for (const char* sub :
             {"program", "games", "home", "home/runtime", "out", "home/data/Velmora/Tombolix/Pool"})
            ASSERT_TRUE(QDir(folder->path()).mkpath(QString::fromLatin1(sub)));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TOMBOLIX_EXECUTABLE), program()));
        makeGame(game());
        QFile comments(path("home/data/Velmora/Tombolix/Pool/Pool.txt"));
        ASSERT_TRUE(comments.open(QIODevice::WriteOnly));
        comments.write("Payout on Friday at the club.\r\n");
        comments.close();

        if (::geteuid() == 0) {
            const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            const passwd* nobody = ::getpwnam("nobody");
            if (setpriv.isEmpty() || !nobody) {
                unavailable = "this runs as root, who may write anywhere, and setpriv or the "
                              "user nobody to run the program as is missing";
                return;
            }
            asUser = {setpriv, QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                      QStringLiteral("--regid=%1").arg(nobody->pw_gid),
                      QStringLiteral("--clear-groups"), QStringLiteral("--")};
            for (const char* own : {"home", "home/runtime", "home/data", "home/data/Velmora",
                                    "home/data/Velmora/Tombolix", "home/data/Velmora/Tombolix/Pool",
                                    "home/data/Velmora/Tombolix/Pool/Pool.txt", "out"})
                ASSERT_EQ(::chown(QFile::encodeName(path(own)).constData(), nobody->pw_uid,
                                  nobody->pw_gid),
                          0);
        }
        allow(path("home/runtime"),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        allow(game(), kReadOnlyFile);
        allow(path("games"), kReadOnlyFolder);
        allow(path("program"), kReadOnlyFolder);
        // The temporary folder may lie where the other user cannot reach.
        if (unavailable.empty() && run({QStringLiteral("--version")}).exitCode != 0)
            unavailable = "the program cannot be started as the other user from " +
                          folder->path().toStdString();
    }
    static void TearDownTestSuite() {
        // Writable again, so that the folder can be removed.
        allow(path("games"), kReadOnlyFolder | QFileDevice::WriteOwner);
        allow(path("program"), kReadOnlyFolder | QFileDevice::WriteOwner);
        delete folder;
        folder = nullptr;
        asUser.clear();
        unavailable.clear();
    }
    // False, with the reason printed, when no user who may not write can be had.
    static bool ordinaryUser() {
        if (unavailable.empty())
            return true;
        std::cout << "skipped: " << unavailable << "\n";
        return false;
    }

    static QString path(const char* name) { return folder->filePath(QString::fromUtf8(name)); }
    static QString program() { return path("program/tombolix"); }
    static QString game() { return path("games/Pool.tbx"); }

    using Run = ProgramRun;
    // The installed program, run as a user who may not write where it is installed, or
    // as this process's user.
    static Run run(const QStringList& arguments, bool asOrdinaryUser = true) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), path("home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("home/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path("home/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), path("home/cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("home/runtime"));
        const QStringList command =
            (asOrdinaryUser ? asUser : QStringList()) + QStringList{program()} + arguments;
        return runProgram(command.first(), command.mid(1), env, path("out"));
    }

    static QString textOf(const QString& pdf) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(20000));
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    static QTemporaryDir* folder;
    static QStringList asUser; // the command the program is run through, if any
    static std::string unavailable;
};
QTemporaryDir* ReadOnlyPlacesCommandTest::folder = nullptr;
QStringList ReadOnlyPlacesCommandTest::asUser;
std::string ReadOnlyPlacesCommandTest::unavailable;

// Every output of a game the user may read but not write is made, and the game, its
// folder and the program folder stay as they were. The workbook gets its emblem and the
// reports the game's comments from the user's data folder, the program folder being
// closed to them. Only the import, which would change the game, is refused.
TEST_F(ReadOnlyPlacesCommandTest, EveryOutputOfAGameThatCannotBeWrittenIsMade) {
    if (!ordinaryUser())
        GTEST_SKIP() << unavailable;
    const QByteArray before = digestOf(game());
    const QStringList gamesBefore = namesIn(path("games"));
    struct Case {
        const char* option;
        const char* output;
    };
    for (const Case& c : {Case{"--print-pdf", "Pool.pdf"}, Case{"--text-report", "Pool.txt"},
                          Case{"--spreadsheet", "Pool.xlsx"}, Case{"--csv", "Players.csv"},
                          Case{"--draw-log", "Log.csv"}}) {
        SCOPED_TRACE(c.option);
        const Run r = run({QString::fromLatin1(c.option), game(), QString::fromLatin1(c.output)});
        EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
        EXPECT_EQ(r.errors, QString());
        EXPECT_GT(QFileInfo(path("out/") + QLatin1String(c.output)).size(), 0);
    }
    EXPECT_TRUE(textOf(path("out/Pool.pdf")).contains(QLatin1String("Payout on Friday")));
    QFile report(path("out/Pool.txt"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.readAll().contains("Payout on Friday"));
    QFile workbook(path("out/Pool.xlsx"));
    ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
    EXPECT_TRUE(workbook.readAll().contains("xl/media/image")) << "the workbook has no emblem";
    EXPECT_EQ(QFileInfo(path("home/data/Velmora/Tombolix/Tombolix.bmp")).size(), 32454);
    EXPECT_EQ(namesIn(path("program")), QStringList{QStringLiteral("tombolix")});

    QFile csv(path("out/New.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Cy,4,5,6\r\n");
    csv.close();
    const Run r = run({QStringLiteral("--import-csv"), QStringLiteral("New.csv"), game()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errors.startsWith(QStringLiteral("tombolix: ") + game() +
                                    QStringLiteral(": cannot be written (75 ")))
        << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains(QLatin1String("; it is unchanged"))) << r.errors.toStdString();

    EXPECT_EQ(digestOf(game()), before) << "the game file changed";
    EXPECT_EQ(namesIn(path("games")), gamesBefore);
}

// A game the user may not read says so, with the system's reason, and fails as a read
// does (1), not as a wrong command line (2).
TEST_F(ReadOnlyPlacesCommandTest, AGameThatCannotBeReadSaysWhy) {
    if (!ordinaryUser())
        GTEST_SKIP() << unavailable;
    allow(game(), {});
    for (const char* option : {"--text-report", "--csv"}) {
        SCOPED_TRACE(option);
        const Run r = run({QString::fromLatin1(option), game(), QStringLiteral("out.txt")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.errors, QStringLiteral("tombolix: ") + game() +
                                QStringLiteral(": cannot be read (75 Permission denied)\n"));
        EXPECT_FALSE(QFileInfo::exists(path("out/out.txt")));
    }
    allow(game(), kReadOnlyFile);
}

// What any user, root too, is refused: a game that is a folder or a pipe cannot be
// read (and nothing waits on the pipe); a game saved read-only is not imported into,
// though every output is made from it.
TEST_F(ReadOnlyPlacesCommandTest, AFolderOrAPipeCannotBeReadAndAReadOnlyGameNotWritten) {
    const QString plain = path("out/plain");
    ASSERT_TRUE(QDir().mkpath(plain + QStringLiteral("/Folder.tbx")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(plain + QStringLiteral("/Pipe.tbx")).constData(), 0600),
              0);
    const QString locked = plain + QStringLiteral("/Locked.tbx");
    makeGame(locked);
    allow(locked, kReadOnlyFile);
    QFile csv(plain + QStringLiteral("/New.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Cy,4,5,6\r\n");
    csv.close();
    const QByteArray before = digestOf(locked);

    struct Case {
        QStringList arguments;
        int exitCode;
        QString error;
    };
    const QString out = plain + QStringLiteral("/out");
    const Case cases[] = {
        {{QStringLiteral("--csv"), plain + QStringLiteral("/Folder.tbx"), out},
         1,
         plain + QStringLiteral("/Folder.tbx: cannot be read (75 Is a directory)")},
        {{QStringLiteral("--print-pdf"), plain + QStringLiteral("/Pipe.tbx"), out},
         1,
         plain + QStringLiteral("/Pipe.tbx: cannot be read (75 Not a plain file)")},
        {{QStringLiteral("--import-csv"), csv.fileName(), plain + QStringLiteral("/Pipe.tbx")},
         1,
         plain + QStringLiteral("/Pipe.tbx: cannot be read (75 Not a plain file)")},
        {{QStringLiteral("--import-csv"), csv.fileName(), locked},
         1,
         locked + QStringLiteral(": cannot be written (75 The game file is read-only); it is "
                                 "unchanged")},
        {{QStringLiteral("--text-report"), locked, out}, 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QFile::remove(out);
        const Run r = run(c.arguments, false);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.errors,
                  c.error.isEmpty() ? QString() : QStringLiteral("tombolix: ") + c.error + '\n');
        EXPECT_EQ(QFileInfo::exists(out), c.exitCode == 0);
    }
    EXPECT_EQ(digestOf(locked), before) << "the read-only game changed";
}

} // namespace
} // namespace tbx::test
