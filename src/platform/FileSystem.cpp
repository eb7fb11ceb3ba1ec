/*
 * Answers questions about paths and storage and does the file work, with direct system calls where
 * the cause of a failure must be kept. Storage questions first climb to something that exists, so
 * they also work for a file not yet made. Failures are told in different ways: by false or an
 * empty optional, by a Written with its cause, by an AppError thrown from readTextLines, and by
 * makeWritableFolder as a text, where nothing means success. The class has no fields, but relative
 * paths depend on the process's working folder, which setCurrentDir changes.
 */
#include "FileSystem.h"

#include "AppError.h"
#include "ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tbx {

namespace {

// The nearest existing folder at or above `path`, so a file that is about to be
// created still has a file system to ask about.
QString nearestExisting(const QString& path) {
    QFileInfo info(QDir::cleanPath(QDir(QDir::currentPath()).absoluteFilePath(path)));
    QString current = info.absoluteFilePath();
    // With only /home/a present, /home/a/new/x.txt climbs to /home/a; a path that exists is
    // returned as it is, even a file. The root is its own parent, which ends the climb when
    // nothing was found.
    while (!current.isEmpty() && !QFileInfo::exists(current)) {
        const QString parent = QFileInfo(current).absolutePath();
        if (parent == current)
            return {};
        current = parent;
    }
    return current;
}

bool isRemoteType(const QByteArray& type) {
    static const char* const remote[] = {"nfs",   "nfs4",       "cifs",  "smb3",        "smbfs",
                                         "ncpfs", "afs",        "9p",    "ceph",        "glusterfs",
                                         "davfs", "fuse.sshfs", "sshfs", "fuse.davfs2", "lustre"};
    for (const char* r : remote) {
        if (type == r)
            return true;
    }
    return false;
}

// /sys/class/block/<dev>/removable, or that of the parent disk for a partition.
bool isRemovableDevice(const QByteArray& device) {
    if (!device.startsWith("/dev/"))
        return false;
    const QString name =
        QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath().section(QLatin1Char('/'), -1);
    if (name.isEmpty())
        return false;
    const QString sysPath =
        QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (sysPath.isEmpty())
        return false;
    // The sysfs link of a partition such as sdb1 resolves to a folder inside that of its disk sdb.
    // The partition has no removable file of its own, so the second turn asks the disk; a whole
    // disk answers in the first.
    for (const QString& dir : {sysPath, QFileInfo(sysPath).absolutePath()}) {
        QFile f(dir + QStringLiteral("/removable"));
        if (f.open(QIODevice::ReadOnly))
            return f.readAll().trimmed() == "1";
    }
    return false;
}

} // namespace

DriveType LocalFileSystem::driveType(const QString& path) const {
    const QString existing = nearestExisting(path);
    if (existing.isEmpty())
        return DriveType::NoRootDir;
    const QStorageInfo storage(existing);
    if (!storage.isValid())
        return DriveType::NoRootDir;
    const QByteArray type = storage.fileSystemType().toLower();
    // The order decides: a disc in a removable drive is CdRom, since the file system type is asked
    // before the device. What no test claims, a memory file system included, counts as Fixed.
    if (type == "iso9660" || type == "udf")
        return DriveType::CdRom;
    if (isRemoteType(type))
        return DriveType::Remote;
    if (isRemovableDevice(storage.device()))
        return DriveType::Removable;
    return DriveType::Fixed;
}

bool LocalFileSystem::isFileSystemRoot(const QString& path) const {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    const QStorageInfo storage(canonical);
    // The path was made canonical first, so a link to a mount point counts as one; "/" counts even
    // when the storage query is not valid.
    return canonical == QStringLiteral("/") ||
           (storage.isValid() && QDir::cleanPath(storage.rootPath()) == canonical);
}

bool LocalFileSystem::volumeReady(const QString& path) const {
    const QString existing = nearestExisting(path);
    if (existing.isEmpty())
        return false;
    const QStorageInfo storage(existing);
    return storage.isValid() && storage.isReady();
}

bool LocalFileSystem::sameVolume(const QString& a, const QString& b) const {
    const QString ea = nearestExisting(a);
    const QString eb = nearestExisting(b);
    if (ea.isEmpty() || eb.isEmpty())
        return false;
    return QStorageInfo(ea).rootPath() == QStorageInfo(eb).rootPath();
}

bool LocalFileSystem::exists(const QString& path) const {
    // A link whose target is gone counts as missing here, yet copyFile refuses its name as taken.
    return QFileInfo::exists(path);
}

bool LocalFileSystem::isDir(const QString& path) const {
    return QFileInfo(path).isDir();
}

std::optional<std::int64_t> LocalFileSystem::fileSize(const QString& path) const {
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return std::nullopt;
    return info.size();
}

bool LocalFileSystem::isReadOnly(const QString& path) const {
    // Only the owner's write bit is looked at, not whether this user could write; a missing file
    // is not read-only.
    return QFileInfo::exists(path) && !(QFile::permissions(path) & QFileDevice::WriteOwner);
}

bool LocalFileSystem::canWriteIn(const QString& folder) const {
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

bool LocalFileSystem::clearAttributes(const QString& path) {
    if (!QFileInfo::exists(path))
        return false;
    return QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner |
                                           QFileDevice::ReadOwner);
}

