// The soak's long random game timed: the first and the last 1 000 of 10 000 commands
// on the largest board, and the heap in use before and after. A later command that
// costs more, or a heap that keeps growing, shows a leak or a slowdown.
#include "app/FrmTombolix.h"
#include "support/RandomPlay.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>

namespace {

double heapKiB() {
    return static_cast<double>(mallinfo2().uordblks) / 1024.0;
}

void BM_LongRandomPlay(benchmark::State& state) {
    constexpr int kCommands = 10000;
    constexpr int kWindow = 1000;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        tbx::test::RandomPlay game(20260, {20, tbx::HighestNumberMax, tbx::MaxRows}, false);
        game.start();
        game.keepShape();
        game.trimLog(0);
        const double heapBefore = heapKiB();
        Clock::time_point windowStart = Clock::now();
        double first = 0;
        double last = 0;
        for (int i = 1; i <= kCommands; ++i) {
            if (i == kCommands - kWindow + 1)
                windowStart = Clock::now();
            game.step();
            if (i % 100 == 0)
                game.regrowLines();
            game.trimLog(0); // the log would grow with the play, not with the program
            if (i == kWindow)
                first =
                    std::chrono::duration<double, std::milli>(Clock::now() - windowStart).count();
        }
        last = std::chrono::duration<double, std::milli>(Clock::now() - windowStart).count();
        const double heapAfter = heapKiB();
        state.counters["first_1000_ms"] = first;
        state.counters["last_1000_ms"] = last;
        state.counters["heap_before_KiB"] = heapBefore;
        state.counters["heap_after_KiB"] = heapAfter;
        benchmark::DoNotOptimize(game.form().board.LstNum.size());
    }
}
BENCHMARK(BM_LongRandomPlay)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
