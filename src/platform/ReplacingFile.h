#pragma once

#include "AppError.h"

#include <QString>
#include <memory>
#include <optional>

class QFile;

namespace tbx {

// A file that replaces `target` only once it is complete. The new content is
// written to a hidden temporary file in the target's folder and renamed onto the
// target's name in one step, so whatever entry stood there — a file, a symbolic
// link or a hard link to another file — is replaced and never written through,
// and a failed or abandoned write leaves the old file as it was. A failure keeps
// its cause (a full disk, a folder that takes no new file, a folder in the target's
// place) for the message.
class ReplacingFile {
public:
    explicit ReplacingFile(const QString& target);
    ~ReplacingFile(); // removes the temporary file unless committed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Makes the temporary file; false when the folder takes no new file.
    bool open();
    // The temporary file, for writers that take a path; valid after open(). Such a
    // writer reports its own failures.
    QString temporaryPath() const { return m_temporaryPath; }
    // The temporary file, open for writing (unbuffered), for writers that take a
    // device; a write that fails there fails the commit.
    QFile& device();
    // Moves the finished temporary file onto the target. False when it cannot be
    // moved (the target is a folder, the disk is full); the target is then unchanged.
    bool commit();
    // Forgets the temporary file without touching the target.
    void discard();
    // Why open, a write through device() or commit failed; nothing before a failure.
    std::optional<AppError> failure() const { return m_failure; }

    // Writes a whole file this way.
    static Written write(const QString& target, const QByteArray& bytes);

private:
    bool fail(int errorCode);

    QString m_target;
    QString m_temporaryPath;
    std::unique_ptr<QFile> m_file;
    int m_fd = -1;
    bool m_committed = false;
    std::optional<AppError> m_failure;
};

} // namespace tbx
