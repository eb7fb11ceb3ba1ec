#include "BenchGame.h"

#include <benchmark/benchmark.h>

namespace {

// The largest game, every second number drawn, saved in a file of its own.
struct LargestSavedGame : BenchGame {
    LargestSavedGame() {
        nameEveryLine();
        writePicks([](int r, int c) { return (r + c * 2) % 54 + 1; });
        selectEvery(2);
        path = tp.programFolder() + QStringLiteral("/Largest.tbx");
        form.board.gameFilePath = path;
        form.gameFile.createGameFile();
        form.gameFile.saveGame();
    }
    QString path;
};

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

} // namespace
