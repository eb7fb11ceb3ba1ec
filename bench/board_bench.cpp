#include "board/Board.h"

#include <benchmark/benchmark.h>

namespace {

// Lays out a board, grows it to the largest game and walks it in game order
// from a scrolled position, as saving and printing do.
void BM_LayoutAndWalkLargestBoard(benchmark::State& state) {
    for (auto _ : state) {
        tbx::Board board;
        board.layoutAtStartup();
        while (board.GridData.rows() < tbx::MaxRows)
            board.formatAddedLine();
        board.ScrollHgt.value = 100 * tbx::ScrollUnitsPerLine;
        int sum = 0;
        for (int row : board.gameOrderRows())
            sum += board.GridData.textMatrix(row, 1).size() + row;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_LayoutAndWalkLargestBoard)->Unit(benchmark::kMicrosecond);

void BM_WalkLargestBoard(benchmark::State& state) {
    tbx::Board board;
    board.layoutAtStartup();
    while (board.GridData.rows() < tbx::MaxRows)
        board.formatAddedLine();
    board.ScrollHgt.value = 100 * tbx::ScrollUnitsPerLine;
    for (auto _ : state) {
        int sum = 0;
        for (int row : board.gameOrderRows()) {
            for (int col = 0; col < board.GridData.cols(); ++col)
                sum += board.isMarked(board.GridData, row, col) ? 1 : 0;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WalkLargestBoard)->Unit(benchmark::kMicrosecond);

} // namespace
