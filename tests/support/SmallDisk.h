#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace tbx::test {

// A small file system of its own, mounted at a fresh folder for as long as this
// object lives, to fill up: a disk that runs full under a program. It is a memory
// file system in a mount namespace private to the calling thread, so the machine's
// file systems are untouched; programs that thread starts see it too. Mounting
// needs the right to (root, as the tests run here and in CI); without it,
// mounted() is false and reason() says why, for the test to skip with.
class SmallDisk {
public:
    // Mounted at a temporary folder, or at `at` (made when missing) when given.
    explicit SmallDisk(int kibibytes, const QString& at = QString())
        : m_path(at.isEmpty() ? m_folder.path() : at) {
        if (at.isEmpty() ? !m_folder.isValid() : !QDir().mkpath(at)) {
            m_reason = QStringLiteral("no folder to mount at");
            return;
        }
        if (!privateMounts()) {
            m_reason = QStringLiteral("no private mount namespace: ") +
                       QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0755";
        if (::mount("tombolix-test", QFile::encodeName(path()).constData(), "tmpfs", 0,
                    options.constData()) != 0) {
            m_reason = QStringLiteral("cannot mount a small file system: ") +
                       QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk() {
        if (m_mounted)
            ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString reason() const { return m_reason; }
    QString path() const { return m_path; }
    QString filePath(const QString& name) const { return m_path + QLatin1Char('/') + name; }
    // Every name on the disk but the filler, hidden ones included.
    QStringList names() const {
        QStringList all = QDir(m_path).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        all.removeAll(QStringLiteral(".filler"));
        return all;
    }
    // Makes the disk read-only, as a write-protected or read-only mounted one is.
    bool makeReadOnly() {
        return m_mounted && ::mount(nullptr, QFile::encodeName(m_path).constData(), nullptr,
                                    MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    // Fills the disk to the last byte with a file of its own; false when it could not.
    bool fill() {
        QFile filler(filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        // The last block may have found room for part of itself only.
        while (filler.write(block.left(512)) > 0) {
        }
        struct statvfs status {};
        return ::statvfs(QFile::encodeName(path()).constData(), &status) == 0 &&
               status.f_bavail == 0;
    }

private:
    // Mounts made from now on are this thread's alone and leave the rest of the
    // machine as it is.
    static bool privateMounts() {
        static thread_local const bool made =
            ::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return made;
    }

    QTemporaryDir m_folder;
    QString m_path;
    QString m_reason;
    bool m_mounted = false;
};

} // namespace tbx::test