Written LocalFileSystem::copyFile(const QString& from, const QString& to) {
    // By hand rather than with QFile::copy, which keeps no cause of a failure.
    const auto failed = [](int cause) { return Written{AppError::fromSystem(cause)}; };
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return failed(errno);
    struct stat status {};
    if (::fstat(in, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int cause = errno;
        ::close(in);
        return failed(S_ISDIR(status.st_mode) ? EISDIR : cause);
    }
    const QByteArray target = QFile::encodeName(to);
    // O_EXCL makes an existing target an error instead of overwriting it. The unlink after a
    // failed copy relies on this: the file it removes is one this call made. Of the mode, the nine
    // permission bits are passed on, less the umask.
    const int out =
        ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 0777);
    if (out < 0) {
        const int cause = errno;
        ::close(in);
        return failed(cause);
    }
    int cause = 0;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            cause = got < 0 ? errno : 0;
            break;
        }
        // write may take less than asked: after 40000 of 65536 bytes the next turn writes the
        // other 25536. An interrupted write changes neither done nor cause, so it is tried again.
        for (ssize_t done = 0; done < got && cause == 0;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno != EINTR)
                cause = errno;
            else if (put > 0)
                done += put;
        }
        if (cause != 0)
            break;
    }
    ::close(in);
    // A full disk or a network error may show only at fsync or close, so both are checked before
    // the copy counts as done; the first cause found is the one reported.
    if (cause == 0 && ::fsync(out) != 0)
        cause = errno;
    if (::close(out) != 0 && cause == 0)
        cause = errno;
    if (cause != 0) {
        ::unlink(target.constData());
        return failed(cause);
    }
    return {};
}

bool LocalFileSystem::removeFile(const QString& path) {
    return QFile::remove(path);
}

Written LocalFileSystem::replaceFile(const QString& from, const QString& to) {
    // rename works within one mounted file system only; across two it fails, and the error is
    // number 75 with the system's words.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return Written{AppError::fromSystem(errno)};
    return {};
}

std::optional<QByteArray> LocalFileSystem::readFile(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

std::optional<QByteArray> LocalFileSystem::readFileStart(const QString& path, qint64 limit) const {
    // Opened without waiting, so that a pipe with no writer is refused rather than
    // waited for; the kind of file is asked of what was opened.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    QFile file;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // With a limit of 100, a file of 500 bytes gives 101, and one of exactly 100 gives 100.
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

Written LocalFileSystem::writeFile(const QString& path, const QByteArray& bytes) {
    return ReplacingFile::write(path, bytes);
}

bool LocalFileSystem::makeDir(const QString& path) {
    return QDir().mkpath(path);
}

std::optional<QString> LocalFileSystem::makeWritableFolder(const QString& path) {
    // Made one level at a time with the system's own calls, so that the reason a level
    // cannot be made is the system's, not a plain "failed".
    const QByteArray native =
        QFile::encodeName(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    struct stat status {};
    // The search starts at 1 to pass the root's slash: /a/b/c is tried as /a, /a/b and, when no
    // slash is left, as a whole. Levels made before a failure stay.
    for (qsizetype slash = native.indexOf('/', 1);; slash = native.indexOf('/', slash + 1)) {
        const QByteArray level = slash < 0 ? native : native.left(slash);
        if (::stat(level.constData(), &status) != 0) {
            // EEXIST means that something else made the level after the stat, which does just as
            // well; the checks after the loop find out whether the last one is a folder.
            if (errno != ENOENT || (::mkdir(level.constData(), 0777) != 0 && errno != EEXIST))
                return qt_error_string(errno);
        }
        if (slash < 0)
            break;
    }
    // Asked again, since status is not filled in for a level that mkdir has just made.
    if (::stat(native.constData(), &status) != 0)
        return qt_error_string(errno);
    if (!S_ISDIR(status.st_mode))
        return qt_error_string(ENOTDIR);
    if (::access(native.constData(), W_OK | X_OK) != 0)
        return qt_error_string(errno);
    return std::nullopt;
}

QStringList LocalFileSystem::list(const QString& dir, const QString& pattern) const {
    // System adds links with a missing target, pipes and the like. The pattern ignores case, so
    // *.tbx also finds A.TBX.
    return QDir(dir).entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

std::optional<QString> LocalFileSystem::canonicalPath(const QString& path) const {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    return canonical;
}

bool LocalFileSystem::setCurrentDir(const QString& path) {
    return QDir::setCurrent(path);
}

QStringList LocalFileSystem::readTextLines(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const bool missing = !file.exists();
        throw AppError(missing ? err::FileNotFound : err::PathFileAccess,
                       missing ? QStringLiteral("File not found")
                               : QStringLiteral("Path/File access error"));
    }
    QStringList lines;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Takes off LF and CR LF alike. A line end at the end of the file adds no empty line: two
        // ended lines give two entries, and an empty file gives none.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        lines << QString::fromUtf8(line);
    }
    // The loop can also end on a read error, and without this test a cut-off text would pass for a
    // whole one.
    if (file.error() != QFileDevice::NoError)
        throw AppError(err::PathFileAccess, QStringLiteral("Path/File access error"));
    return lines;
}

} // namespace tbx
