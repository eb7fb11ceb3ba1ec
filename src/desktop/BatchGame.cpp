#include "BatchGame.h"

#include "files/GameStore.h"
#include "game/GameFiles.h"
#include "platform/AppError.h"

#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// Why a game that is there cannot be read, in the system's words; nothing when it can.
std::optional<QString> unreadable(const QFileInfo& game) {
    // Opened without waiting, so that a pipe is refused rather than waited for.
    const int fd = ::open(QFile::encodeName(game.absoluteFilePath()).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return qt_error_string(errno);
    struct stat status {};
    const int statError = ::fstat(fd, &status) == 0 ? 0 : errno;
    ::close(fd);
    if (statError != 0)
        return qt_error_string(statError);
    if (S_ISDIR(status.st_mode))
        return qt_error_string(EISDIR);
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("Not a plain file");
    return std::nullopt;
}

} // namespace

std::optional<int> refuseGameFile(const QFileInfo& game) {
    // A name that leads nowhere is a mistake on the command line; a file that is there
    // but cannot be read fails as any other read does.
    struct stat status {};
    if (::stat(QFile::encodeName(game.absoluteFilePath()).constData(), &status) != 0 &&
        (errno == ENOENT || errno == ENOTDIR)) {
        complain(game.filePath() + QStringLiteral(": no such game file"));
        return ExitUsage;
    }
    if (game.suffix().compare(QStringLiteral("tbx"), Qt::CaseInsensitive) != 0) {
        complain(game.filePath() + QStringLiteral(": a game file ends in .tbx"));
        return ExitUsage;
    }
    if (const std::optional<QString> reason = unreadable(game)) {
        complain(game.filePath() + QStringLiteral(": cannot be read (") +
                 QString::number(err::PathFileAccess) + QLatin1Char(' ') + *reason +
                 QLatin1Char(')'));
        return ExitFailed;
    }
    return std::nullopt;
}

std::optional<QString> unwritable(const QFileInfo& game) {
    // Read-only as the window's Save sees it: no write permission for the owner,
    // which holds even for a user who may write anyway.
    if (!(game.permissions() & QFileDevice::WriteOwner))
        return QStringLiteral("The game file is read-only");
    if (::access(QFile::encodeName(game.absoluteFilePath()).constData(), W_OK) != 0)
        return qt_error_string(errno);
    return std::nullopt;
}

namespace {

// A copy the upgrade may write, whatever the permissions of the file it was made from.
bool copyOwn(const QString& from, const QString& to) {
    return QFile::copy(from, to) &&
           QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

std::optional<Game> readGameUnchanged(const QString& path, const QString& password) {
    // Read through a read-only connection, so a game the user may read but not write
    // will do; the hold keeps every Tombolix from saving into it meanwhile. A file of
    // this version is read as it is (its key derived once).
    std::optional<Game> read;
    QTemporaryDir copyFolder;
    QString copy;
    bool proved = false;
    try {
        Database::read(path, password, [&](Database& db) {
            GameStore::proveGameFile(db);
            proved = true;
            if (GameStore::isUpToDate(db)) {
                read = GameStore::readGame(db, GameStore::checkLayout(db));
                return;
            }
            // An older file is upgraded on a copy, so the reader never touches the
            // file. The copy, with any journal of an unfinished transaction, is made
            // while the file is held, so no other program is saving into it meanwhile.
            copy = copyFolder.filePath(QFileInfo(path).fileName());
            const QString journal = QStringLiteral("-journal");
            const bool copied =
                copyFolder.isValid() && copyOwn(path, copy) &&
                (!QFileInfo::exists(path + journal) || copyOwn(path + journal, copy + journal));
            if (!copied)
                copy.clear();
        });
    } catch (const AppError& e) {
        if (proved) {
            complain(path + QStringLiteral(": the game could not be loaded"));
            return std::nullopt;
        }
        complain(path + QStringLiteral(": cannot be read (") + QString::number(e.number) +
                 QStringLiteral(" ") + e.description + QStringLiteral(")"));
        return std::nullopt;
    }
    if (!read) {
        if (copy.isEmpty()) {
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
    // Named and titled as the window names and titles a game it opens.
    read->name = gamefiles::gameNameOf(path);
    read->title = read->name.toUpper();
    return read;
}

} // namespace tbx::desktop
