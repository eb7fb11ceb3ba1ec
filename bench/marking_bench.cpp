#include "BenchGame.h"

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
        game.form.positioning.positionPlayers(tbx::PlayerOrder::MostSelected);
}
BENCHMARK(BM_PositionMostSelected)->Unit(benchmark::kMicrosecond);

} // namespace
