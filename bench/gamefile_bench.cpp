#include "app/FrmTombolix.h"
#include "support/Doubles.h"

#include <benchmark/benchmark.h>

namespace {

using tbx::Board;
using tbx::FrmTombolix;

// The largest game: 264 named lines of 20 picks, every second number drawn.
struct LargestSavedGame {
    LargestSavedGame() : form(tp.platform()) {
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
            for (int c = 2; c < 22; ++c)
                b.GridData.setTextMatrix(r, c, QString::number((r + c * 2) % 54 + 1));
            b.LstPlayer.append(QStringLiteral("1"));
        }
        b.playerCountText = QStringLiteral("264  Players");
        form.editors.refreshCellEditor();
        for (int n = 1; n <= 54; n += 2) {
            const tbx::NumberCell nc = Board::numberCell(n);
            form.onGridNumMouseDown(1, 0, nc.row, nc.col, QPoint());
        }
        path = tp.programFolder() + QStringLiteral("/Largest.tbx");
        b.gameFilePath = path;
        form.gameFile.createGameFile();
        form.gameFile.saveGame();
    }
    tbx::test::TestPlatform tp;
    FrmTombolix form;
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
