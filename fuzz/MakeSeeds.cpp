// Writes the seed corpus of the raw-bytes target: game files made with the fuzzing
// builds' key rounds (a game, one with a draw log, the same with a save that never
// finished, cut and foreign files), each behind the target's flag byte.
//
//   fuzz_make_seeds CORPUS_FOLDER
#include "FuzzSupport.h"

#include "app/FrmTombolix.h"
#include "files/Database.h"
#include "support/Doubles.h"

#include <QDir>
#include <QFile>

#include <cstdio>

using namespace tbx;

namespace {

// A small game of 30 lines with picks, matches and a start date, and with a draw
// log when asked.
QByteArray smallGame(const QString& path, const QString& password, bool drawLog = false) {
    fuzz::removeGameFile(path);
    test::TestPlatform tp;
    tp.settings.values[QStringLiteral("GPWD")] = password;
    FrmTombolix f(tp.platform());
    f.onLoad();
    Board& b = f.board;
    f.done(f.gameShape.setPlayerColumns(0));
    while (b.GridData.rows() < 30)
        f.gameShape.addRow(AddRowMode::AtEnd);
    f.gameShape.setScrollRange();
    b.applyHighestNumber(40);
    for (int r = 0; r < 6; ++r) {
        PlayerLine& line = b.lineAt(r);
        line.name = QStringLiteral("Player %1").arg(r);
        for (size_t c = 0; c < line.picks.size(); ++c)
            line.picks[c] =
                Pick{static_cast<int>((r * 5 + static_cast<int>(c) + 2) % 40 + 1), false};
        b.paintRow(r);
    }
    for (int n : {3, 8, 21})
        f.numberGrid.mark(n);
    b.game().startDate = QDate(2003, 5, 5);
    if (drawLog) {
        for (int n : {30, 12, 30})
            f.numberGrid.mark(n, 0, n == 12 ? DrawHow::Auto : DrawHow::Hand);
    }
    f.document.path = path;
    f.gameFile.createGameFile();
    f.gameFile.saveGame();
    f.gameFile.closeDatabase();
    return fuzz::readFile(path);
}

void writeSeed(const QString& folder, const char* name, char flags, const QByteArray& file,
               const QByteArray& journal = {}) {
    QByteArray seed(1, flags);
    if (flags & 1) {
        seed.append(static_cast<char>(file.size() & 0xFF));
        seed.append(static_cast<char>((file.size() >> 8) & 0xFF));
    }
    seed += file + journal;
    fuzz::writeFile(folder + QLatin1Char('/') + QLatin1String(name), seed);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: fuzz_make_seeds CORPUS_FOLDER\n", stderr);
        return 2;
    }
    fuzz::setUp();
    // Absolute: a window makes the program folder the current one.
    const QString out = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out);
    const QString password = QString::fromLatin1(fuzz::kPassword);
    const QString path = fuzz::scratchPath(QStringLiteral("Seed.tbx"));

    const QByteArray game = smallGame(path, password);
    if (game.size() >= 0x10000) {
        std::fputs("the seed game is too large for a journal seed\n", stderr);
        return 1;
    }
    writeSeed(out, "game", 0, game);
    writeSeed(out, "game-first-page", 0, game.left(1024));
    writeSeed(out, "game-cut", 0, game.left(game.size() / 2 + 100));
    writeSeed(out, "other-password", 0, smallGame(path, QStringLiteral("another secret")));
    writeSeed(out, "game-with-draw-log", 0, smallGame(path, password, true));
    writeSeed(out, "one-byte", 0, "x");
    QByteArray header("SQLite format 3");
    header.append('\0');
    writeSeed(out, "plain-header", 0, header + QByteArray(84, '\0'));

    {
        fuzz::removeGameFile(path);
        Database::create(path, password);
        writeSeed(out, "no-tables", 0, fuzz::readFile(path));
    }

    // A save under way: the file half written, the journal holding what it replaces.
    fuzz::writeFile(path, game);
    {
        std::unique_ptr<Database> db = Database::open(path, password);
        db->exec("PRAGMA cache_size = 1");
        db->beginTransaction();
        db->exec(R"(UPDATE Playerx SET "1" = ' Someone else', "2" = '7  w')");
        db->exec(R"(UPDATE Numberx SET "7" = '7  w')");
        const QByteArray file = fuzz::readFile(path);
        const QByteArray journal = fuzz::readFile(path + QStringLiteral("-journal"));
        if (journal.isEmpty() || file == game) {
            std::fputs("the save under way left no journal\n", stderr);
            return 1;
        }
        writeSeed(out, "game-with-unfinished-save", 1, file, journal);
    }
    fuzz::removeGameFile(path);
    std::printf("seeds written to %s\n", argv[1]);
    return 0;
}
