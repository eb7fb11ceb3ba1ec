/*
 * Times the commands that rewrite picks or clear marks across a whole game. Each benchmark has to
 * leave work for its next pass, so it flips the direction or side, or rebuilds with the timer
 * paused what the command has just removed. The picks come from the quick pick command rather than
 * a formula.
 */
#include "BenchGame.h"

#include <benchmark/benchmark.h>

namespace {
using tbx::PickSide;
using tbx::SortDirection;

// 264 named lines of 20 quick picks, with or without drawn numbers.
struct FullGame : BenchGame {
    explicit FullGame(bool drawn) {
        nameEveryLine();
        form.done(form.pickTools.quickPickAll());
        if (drawn)
            selectEvery(3);
    }
};

void BM_QuickPickAll(benchmark::State& state) {
    FullGame game(false);
    for (auto _ : state)
        game.form.done(game.form.pickTools.quickPickAll());
}
BENCHMARK(BM_QuickPickAll)->Unit(benchmark::kMicrosecond);

void BM_SortAllPicks(benchmark::State& state) {
    FullGame game(true);
    // The direction flips after each pass; sorting the same way again would only find lines
    // already in order.
    SortDirection direction = SortDirection::Ascending;
    for (auto _ : state) {
        game.form.done(game.form.pickTools.sortAllPicks(direction));
        direction = direction == SortDirection::Ascending ? SortDirection::Descending
                                                          : SortDirection::Ascending;
    }
}
BENCHMARK(BM_SortAllPicks)->Unit(benchmark::kMicrosecond);

void BM_MoveMatchedPicks(benchmark::State& state) {
    FullGame game(true);
    // As with sorting, changing sides gives each pass matched picks to move.
    PickSide side = PickSide::Left;
    for (auto _ : state) {
        game.form.done(game.form.selectionTools.moveMatchedPicks(side));
        side = side == PickSide::Left ? PickSide::Right : PickSide::Left;
    }
}
BENCHMARK(BM_MoveMatchedPicks)->Unit(benchmark::kMicrosecond);

// The clearing commands are timed on a fresh copy of the marks each time.
void BM_RemoveAllPicks(benchmark::State& state) {
    FullGame game(true);
    for (auto _ : state) {
        state.PauseTiming();
        // Refills the lines off the clock; without this, every pass after the first would time
        // clearing an empty grid.
        game.form.done(game.form.pickTools.quickPickAll());
        state.ResumeTiming();
        game.form.done(game.form.pickTools.removeAllPicks());
    }
}
BENCHMARK(BM_RemoveAllPicks)->Unit(benchmark::kMicrosecond);

void BM_ClearSelected(benchmark::State& state) {
    // Starts with nothing drawn because a click toggles a number. The loop's selectEvery marks 1,
    // 4, 7 and so on, and clearSelected unmarks them before the next round; starting with them
    // drawn would make the first round deselect them instead.
    FullGame game(false);
    for (auto _ : state) {
        state.PauseTiming();
        game.selectEvery(3);
        state.ResumeTiming();
        game.form.done(game.form.selectionTools.clearSelected());
    }
}
BENCHMARK(BM_ClearSelected)->Unit(benchmark::kMicrosecond);

} // namespace
