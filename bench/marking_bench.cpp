#include "app/FrmTombolix.h"
#include "support/Doubles.h"

#include <benchmark/benchmark.h>

namespace {

using tbx::Board;
using tbx::FrmTombolix;

// 264 named lines of 20 picks; every line holds 1..19 (all drawn) and 54, so a
// click on 54 completes every line at once (Auto Position on).
struct CompletingGame {
    CompletingGame() : form(tp.platform()) {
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
        for (int r = 0; r < b.GridData.rows(); ++r) {
            b.GridData.setTextMatrix(r, 1, QStringLiteral(" Player %1").arg(r));
            for (int c = 2; c < 21; ++c)
                b.GridData.setTextMatrix(r, c, QString::number(c - 1));
            b.GridData.setTextMatrix(r, 21, QStringLiteral("54"));
            b.LstPlayer.append(QStringLiteral("1"));
        }
        b.playerCountText = QStringLiteral("264  Players");
        for (int n = 1; n <= 19; ++n) {
            const tbx::NumberCell nc = Board::numberCell(n);
            form.onGridNumMouseDown(1, 0, nc.row, nc.col, QPoint());
        }
        form.menus.MnuOpt[6].checked = true;
    }
    tbx::test::TestPlatform tp;
    FrmTombolix form;
};

// Selecting 54 completes every line and positions them (timed); deselecting it
// again between the timed clicks restores the game.
void BM_ToggleNumberCompletingEveryLine(benchmark::State& state) {
    CompletingGame game;
    const tbx::NumberCell nc = Board::numberCell(54);
    for (auto _ : state) {
        game.form.onGridNumMouseDown(1, 0, nc.row, nc.col, QPoint());
        state.PauseTiming();
        game.form.onGridNumMouseDown(1, 0, nc.row, nc.col, QPoint());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ToggleNumberCompletingEveryLine)->Unit(benchmark::kMicrosecond);

void BM_PositionMostSelected(benchmark::State& state) {
    CompletingGame game;
    for (auto _ : state)
        game.form.positioning.positionPlayers(3);
}
BENCHMARK(BM_PositionMostSelected)->Unit(benchmark::kMicrosecond);

} // namespace
