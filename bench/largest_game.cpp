// Writes the largest game to a file, for timing the program's batch outputs on it
// (bench/batch-outputs.sh): 264 named lines of 20 picks, highest number 54, every
// second number drawn, titled "LARGEST POOL" with a start date.
#include "BenchGame.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    tbx::test::prepareTestEnvironment();
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: tombolix_largest_game OUT.tbx\n", stderr);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    BenchGame game;
    game.nameEveryLine();
    game.writePicks([](int r, int c) { return (r + c * 2) % tbx::HighestNumberMax + 1; });
    game.selectEvery(2);
    tbx::Board& b = game.form.board;
    b.game().name = QStringLiteral("Largest");
    b.game().title = QStringLiteral("LARGEST POOL");
    b.game().startDate = QDate(2003, 5, 5);
    game.form.calendar.markStartDate(QDate(2003, 5, 5));
    game.form.document.path = game.tp.programFolder() + QStringLiteral("/Largest.tbx");
    game.form.gameFile.createGameFile();
    game.form.gameFile.saveGame();
    game.form.gameFile.closeDatabase();
    QFile::remove(out);
    if (!QFile::copy(game.form.document.path, out)) {
        std::fprintf(stderr, "tombolix_largest_game: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
