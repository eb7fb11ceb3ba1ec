#pragma once

#include "AppError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace tbx {

// What kind of storage a path lives on.
enum class DriveType { Unknown, NoRootDir, Removable, Fixed, Remote, CdRom };

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual DriveType driveType(const QString& path) const = 0;
    // True when the path is the root of its file system (a mount point).
    virtual bool isFileSystemRoot(const QString& path) const = 0;
    // The file system holding the path is mounted and ready.
    virtual bool volumeReady(const QString& path) const = 0;
    // True when both paths lie on the same mounted file system.
    virtual bool sameVolume(const QString& a, const QString& b) const = 0;

    // Existence counts hidden files too.
    virtual bool exists(const QString& path) const = 0;
    virtual bool isDir(const QString& path) const = 0;
    virtual std::optional<std::int64_t> fileSize(const QString& path) const = 0;
    virtual bool isReadOnly(const QString& path) const = 0;
    // True when new files can be made in the folder (a save needs room for its
    // journal beside the game file).
    virtual bool canWriteIn(const QString& folder) const = 0;
    // Clears read-only (and the like): the file becomes writable for its owner.
    virtual bool clearAttributes(const QString& path) = 0;
    // Copies a file to a new name (none may be there), with its mode; a copy that
    // fails is removed and says why.
    virtual Written copyFile(const QString& from, const QString& to) = 0;
    virtual bool removeFile(const QString& path) = 0;
    // Moves a file onto `to` in one step, replacing a file there; a failure says why.
    virtual Written replaceFile(const QString& from, const QString& to) = 0;
    // A whole file's bytes; nothing when it cannot be read.
    virtual std::optional<QByteArray> readFile(const QString& path) const = 0;
    // The first bytes of a regular file, at most `limit` + 1 of them, so that a caller
    // can tell a file longer than `limit`; nothing for a file that cannot be read or is
    // no regular file (a folder, a pipe, a device never ends or never answers).
    virtual std::optional<QByteArray> readFileStart(const QString& path, qint64 limit) const = 0;
    // Writes a whole file, replacing it only once the new bytes are all written; a
    // link at the path is replaced, never written through. A failure says why.
    virtual Written writeFile(const QString& path, const QByteArray& bytes) = 0;
    virtual bool makeDir(const QString& path) = 0;
    // Makes the folder and any folder above it that is missing. Nothing when the folder
    // is then there and new files can be made in it; else the system's reason, in its
    // words ("Permission denied", "Read-only file system", "Not a directory").
    virtual std::optional<QString> makeWritableFolder(const QString& path) = 0;
    // Names in a folder matching a wildcard pattern ("*.tbx"), hidden ones included.
    virtual QStringList list(const QString& dir, const QString& pattern) const = 0;
    // The absolute, canonical form when every component exists.
    virtual std::optional<QString> canonicalPath(const QString& path) const = 0;
    virtual bool setCurrentDir(const QString& path) = 0;
    // The lines of a text file without their line ends; raises AppError when it
    // cannot be read.
    virtual QStringList readTextLines(const QString& path) const = 0;
};

class LocalFileSystem : public FileSystem {
public:
    DriveType driveType(const QString& path) const override;
    bool isFileSystemRoot(const QString& path) const override;
    bool volumeReady(const QString& path) const override;
    bool sameVolume(const QString& a, const QString& b) const override;
    bool exists(const QString& path) const override;
    bool isDir(const QString& path) const override;
    std::optional<std::int64_t> fileSize(const QString& path) const override;
    bool isReadOnly(const QString& path) const override;
    bool canWriteIn(const QString& folder) const override;
    bool clearAttributes(const QString& path) override;
    Written copyFile(const QString& from, const QString& to) override;
    bool removeFile(const QString& path) override;
    Written replaceFile(const QString& from, const QString& to) override;
    std::optional<QByteArray> readFile(const QString& path) const override;
    std::optional<QByteArray> readFileStart(const QString& path, qint64 limit) const override;
    Written writeFile(const QString& path, const QByteArray& bytes) override;
    bool makeDir(const QString& path) override;
    std::optional<QString> makeWritableFolder(const QString& path) override;
    QStringList list(const QString& dir, const QString& pattern) const override;
    std::optional<QString> canonicalPath(const QString& path) const override;
    bool setCurrentDir(const QString& path) override;
    QStringList readTextLines(const QString& path) const override;
};

} // namespace tbx
