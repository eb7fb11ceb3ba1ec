#include "BenchGame.h"
#include "files/KeyDerivation.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

namespace {

// The largest game, every second number drawn, saved in a file of its own.
struct LargestSavedGame : BenchGame {
    LargestSavedGame() {
        nameEveryLine();
        writePicks([](int r, int c) { return (r + c * 2) % 54 + 1; });
        selectEvery(2);
        path = tp.programFolder() + QStringLiteral("/Largest.tbx");
        form.document.path = path;
        form.gameFile.createGameFile();
        form.gameFile.saveGame();
    }
    QString path;
};

// A game file's key: 32 bytes, 64 000 rounds of PBKDF2-HMAC-SHA1 over the default
// password and a salt (goal: 15 ms), and libcrypto's own derivation of the same key.
const QByteArray kPassword = QByteArrayLiteral("741QRmoz86093");
const QByteArray kSalt = QByteArray::fromHex("00ff10ef20df30cf40bf50af609f708f");

void BM_DeriveGameKey(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(tbx::pbkdf2HmacSha1(kPassword, kSalt, 64000, 32));
}
BENCHMARK(BM_DeriveGameKey)->Unit(benchmark::kMillisecond);

void BM_DeriveGameKeyLibcrypto(benchmark::State& state) {
    unsigned char key[32];
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC_SHA1(kPassword.constData(), static_cast<int>(kPassword.size()),
                               reinterpret_cast<const unsigned char*>(kSalt.constData()),
                               static_cast<int>(kSalt.size()), 64000, sizeof key, key);
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_DeriveGameKeyLibcrypto)->Unit(benchmark::kMillisecond);

void BM_SaveLargestGame(benchmark::State& state) {
    LargestSavedGame game;
    for (auto _ : state)
        game.form.gameFile.saveGame();
}
BENCHMARK(BM_SaveLargestGame)->Unit(benchmark::kMillisecond);

// Opening includes the key derivation of the encrypted file.
void BM_OpenAndLoadLargestGame(benchmark::State& state) {
    LargestSavedGame game;
    game.form.gameFile.closeDatabase();
    for (auto _ : state) {
        game.form.gameFile.openDatabase(game.path);
        game.form.gameFile.loadGame();
        state.PauseTiming();
        game.form.gameFile.closeDatabase();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAndLoadLargestGame)->Unit(benchmark::kMillisecond);

// The largest game with a draw log of 10 000 entries (a season of draws and more),
// saved in a file of its own.
struct LargestGameWithLongLog : LargestSavedGame {
    static constexpr int kEntries = 10000;
    LargestGameWithLongLog() {
        tbx::Game& game = form.board.game();
        const QDateTime start = tp.clock.current.toUTC();
        while (static_cast<int>(game.drawLog.size()) < kEntries) {
            const int n = static_cast<int>(game.drawLog.size());
            game.drawLog.push_back({start.addSecs(n * 30), n / 500 + 1, n % 54 + 1, n % 3 != 2,
                                    n % 2 ? tbx::DrawHow::Auto : tbx::DrawHow::Hand});
        }
        form.gameFile.saveGame();
    }
};

// Open and load with the log read as well.
void BM_OpenAndLoadGameWithLongLog(benchmark::State& state) {
    LargestGameWithLongLog game;
    game.form.gameFile.closeDatabase();
    for (auto _ : state) {
        game.form.gameFile.openDatabase(game.path);
        game.form.gameFile.loadGame();
        state.PauseTiming();
        if (game.form.board.game().drawLog.size() < LargestGameWithLongLog::kEntries)
            state.SkipWithError("the log did not load");
        game.form.gameFile.closeDatabase();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAndLoadGameWithLongLog)->Unit(benchmark::kMillisecond);

// A save after a mark adds that entry to the 10 000 already in the file (0); a log the
// file does not hold the beginning of is written whole (1), as the first save of a
// file from before the log does.
void BM_SaveGameWithLongLog(benchmark::State& state) {
    LargestGameWithLongLog game;
    const bool whole = state.range(0) == 1;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (whole) {
            tbx::DrawLogEntry& last = game.form.board.game().drawLog.back();
            last.week = *last.week + 1;
        } else {
            game.click(++n % 2 ? 1 : 2);
        }
        state.ResumeTiming();
        game.form.gameFile.saveGame();
    }
}
BENCHMARK(BM_SaveGameWithLongLog)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The File menu's open sequence: the old game released and remembered, the file's
// attributes cleared, opened, loaded and named.
void BM_OpenGameCommandLargestGame(benchmark::State& state) {
    LargestSavedGame game;
    const QString other = game.tp.programFolder() + QStringLiteral("/Other.tbx");
    QFile::copy(game.path, other);
    bool toOther = true;
    for (auto _ : state) {
        game.form.fileCommands.openGame(toOther ? other : game.path);
        toOther = !toOther;
    }
}
BENCHMARK(BM_OpenGameCommandLargestGame)->Unit(benchmark::kMillisecond);

// Save As under a new name: the open file copied beside it, the copy opened and saved.
void BM_SaveAsNewNameLargestGame(benchmark::State& state) {
    LargestSavedGame game;
    int n = 0;
    for (auto _ : state) {
        game.tp.dialogs.fileChoices = {game.tp.programFolder() +
                                       QStringLiteral("/Copy%1.tbx").arg(++n)};
        game.form.done(game.form.fileCommands.saveAs());
    }
    if (game.form.document.path != game.tp.programFolder() + QStringLiteral("/Copy%1.tbx").arg(n))
        state.SkipWithError("Save As did not move the game to its new file");
}
BENCHMARK(BM_SaveAsNewNameLargestGame)->Unit(benchmark::kMillisecond);

} // namespace
