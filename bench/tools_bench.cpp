#include "app/FrmTombolix.h"
#include "platform/Random.h"
#include "support/Doubles.h"

#include <benchmark/benchmark.h>

namespace {

using tbx::Board;
using tbx::FrmTombolix;

// 264 named lines of 20 picks on the largest game, with or without drawn numbers.
struct FullGame {
    explicit FullGame(bool drawn) : form(platformWithRealRandom()) {
        form.onLoad();
        form.visible = true;
        form.onActivate();
        while (form.Timer2.enabled)
            form.onTimer2Tick();
        Board& b = form.board;
        b.applyPlayerColumns(20);
        while (b.GridData.rows() < tbx::MaxRows)
            form.gameShape.addRow(1);
        form.gameShape.setScrollRange();
        for (int r = 0; r < b.GridData.rows(); ++r)
            b.GridData.setTextMatrix(r, 1, QStringLiteral(" Player %1").arg(r));
        b.playerCountText = QStringLiteral("264  Players");
        form.editors.refreshCellEditor();
        form.pickTools.quickPickAll();
        if (drawn) {
            for (int n = 1; n <= 54; n += 3) {
                const tbx::NumberCell nc = Board::numberCell(n);
                form.onGridNumMouseDown(1, 0, nc.row, nc.col, QPoint());
            }
        }
    }
    tbx::Platform platformWithRealRandom() {
        tbx::Platform p = tp.platform();
        return tbx::Platform{p.dialogs,  p.eventLoop,     p.clock,      random,
                             p.settings, p.files,         p.shell,      p.sound,
                             p.screen,   p.programFolder, p.commandLine};
    }
    tbx::test::TestPlatform tp;
    tbx::SystemRandom random{tp.clock};
    FrmTombolix form;
};

void BM_QuickPickAll(benchmark::State& state) {
    FullGame game(false);
    for (auto _ : state)
        game.form.pickTools.quickPickAll();
}
BENCHMARK(BM_QuickPickAll)->Unit(benchmark::kMicrosecond);

void BM_SortAllPicks(benchmark::State& state) {
    FullGame game(true);
    int direction = 0;
    for (auto _ : state) {
        game.form.pickTools.sortAllPicks(direction);
        direction = 1 - direction;
    }
}
BENCHMARK(BM_SortAllPicks)->Unit(benchmark::kMicrosecond);

void BM_MoveMatchedPicks(benchmark::State& state) {
    FullGame game(true);
    int direction = 0;
    for (auto _ : state) {
        game.form.selectionTools.moveMatchedPicks(direction);
        direction = 1 - direction;
    }
}
BENCHMARK(BM_MoveMatchedPicks)->Unit(benchmark::kMicrosecond);

// The clearing commands are timed on a fresh copy of the marks each time.
void BM_RemoveAllPicks(benchmark::State& state) {
    FullGame game(true);
    for (auto _ : state) {
        state.PauseTiming();
        game.form.pickTools.quickPickAll();
        state.ResumeTiming();
        game.form.pickTools.removeAllPicks();
    }
}
BENCHMARK(BM_RemoveAllPicks)->Unit(benchmark::kMicrosecond);

void BM_ClearSelected(benchmark::State& state) {
    FullGame game(false);
    for (auto _ : state) {
        state.PauseTiming();
        for (int n = 1; n <= 54; n += 3) {
            const tbx::NumberCell nc = Board::numberCell(n);
            game.form.onGridNumMouseDown(1, 0, nc.row, nc.col, QPoint());
        }
        state.ResumeTiming();
        game.form.selectionTools.clearSelected();
    }
}
BENCHMARK(BM_ClearSelected)->Unit(benchmark::kMicrosecond);

} // namespace
