#include "BenchGame.h"

#include "game/PlayersCsv.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// A players file of the largest game: 264 players of 20 picks, with a header row.
QByteArray largestPlayersFile() {
    QByteArray file = "Name";
    for (int c = 1; c <= 20; ++c)
        file += ",Pick " + QByteArray::number(c);
    file += "\r\n";
    for (int r = 0; r < tbx::MaxRows; ++r) {
        file += "\"Player " + QByteArray::number(r) + "\"";
        for (int c = 0; c < 20; ++c)
            file += "," + QByteArray::number((r + c * 7) % 54 + 1);
        file += "\r\n";
    }
    return file;
}

// Reading and checking the file and adding its players to an empty game of 20 columns.
void BM_ImportLargestPlayersFileIntoGame(benchmark::State& state) {
    const QByteArray file = largestPlayersFile();
    tbx::Game empty(20, tbx::MinRows, tbx::HighestNumberMax);
    for (int n = 1; n <= tbx::HighestNumberMax; n += 3)
        empty.toggleDrawn(n);
    for (auto _ : state) {
        tbx::Game game = empty;
        const tbx::PlayersImport import = tbx::readPlayersCsv(file, game);
        benchmark::DoNotOptimize(tbx::addPlayers(game, import));
    }
}
BENCHMARK(BM_ImportLargestPlayersFileIntoGame)->Unit(benchmark::kMicrosecond);

// The same into the window's empty game of 24 lines: its 240 new lines added as Add Row
// adds them, every line painted, the first new line put on screen.
void BM_ImportLargestPlayersFileIntoWindow(benchmark::State& state) {
    const QByteArray file = largestPlayersFile();
    std::optional<tbx::test::TestPlatform> tp;
    std::optional<tbx::FrmTombolix> form;
    for (auto _ : state) {
        state.PauseTiming();
        form.reset();
        tp.emplace();
        form.emplace(tp->platform());
        form->onLoad();
        form->visible = true;
        form->onActivate();
        while (form->Timer2.enabled)
            form->onTimer2Tick();
        form->board.applyPlayerColumns(20);
        state.ResumeTiming();
        const tbx::PlayersImport import = tbx::readPlayersCsv(file, form->board.game());
        benchmark::DoNotOptimize(form->playersFile.applyImport(import));
    }
}
BENCHMARK(BM_ImportLargestPlayersFileIntoWindow)->Unit(benchmark::kMicrosecond);

} // namespace
