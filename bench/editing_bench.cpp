#include "BenchGame.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Every line named and picked, every second number drawn.
struct LargestGame : BenchGame {
    LargestGame() {
        nameEveryLine();
        writePicks([](int r, int c) { return (r + c * 2) % 54 + 1; });
        selectEvery(2);
    }
};

// Typing a pick into the last column of a line and committing it, back and forth.
void BM_CommitPickOnLargestGame(benchmark::State& state) {
    LargestGame game;
    tbx::FrmTombolix& f = game.form;
    f.board.GridData.setCurrent(10, 21);
    f.board.editRow = 10;
    f.board.editCol = 21;
    f.editors.showCellEditor(tbx::EditorKind::Pick);
    bool odd = false;
    for (auto _ : state) {
        f.editors.pickTextChanged(odd ? QStringLiteral("53") : QStringLiteral("52"));
        f.editors.commitEntry();
        odd = !odd;
    }
}
BENCHMARK(BM_CommitPickOnLargestGame)->Unit(benchmark::kMicrosecond);

// Scrolling the 264-line grid down by a page and back.
void BM_ScrollPageOnLargestGame(benchmark::State& state) {
    LargestGame game;
    bool down = true;
    for (auto _ : state) {
        game.form.onScrollPageChange(down ? 576 * 5 : 576 * 4);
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
