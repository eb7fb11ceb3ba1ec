// Raw bytes as a game file, opened and loaded the way the program opens a game. A
// file the program refuses must keep every byte, and nothing may appear beside it;
// a file it takes must give a sound board that saves again.
//
// Input: a first byte of flags, then the file. With flag 1 a journal lies beside
// the file (as a save that never finished leaves one): the next two bytes give the
// file's length and the bytes after the file are the journal.
#include "FuzzSupport.h"

#include "app/FrmTombolix.h"
#include "platform/AppError.h"
#include "support/BoardInvariants.h"
#include "support/Doubles.h"

#include <QDir>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>

using namespace tbx;

namespace {

QStringList folderOf(const QString& path) {
    return QFileInfo(path).dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                           QDir::System);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Iteration iteration;
    static test::TestPlatform* platform = new test::TestPlatform;
    const QString path = fuzz::scratchPath(QStringLiteral("Game.tbx"));
    const QString journalPath = path + QStringLiteral("-journal");
    fuzz::removeGameFile(path);

    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const bool withJournal = !input.isEmpty() && (input[0] & 1);
    QByteArray file = input.mid(1);
    QByteArray journal;
    if (withJournal) {
        const QByteArray rest = input.mid(3);
        const int length =
            input.size() >= 3 ? (static_cast<quint8>(input[1]) | static_cast<quint8>(input[2]) << 8)
                              : 0;
        file = rest.left(length);
        journal = rest.mid(length);
        fuzz::writeFile(journalPath, journal);
    }
    fuzz::writeFile(path, file);
    const QStringList folder = folderOf(path);

    // Most inputs are refused, so one window, kept from input to input, tries them
    // all, as a running program opens one game after another.
    test::TestPlatform& tp = *platform;
    static FrmTombolix* probe = [&] {
        auto* f = new FrmTombolix(tp.platform());
        f->onLoad();
        return f;
    }();
    bool opened = false;
    try {
        probe->gameFile.openDatabase(path);
        opened = true;
    } catch (const AppError&) {
    }
    probe->gameFile.closeDatabase();
    if (!opened) {
        if (fuzz::readFile(path) != file)
            fuzz::finding(QStringLiteral("a refused file was written to"));
        if (withJournal && fuzz::readFile(journalPath) != journal)
            fuzz::finding(QStringLiteral("the journal beside a refused file was written to"));
        if (folderOf(path) != folder)
            fuzz::finding(QStringLiteral("the folder of a refused file changed: ") +
                          folderOf(path).join(QLatin1Char(' ')));
        return 0;
    }

    // A file that opens goes the whole way, in a window started with it named on the
    // command line, as the program starts with a game.
    const QByteArray proved = fuzz::readFile(path);
    tp.dialogs.messages.clear();
    tp.settings.values.clear();
    tp.commandLine = path;
    FrmTombolix f(tp.platform());
    f.onLoad();
    if (f.ended)
        fuzz::finding(QStringLiteral("the program ended while opening the file"));
    if (f.document.path.isEmpty()) {
        // The first open may have undone an unfinished save; nothing else is written.
        if (fuzz::readFile(path) != proved)
            fuzz::finding(QStringLiteral("a file refused by the loader was written to"));
        return 0;
    }
    const QStringList faults = test::boardFaults(f);
    if (!faults.isEmpty())
        fuzz::finding(QStringLiteral("the loaded board is unsound: ") +
                      faults.join(QStringLiteral("; ")));
    f.workspace.markChanged();
    try {
        f.gameFile.saveGame();
    } catch (const AppError& e) {
        fuzz::finding(QStringLiteral("a game that loaded cannot be saved: %1 %2")
                          .arg(e.number)
                          .arg(e.description));
    }
    return 0;
}
