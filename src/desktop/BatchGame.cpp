#include "BatchGame.h"

#include "files/GameStore.h"
#include "game/GameFiles.h"
#include "platform/AppError.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/stat.h>

namespace tbx::desktop {

void complain(const QString& text) {
    std::fputs(("tombolix: " + text + "\n").toLocal8Bit().constData(), stderr);
}

bool isTheSameFile(const QFileInfo& output, const QFileInfo& game) {
    // The output is written by renaming onto its name, which never writes through a
    // link, but a run that names the game as its output is a mistake the user should
    // hear about.
    const QString folder = QDir(output.absolutePath()).canonicalPath();
    const QString resolved = folder.isEmpty() ? output.absoluteFilePath()
                                              : folder + QLatin1Char('/') + output.fileName();
    // The same device and inode also covers a resolved path equal to the game's.
    struct stat a {};
    struct stat b {};
    return ::stat(QFile::encodeName(resolved).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(game.absoluteFilePath()).constData(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<int> refuseGameFile(const QFileInfo& game) {
    if (!game.isFile() || !game.isReadable()) {
        complain(game.filePath() + QStringLiteral(": no such game file"));
        return ExitUsage;
    }
    if (game.suffix().compare(QStringLiteral("tbx"), Qt::CaseInsensitive) != 0) {
        complain(game.filePath() + QStringLiteral(": a game file ends in .tbx"));
        return ExitUsage;
    }
    return std::nullopt;
}

std::optional<Game> readGameUnchanged(const QString& path, const QString& password) {
    // Opening proves the file and finds it held by another program. A file of this
    // version is read as it is, which writes nothing (and derives its key once).
    std::unique_ptr<Database> db;
    std::optional<Game> read;
    try {
        db = Database::open(path, password, &GameStore::proveGameFile);
        if (GameStore::isUpToDate(*db))
            read = GameStore::readGame(*db, GameStore::checkLayout(*db));
    } catch (const AppError& e) {
        if (db) {
            complain(path + QStringLiteral(": the game could not be loaded"));
            return std::nullopt;
        }
        complain(path + QStringLiteral(": cannot be read (") + QString::number(e.number) +
                 QStringLiteral(" ") + e.description + QStringLiteral(")"));
        return std::nullopt;
    }
    if (!read) {
        // An older file is upgraded on a copy, so the reader never touches the file. The
        // copy is made while the file is still held, so no other program is saving
        // into it meanwhile.
        QTemporaryDir copyFolder;
        const QString copy = copyFolder.filePath(QFileInfo(path).fileName());
        const bool copied = copyFolder.isValid() && QFile::copy(path, copy);
        db.reset();
        if (!copied) {
            complain(QStringLiteral("no room for a working copy of ") + path);
            return std::nullopt;
        }
        try {
            read =
                GameStore::loadGameFile(*Database::open(copy, password, &GameStore::proveGameFile));
        } catch (const AppError&) {
            complain(path + QStringLiteral(": the game could not be loaded"));
            return std::nullopt;
        }
    }
    db.reset();
    // Named and titled as the window names and titles a game it opens.
    read->name = gamefiles::gameNameOf(path);
    read->title = read->name.toUpper();
    return read;
}

} // namespace tbx::desktop
