#include "BenchGame.h"
#include "game/Nearest.h"

#include <benchmark/benchmark.h>

namespace {

// Every line holds 1..19 (all drawn) and 54, so a click on 54 completes every
// line at once (Auto Position on).
struct CompletingGame : BenchGame {
    CompletingGame() {
        nameEveryLine();
        writePicks([](int, int c) { return c < 21 ? c - 1 : 54; });
        for (int n = 1; n <= 19; ++n)
            click(n);
        form.menus.MnuOpt[6].checked = true;
    }
};

// Selecting 54 completes every line and positions them (timed); deselecting it
// again between the timed clicks restores the game.
void BM_ToggleNumberCompletingEveryLine(benchmark::State& state) {
    CompletingGame game;
    for (auto _ : state) {
        game.click(54);
        state.PauseTiming();
        game.click(54);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ToggleNumberCompletingEveryLine)->Unit(benchmark::kMicrosecond);

void BM_PositionMostSelected(benchmark::State& state) {
    CompletingGame game;
    for (auto _ : state)
        game.form.done(game.form.positioning.positionPlayers(tbx::PlayerOrder::MostSelected));
}
BENCHMARK(BM_PositionMostSelected)->Unit(benchmark::kMicrosecond);

// What the Nearest to Complete window recomputes after a mark, on the largest game
// with every second number drawn and varied picks (goal: 200 us).
void BM_NearestToComplete(benchmark::State& state) {
    BenchGame game;
    game.nameEveryLine();
    game.writePicks([](int r, int c) { return (r * 7 + c * 3) % tbx::HighestNumberMax + 1; });
    game.selectEvery(2);
    for (auto _ : state) {
        const tbx::Nearest nearest = tbx::nearestToComplete(game.form.board.game());
        benchmark::DoNotOptimize(nearest.numbers.data());
    }
}
BENCHMARK(BM_NearestToComplete)->Unit(benchmark::kMicrosecond);

} // namespace
