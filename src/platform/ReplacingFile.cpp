#include "ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tbx {

namespace {

// The mode a new file gets: what the user's file-creation mask allows. The mask is
// read, not set and restored, since another thread may be creating a file meanwhile.
mode_t newFileMode() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return 0666 & ~static_cast<mode_t>(mask);
            }
        }
    }
    return 0644;
}

} // namespace

ReplacingFile::ReplacingFile(const QString& target)
    : m_target(QDir::cleanPath(QDir::current().absoluteFilePath(target))) {}

ReplacingFile::~ReplacingFile() {
    discard();
}

bool ReplacingFile::fail(int errorCode) {
    if (!m_failure)
        m_failure = AppError::fromSystem(errorCode);
    return false;
}

bool ReplacingFile::open() {
    const QFileInfo target(m_target);
    QByteArray name = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") +
                                        target.fileName() + QStringLiteral(".XXXXXX"));
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_fd < 0)
        return fail(errno);
    m_temporaryPath = QFile::decodeName(name);
    // The replacement keeps the mode of the file it replaces; a new one (or one that
    // replaces a link) gets the mode any new file would.
    struct stat old {};
    const QByteArray targetName = QFile::encodeName(m_target);
    const mode_t mode = ::lstat(targetName.constData(), &old) == 0 && S_ISREG(old.st_mode)
                            ? (old.st_mode & 0777)
                            : newFileMode();
    ::fchmod(m_fd, mode);
    // Unbuffered, so that a write that fails says so at once, with its cause.
    m_file = std::make_unique<QFile>();
    if (!m_file->open(m_fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                      QFileDevice::DontCloseHandle)) {
        const int cause = errno;
        discard();
        return fail(cause);
    }
    return true;
}

QFile& ReplacingFile::device() {
    return *m_file;
}

bool ReplacingFile::commit() {
    if (!m_file)
        return fail(0);
    if (m_file->error() != QFileDevice::NoError) {
        // A write through the device failed earlier; the device keeps only its kind.
        return fail(m_file->error() == QFileDevice::ResourceError ? ENOSPC : EIO);
    }
    m_file->close();
    m_file.reset();
    // The data is on the disk before the name points at it, and a disk that fills
    // up only now says so here rather than after the rename.
    const int fd = m_fd;
    m_fd = -1;
    if (::fsync(fd) != 0) {
        const int cause = errno;
        ::close(fd);
        return fail(cause);
    }
    if (::close(fd) != 0)
        return fail(errno);
    if (std::rename(QFile::encodeName(m_temporaryPath).constData(),
                    QFile::encodeName(m_target).constData()) != 0)
        return fail(errno);
    m_committed = true;
    return true;
}

void ReplacingFile::discard() {
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_committed && !m_temporaryPath.isEmpty())
        QFile::remove(m_temporaryPath);
    m_temporaryPath.clear();
}

Written ReplacingFile::write(const QString& target, const QByteArray& bytes) {
    ReplacingFile file(target);
    if (file.open()) {
        if (file.device().write(bytes) != bytes.size())
            file.fail(file.device().error() == QFileDevice::ResourceError ? ENOSPC : errno);
        else
            file.commit();
    }
    return Written{file.failure()};
}

} // namespace tbx
