#include "app/FrmTombolix.h"
#include "support/Doubles.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using tbx::FrmTombolix;

// The largest game: 264 lines of 20 picks, highest number 54, half the numbers drawn.
struct LargestGame {
    LargestGame() : form(tp.platform()) {
        form.onLoad();
        form.visible = true;
        form.onActivate();
        while (form.Timer2.enabled)
            form.onTimer2Tick();
        tbx::Board& b = form.board;
        b.applyPlayerColumns(20);
        while (b.GridData.rows() < tbx::MaxRows)
            form.gameShape.addRow(1);
        form.gameShape.setScrollRange();
        for (int n = 1; n <= 54; n += 2) {
            const tbx::NumberCell nc = tbx::Board::numberCell(n);
            b.GridNum.setCurrent(nc.row, nc.col);
            b.GridNum.setCellBackColor(b.colours.highlight);
            b.LstNum.append(QString::number(n));
        }
        for (int r = 0; r < b.GridData.rows(); ++r) {
            b.GridData.setTextMatrix(r, 1, QStringLiteral(" Player %1").arg(r));
            for (int c = 2; c < 21; ++c)
                b.GridData.setTextMatrix(r, c, QString::number((r + c * 2) % 54 + 1));
        }
    }
    tbx::test::TestPlatform tp;
    FrmTombolix form;
};

// Typing a pick into the last column of a line and committing it, back and forth.
void BM_CommitPickOnLargestGame(benchmark::State& state) {
    LargestGame game;
    FrmTombolix& f = game.form;
    f.board.GridData.setCurrent(10, 21);
    f.board.editRow = 10;
    f.board.editCol = 21;
    f.editors.showCellEditor(0);
    bool odd = false;
    for (auto _ : state) {
        f.editors.pickTextChanged(odd ? QStringLiteral("53") : QStringLiteral("52"));
        f.entries.commitEntry();
        odd = !odd;
    }
}
BENCHMARK(BM_CommitPickOnLargestGame)->Unit(benchmark::kMicrosecond);

// Scrolling the 264-line grid down by a page and back.
void BM_ScrollPageOnLargestGame(benchmark::State& state) {
    LargestGame game;
    FrmTombolix& f = game.form;
    bool down = true;
    for (auto _ : state) {
        f.onScrollPageChange(down ? 576 * 5 : 576 * 4);
        down = !down;
    }
}
BENCHMARK(BM_ScrollPageOnLargestGame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    tbx::test::prepareTestEnvironment();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
