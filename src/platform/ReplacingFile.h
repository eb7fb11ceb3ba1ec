#pragma once

#include <QString>
#include <memory>

class QFile;
class QTemporaryFile;

namespace tbx {

// A file that replaces `target` only once it is complete. The new content is
// written to a hidden temporary file in the target's folder and renamed onto the
// target's name in one step, so whatever entry stood there — a file, a symbolic
// link or a hard link to another file — is replaced and never written through,
// and a failed or abandoned write leaves the old file as it was.
class ReplacingFile {
public:
    explicit ReplacingFile(const QString& target);
    ~ReplacingFile(); // removes the temporary file unless committed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Makes the temporary file; false when the folder takes no new file.
    bool open();
    // The temporary file, for writers that take a path; valid after open().
    QString temporaryPath() const { return m_temporaryPath; }
    // The temporary file, open for writing, for writers that take a device.
    QFile& device();
    // Moves the finished temporary file onto the target. False when it cannot be
    // moved (the target is a folder, the disk is full); the target is then unchanged.
    bool commit();
    // Forgets the temporary file without touching the target.
    void discard();

    // Writes a whole file this way.
    static bool write(const QString& target, const QByteArray& bytes);

private:
    QString m_target;
    QString m_temporaryPath;
    std::unique_ptr<QTemporaryFile> m_file;
    bool m_committed = false;
};

} // namespace tbx
