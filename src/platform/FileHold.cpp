#include "FileHold.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tbx {

FileHold::FileHold(const QString& path, qint64 offset, Kind kind) {
    // Opened without waiting, so that a pipe is refused rather than waited for; the
    // kind of file is asked of what was opened.
    m_fd = ::open(QFile::encodeName(path).constData(),
                  (kind == Kind::Read ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (m_fd < 0 || ::fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        m_state = State::NotAFile;
        return;
    }
    struct flock lock {};
    lock.l_type = kind == Kind::Read ? F_RDLCK : F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = offset;
    lock.l_len = 1;
    lock.l_pid = 0; // as open file description locks require
    if (::fcntl(m_fd, F_OFD_SETLK, &lock) == 0)
        m_state = State::Held;
    else
        m_state = errno == EAGAIN || errno == EACCES ? State::HeldElsewhere : State::Failed;
}

FileHold::~FileHold() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileHold::holds(const QString& path) const {
    struct stat mine {};
    struct stat named {};
    return held() && ::fstat(m_fd, &mine) == 0 &&
           ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

} // namespace tbx
