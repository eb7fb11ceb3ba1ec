// The program the kill test kills: it saves the two largest games into one file,
// turn about, until it is killed. It opens the file named first, whose game is the
// one named second ("A" or "B"), prints "ready", and then "saving N" before and
// "saved N" after its Nth save; save N writes the other game when N is odd.
#include "TwoLargestGames.h"
#include "support/Doubles.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: tombolix_kill_saver GAME.tbx A|B\n", stderr);
        return 2;
    }
    using namespace tbx;
    using namespace tbx::test;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const LargeGame inFile = QByteArray(argv[2]) == "B" ? LargeGame::B : LargeGame::A;

    TestPlatform tp;
    FrmTombolix form(tp.platform());
    form.onLoad();
    form.options.setHighlightSelected(true);
    layOutLargestGame(form);
    form.gameFile.openDatabase(path);
    form.document.path = path;
    std::printf("ready\n");
    std::fflush(stdout);
    for (int n = 1;; ++n) {
        fillLargestGame(form, n % 2 == 1 ? otherGame(inFile) : inFile);
        std::printf("saving %d\n", n);
        std::fflush(stdout);
        form.gameFile.saveGame();
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}
