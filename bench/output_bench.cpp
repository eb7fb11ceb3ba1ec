/*
 * Times the program's two file outputs, the text report and the spreadsheet workbook, on one large
 * game. Each benchmark builds its game and its writer before the timing loop, so only the writing
 * is measured. Both writers work through the form's workspace and take the same options, and a
 * failed write marks the run as an error.
 */
#include "BenchGame.h"

#include "app/print/PrintToFile.h"
#include "app/print/SpreadsheetExport.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// The largest game as a saved game: 264 named lines of 20 picks, every third number
// drawn, and a comments file of 40 lines, a few of them long enough to wrap.
struct OutputGame : BenchGame {
    OutputGame() {
        nameEveryLine();
        writePicks([](int r, int c) { return (r + (c - 2) * 2) % tbx::HighestNumberMax + 1; });
        selectEvery(3);
        tbx::Board& b = form.board;
        b.game().name = QStringLiteral("Largest");
        form.document.path = tp.programFolder() + QStringLiteral("/Largest.tbx");
        b.game().title = QStringLiteral("THE LARGEST GAME");
        // QFile does not create folders, so this one must exist before the comments file, the
        // report or the workbook can be written into it.
        QDir().mkpath(tp.programFolder() + QStringLiteral("/Largest"));
        QFile comments(tp.programFolder() + QStringLiteral("/Largest/Largest.txt"));
        if (comments.open(QIODevice::WriteOnly)) {
            // Ten of the lines, those where i is 0, 4, up to 36, get 180 extra characters.
            for (int i = 0; i < 40; ++i)
                comments.write(
                    QByteArray("A comment line about the pool, week ") + QByteArray::number(i) +
                    (i % 4 == 0 ? QByteArray(" and more words").repeated(12) : QByteArray()) +
                    "\r\n");
        }
    }
    const tbx::OutputOptions options{false, 1, 1, true, true};
};

void BM_TextReport(benchmark::State& state) {
    OutputGame g;
    tbx::PrintToFile report(g.form.workspace);
    const QString path = g.tp.programFolder() + QStringLiteral("/Largest/Largest Report.txt");
    for (auto _ : state) {
        const std::optional<tbx::AppError> failure = report.writeTextReport(g.options, path);
        if (failure)
            state.SkipWithError("the report was not written");
    }
}
BENCHMARK(BM_TextReport)->Unit(benchmark::kMillisecond);

void BM_SpreadsheetExport(benchmark::State& state) {
    OutputGame g;
    tbx::SpreadsheetExport exporter(g.form.workspace);
    tbx::NoProgress quiet;
    const QString path = g.tp.programFolder() + QStringLiteral("/Largest/Largest.xlsx");
    for (auto _ : state) {
        if (exporter.exportTo(g.options, path, quiet).outcome != tbx::ExportOutcome::Saved)
            state.SkipWithError("the workbook was not saved");
    }
}
BENCHMARK(BM_SpreadsheetExport)->Unit(benchmark::kMillisecond);

} // namespace
