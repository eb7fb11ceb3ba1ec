#include "BenchGame.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// The largest game, every second number drawn, saved as "Largest" with a comments
// file of 40 lines (one of them long enough to wrap) in its per-game folder.
struct LargestPrintedGame : BenchGame {
    LargestPrintedGame() {
        nameEveryLine();
        writePicks([](int r, int c) { return (r + c * 2) % 54 + 1; });
        selectEvery(2);
        form.board.game().name = QStringLiteral("Largest");
        form.board.game().title = QStringLiteral("LARGEST POOL");
        form.document.path = tp.programFolder() + QStringLiteral("/Largest.tbx");
        form.gameFile.createGameFile();
        form.gameFile.saveGame();
        writeComments(tp.programFolder());
    }

    static void writeComments(const QString& programFolder) {
        QDir(programFolder).mkpath(QStringLiteral("Largest"));
        QFile file(programFolder + QStringLiteral("/Largest/Largest.txt"));
        if (!file.open(QIODevice::WriteOnly))
            return;
        for (int i = 1; i <= 40; ++i)
            file.write(
                QStringLiteral("Week %1: the pot goes to the best line.\r\n").arg(i).toUtf8());
        file.write(QByteArray(250, 'w') + "\r\n");
    }
};

// printGame on the recording surface: 6 pages with the grid and comments on.
void BM_PrintLargestGameOnRecordingSurface(benchmark::State& state) {
    LargestPrintedGame game;
    tbx::FrmPrint& d = game.form.printDialog;
    for (auto _ : state) {
        state.PauseTiming();
        game.tp.printer.ops.clear();
        game.form.printDialog.openForPrint();
        d.ChkGrid.value = 1;
        d.ChkCom.value = 1;
        state.ResumeTiming();
        game.form.printDialog.printGame();
    }
    state.counters["pages"] = game.tp.printer.pages();
}
BENCHMARK(BM_PrintLargestGameOnRecordingSurface)->Unit(benchmark::kMillisecond);

// The whole `tombolix --print-pdf` run as a process: start-up, opening the game
// with its key derivation, the six pages into a PDF and exit.
void BM_PrintPdfProcessOnLargestGame(benchmark::State& state) {
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("tombolix"));
    if (!QFile::copy(QStringLiteral(TOMBOLIX_EXECUTABLE), program)) {
        state.SkipWithError("cannot copy the program");
        return;
    }
    {
        LargestPrintedGame game;
        game.form.gameFile.closeDatabase();
        QFile::copy(game.form.document.path, folder.filePath(QStringLiteral("Largest.tbx")));
    }
    LargestPrintedGame::writeComments(folder.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    const QStringList arguments{QStringLiteral("--print-pdf"),
                                folder.filePath(QStringLiteral("Largest.tbx")),
                                folder.filePath(QStringLiteral("Largest.pdf"))};
    // The processor time of the runs, apart from the wall time a busy machine stretches.
    const auto childSeconds = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    const double cpuBefore = childSeconds();
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, arguments);
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            state.SkipWithError("the run failed");
            break;
        }
    }
    state.counters["cpu_ms_per_run"] =
        (childSeconds() - cpuBefore) * 1000.0 /
        static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_PrintPdfProcessOnLargestGame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(8);

} // namespace
