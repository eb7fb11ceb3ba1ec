// Long random games replayed against the digests recorded from them: a digest that
// changes means something the user sees has changed.
//
// To record the digests again (only after making sure the change is wanted):
// run build/tests/tombolix_tests with TOMBOLIX_RECORD_PLAY_DIGESTS=1 in the environment
// and --gtest_filter='PlayDigestsRecording.Record'; it rewrites
// tests/fixtures/play-digests.txt. To see what a play showed, set TOMBOLIX_PLAY_DUMP to a
// folder: each play replayed writes its whole text there (named by seed and shape), to
// diff against a dump made before the change.
#include "support/PlayDigest.h"
#include "support/BoardInvariants.h"
#include "support/RandomPlay.h"

#include "app/FrmTombolix.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace tbx::test {

namespace {

const QString kGoldenFile = QStringLiteral(TOMBOLIX_FIXTURES_DIR "/play-digests.txt");

struct PlayPlan {
    std::uint64_t seed = 0;
    PlayShape shape;
    int commands = 0;
    bool withFiles = false;
    QString digest;
};

// Every shape a game can start in: 5, 6, 10, 15 and 20 picks, the lowest and the
// highest number, the fewest and the most lines.
std::vector<PlayShape> allShapes() {
    std::vector<PlayShape> shapes;
    for (int lines : {24, 264})
        for (int highest : {25, 54})
            for (int columns : {5, 6, 10, 15, 20})
                shapes.push_back({columns, highest, lines});
    return shapes;
}

constexpr int kPlaysPerShape = 15;

// The plays recorded: every shape, each with its own seeds; one play in four also
// saves, opens and restarts (a key derivation is dear).
std::vector<PlayPlan> recordingPlan() {
    std::vector<PlayPlan> plan;
    const std::vector<PlayShape> shapes = allShapes();
    for (size_t s = 0; s < shapes.size(); ++s) {
        for (int k = 0; k < kPlaysPerShape; ++k) {
            const bool large = shapes[s].lines == MaxRows;
            plan.push_back({(s + 1) * 1000 + static_cast<std::uint64_t>(k), shapes[s],
                            large ? 100 : 150, k % 4 == 0, QString()});
        }
    }
    return plan;
}

QString planLine(const PlayPlan& p) {
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(p.seed)
        .arg(shapeName(p.shape))
        .arg(p.commands)
        .arg(p.withFiles ? QStringLiteral("files") : QStringLiteral("nofiles"), p.digest);
}

std::vector<PlayPlan> readGolden() {
    std::vector<PlayPlan> plays;
    QFile file(kGoldenFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return plays;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList t = line.split(QLatin1Char(' '));
        const std::optional<PlayShape> shape =
            t.size() == 7 ? parseShapeName(t.mid(1, 3).join(QLatin1Char(' '))) : std::nullopt;
        if (!shape) {
            ADD_FAILURE() << "unreadable line in the digests: " << line.toStdString();
            continue;
        }
        plays.push_back(
            {t[0].toULongLong(), *shape, t[4].toInt(), t[5] == QLatin1String("files"), t[6]});
    }
    return plays;
}

// Plays one game, checking the board after every command; its whole text.
QStringList play(const PlayPlan& p) {
    RandomPlay game(p.seed, p.shape, p.withFiles);
    game.start();
    EXPECT_EQ(boardFaults(game.form()), QStringList())
        << "after the set-up of " << planLine(p).toStdString();
    for (int i = 0; i < p.commands; ++i) {
        game.step();
        const QStringList faults = boardFaults(game.form());
        if (!faults.isEmpty()) {
            ADD_FAILURE() << "seed " << p.seed << ' ' << shapeName(p.shape).toStdString()
                          << ", command " << game.commands() << ": "
                          << faults.join(QStringLiteral("; ")).toStdString() << "\nlast commands:\n"
                          << game.log()
                                 .mid(std::max<qsizetype>(0, game.log().size() - 30))
                                 .join(QLatin1Char('\n'))
                                 .toStdString();
            break;
        }
    }
    return game.finish();
}

void dumpIfAsked(const PlayPlan& p, const QStringList& text) {
    const QByteArray dir = qgetenv("TOMBOLIX_PLAY_DUMP");
    if (dir.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    QFile out(QString::fromLocal8Bit(dir) +
              QStringLiteral("/%1 %2.txt").arg(p.seed).arg(shapeName(p.shape)));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        out.write((text.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOMBOLIX_PLAY_SANITIZED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TOMBOLIX_PLAY_SANITIZED)
// Under the sanitizers a command costs several times as much: one play in three.
constexpr bool kEveryPlay = false;
#else
constexpr bool kEveryPlay = true;
#endif

} // namespace

// Shapes show by name in the test list and in failures.
void PrintTo(const PlayShape& shape, std::ostream* os) {
    *os << shapeName(shape).toStdString();
}

class PlayDigests : public testing::TestWithParam<PlayShape> {};

TEST_P(PlayDigests, ReplayAsRecorded) {
    const PlayShape shape = GetParam();
    int replayed = 0;
    int index = 0;
    for (const PlayPlan& p : readGolden()) {
        if (shapeName(p.shape) != shapeName(shape) || (!kEveryPlay && index++ % 3 != 0))
            continue;
        const QStringList text = play(p);
        dumpIfAsked(p, text);
        EXPECT_EQ(digestOf(text), p.digest) << "play " << planLine(p).toStdString();
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no digests for " << shapeName(shape).toStdString();
}

INSTANTIATE_TEST_SUITE_P(, PlayDigests, testing::ValuesIn(allShapes()),
                         [](const testing::TestParamInfo<PlayShape>& info) {
                             return QStringLiteral("N%1_H%2_L%3")
                                 .arg(info.param.columns)
                                 .arg(info.param.highest)
                                 .arg(info.param.lines)
                                 .toStdString();
                         });

// The same seed makes the same play: nothing of the run (time, folders, order) leaks in.
TEST(PlayDigestsRecording, ASeedPlaysTheSameGameTwice) {
    const PlayPlan p{4242, {6, 25, 24}, 120, true, QString()};
    const QStringList first = play(p);
    const QStringList second = play(p);
    EXPECT_EQ(first, second);
}

TEST(PlayDigestsRecording, Record) {
    if (qgetenv("TOMBOLIX_RECORD_PLAY_DIGESTS") != "1")
        GTEST_SKIP() << "set TOMBOLIX_RECORD_PLAY_DIGESTS=1 to record the digests again";
    QStringList lines = {
        QStringLiteral(
            "# Digests of random plays: seed, shape (N picks, H highest number, L lines),"),
        QStringLiteral(
            "# commands, whether the play saves and opens files, SHA-256 of what it showed."),
        QStringLiteral(
            "# Written by PlayDigestsRecording.Record; see tests/app/PlayDigestTest.cpp.")};
    for (PlayPlan p : recordingPlan()) {
        const QStringList text = play(p);
        dumpIfAsked(p, text);
        p.digest = digestOf(text);
        lines << planLine(p);
    }
    QFile out(kGoldenFile);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

} // namespace tbx::test
