#pragma once

#include <QString>

namespace tbx {

// A hold on a file for as long as this object lives: a lock on one byte of the file
// (a write lock, or a read lock that other readers share), taken on a descriptor of
// its own. The lock belongs to that open
// file description (not to the process), so closing any other descriptor of the same
// file in this process — a file dialog listing its folder, a copy, a read — leaves it
// in place, and a second hold on the same file is refused whether it is tried in
// another process or in this one. The descriptor is not inherited by programs this
// one starts, and the kernel lets go when the process ends, however it ends.
class FileHold {
public:
    enum class State {
        Held,
        HeldElsewhere, // another hold on the same file has the byte
        NotAFile,      // missing, not a plain file, or cannot be opened as asked
        Failed,        // the file system keeps no locks
    };

    // Write: this process alone has the file. Read: only readers share it, so that a
    // file the user may read but not write can be read with no writer meanwhile.
    enum class Kind { Write, Read };

    // Tries to hold `path` (following a symbolic link to its file) at byte `offset`,
    // without waiting.
    FileHold(const QString& path, qint64 offset, Kind kind = Kind::Write);
    ~FileHold();
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

    State state() const { return m_state; }
    bool held() const { return m_state == State::Held; }
    // Whether `path` still names the file held, and not another put in its place.
    bool holds(const QString& path) const;

private:
    int m_fd = -1;
    State m_state = State::NotAFile;
};

} // namespace tbx
