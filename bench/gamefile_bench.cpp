#include "BenchGame.h"

#include <QFile>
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
        game.form.fileCommands.saveAs();
    }
    if (game.form.board.gameFilePath !=
        game.tp.programFolder() + QStringLiteral("/Copy%1.tbx").arg(n))
        state.SkipWithError("Save As did not move the game to its new file");
}
BENCHMARK(BM_SaveAsNewNameLargestGame)->Unit(benchmark::kMillisecond);

} // namespace
