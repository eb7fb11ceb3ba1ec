#include "ReplacingFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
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

bool ReplacingFile::open() {
    const QFileInfo target(m_target);
    m_file = std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.") +
                                              target.fileName() + QStringLiteral(".XXXXXX"));
    m_file->setAutoRemove(false);
    if (!m_file->open()) {
        m_file.reset();
        return false;
    }
    m_temporaryPath = m_file->fileName();
    // The replacement keeps the mode of the file it replaces; a new one (or one that
    // replaces a link) gets the mode any new file would.
    struct stat old {};
    const QByteArray name = QFile::encodeName(m_target);
    const mode_t mode = ::lstat(name.constData(), &old) == 0 && S_ISREG(old.st_mode)
                            ? (old.st_mode & 0777)
                            : newFileMode();
    ::fchmod(m_file->handle(), mode);
    return true;
}

QFile& ReplacingFile::device() {
    return *m_file;
}

bool ReplacingFile::commit() {
    if (!m_file)
        return false;
    const bool written = m_file->flush() && ::fsync(m_file->handle()) == 0 &&
                         m_file->error() == QFileDevice::NoError;
    m_file->close();
    if (!written)
        return false;
    if (std::rename(QFile::encodeName(m_temporaryPath).constData(),
                    QFile::encodeName(m_target).constData()) != 0)
        return false;
    m_committed = true;
    m_file.reset();
    return true;
}

void ReplacingFile::discard() {
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
    if (!m_committed && !m_temporaryPath.isEmpty())
        QFile::remove(m_temporaryPath);
    m_temporaryPath.clear();
}

bool ReplacingFile::write(const QString& target, const QByteArray& bytes) {
    ReplacingFile file(target);
    return file.open() && file.device().write(bytes) == bytes.size() && file.commit();
}

} // namespace tbx
