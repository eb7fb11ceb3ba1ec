/*
 * Starts a separate saver program on one game file, kills it with SIGKILL after a random delay,
 * and checks that the file still loads as one of two known boards. The test first records a
 * picture of each filled game, which later loads are compared with. The saver's standard output
 * tells which numbered save had begun and which had finished, and those numbers decide which games
 * are acceptable. The rounds share the file: the game found after one kill is the starting point
 * of the next.
 */
#include "TwoLargestGames.h"
#include "platform/AppError.h"
#include "support/BoardInvariants.h"
#include "support/Doubles.h"

#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <random>

namespace tbx::test {
namespace {

// What the killed program said last: the save it had begun or finished, if any.
struct LastWords {
    int begun = 0;
    int finished = 0;
};

// Later matches overwrite earlier ones, so each field ends up with the last number reported, or 0
// if there was none. The output "saving 1", "saved 1", "saving 2" gives begun 2 and finished 1.
LastWords lastWordsOf(const QByteArray& output) {
    LastWords w;
    const QRegularExpression line(QStringLiteral("^(saving|saved) (\\d+)$"),
                                  QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(QString::fromLocal8Bit(output)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        (m.captured(1) == QLatin1String("saving") ? w.begun : w.finished) = m.captured(2).toInt();
    }
    return w;
}

// A window over the test doubles that has loaded `path`; nothing when it cannot.
std::unique_ptr<FrmTombolix> loaded(TestPlatform& tp, const QString& path, QString* error) {
    // Same set-up as the window that recorded the pictures, so that a difference in the picture
    // comes from the file.
    auto f = std::make_unique<FrmTombolix>(tp.platform());
    f->onLoad();
    f->options.setHighlightSelected(true);
    layOutLargestGame(*f);
    try {
        f->gameFile.openDatabase(path);
        f->gameFile.loadGame();
    } catch (const AppError& e) {
        *error = QStringLiteral("%1 %2").arg(e.number).arg(e.description);
        return nullptr;
    }
    return f;
}

// A program saves the largest game over and over, the two games turn about, and is
// killed at a random moment. Whatever the moment, the file then opens with the
// password and holds the game of the last save that finished, or the game of the
// save that was under way, in full.
TEST(GameFileKillTest, AGameKilledWhileSavingHoldsTheOldOrTheNewGameInFull) {
    TestPlatform tp;
    const QString path = tp.programFolder() + QStringLiteral("/Killed.tbx");
    QStringList pictures[2];
    {
        FrmTombolix writer(tp.platform());
        writer.onLoad();
        writer.options.setHighlightSelected(true);
        layOutLargestGame(writer);
        // A is filled last, so it is the game still on the board when the file is saved below;
        // `inFile` starts from that.
        for (LargeGame g : {LargeGame::B, LargeGame::A}) {
            fillLargestGame(writer, g);
            pictures[static_cast<int>(g)] = boardPicture(writer);
        }
        writer.document.path = path;
        writer.gameFile.createGameFile();
        ASSERT_FALSE(writer.gameFile.creationFailed);
        ASSERT_TRUE(writer.gameFile.saveGame());
    }
    auto gameShown = [&](const FrmTombolix& f) -> std::optional<LargeGame> {
        const QStringList picture = boardPicture(f);
        for (LargeGame g : {LargeGame::A, LargeGame::B}) {
            if (picture == pictures[static_cast<int>(g)])
                return g;
        }
        return std::nullopt;
    };
    QString error;
    {
        std::unique_ptr<FrmTombolix> first = loaded(tp, path, &error);
        ASSERT_TRUE(first) << error.toStdString();
        ASSERT_EQ(gameShown(*first), LargeGame::A) << "the games do not load as they were filled";
    }

    // Setting the variable to a seed printed by a failed run repeats its sequence of delays,
    // though not the exact moment each kill lands.
    const unsigned seed = std::getenv("TOMBOLIX_KILL_SEED")
                              ? static_cast<unsigned>(std::atoi(std::getenv("TOMBOLIX_KILL_SEED")))
                              : std::random_device{}();
    SCOPED_TRACE(testing::Message() << "TOMBOLIX_KILL_SEED=" << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 300);
    LargeGame inFile = LargeGame::A;
    int duringSave = 0;
    int newGames = 0;
    for (int kill = 1; kill <= 30; ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill);
        QProcess saver;
        saver.setProcessChannelMode(QProcess::SeparateChannels);
        saver.start(QStringLiteral(TOMBOLIX_KILL_SAVER),
                    {path, QString::fromLatin1(gameLetter(inFile))});
        ASSERT_TRUE(saver.waitForStarted(10000));
        QByteArray output;
        // The delay must count from the saver being ready, not from its start. The loop also ends
        // if the saver exits early, which the next assertion reports.
        while (!output.contains("ready\n") && saver.state() == QProcess::Running) {
            saver.waitForReadyRead(100);
            output += saver.readAllStandardOutput();
        }
        ASSERT_TRUE(output.contains("ready\n"))
            << output.toStdString() << saver.readAllStandardError().toStdString();
        QThread::msleep(static_cast<unsigned long>(delayMs(random)));
        ::kill(static_cast<pid_t>(saver.processId()), SIGKILL);
        saver.waitForFinished(10000);
        // Picks up what the saver wrote up to the kill; without it a finished save could be missed
        // and the wrong game expected.
        output += saver.readAllStandardOutput();
        ASSERT_EQ(saver.exitStatus(), QProcess::CrashExit)
            << "the saver ended on its own: " << saver.readAllStandardError().toStdString();

        // Save N writes the other game when N is odd.
        const LastWords words = lastWordsOf(output);
        // With A in the file at the start of the round, save 1 writes B and save 2 writes A; 0, no
        // finished save, gives A itself.
        auto gameOfSave = [&](int n) { return n % 2 == 1 ? otherGame(inFile) : inFile; };
        std::vector<LargeGame> allowed{gameOfSave(words.finished)};
        // Finished 2 and begun 3 allow A or B, since the kill may fall before or after the save
        // took effect. Equal numbers allow one game only.
        if (words.begun > words.finished) {
            allowed.push_back(gameOfSave(words.begun));
            ++duringSave;
        }

        std::unique_ptr<FrmTombolix> after = loaded(tp, path, &error);
        ASSERT_TRUE(after) << "the file does not open: " << error.toStdString();
        EXPECT_EQ(boardFaults(*after), QStringList());
        const std::optional<LargeGame> shown = gameShown(*after);
        ASSERT_TRUE(shown.has_value()) << "the file holds a mixture of the two games";
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), *shown), allowed.end())
            << "the file holds game " << gameLetter(*shown) << " after " << words.finished
            << " finished saves and " << words.begun << " begun";
        if (words.begun > words.finished && *shown == allowed.back())
            ++newGames;
        // The next saver is told this game, so that its first save again writes the other one.
        inFile = *shown;
    }
    std::cout << "killed 30 times, " << duringSave << " times during a save (" << newGames
              << " of those kept the new game)" << std::endl;
}

} // namespace
} // namespace tbx::test
