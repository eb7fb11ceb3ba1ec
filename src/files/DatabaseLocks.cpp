// The engine's locks on a game file, made to last as long as the engine's own handle.
//
// The engine locks a file with record locks, which the system ties to the process:
// closing any descriptor of the file in this process ends every one of them. A file
// dialog that lists the game's folder opens and closes the game file to learn its
// kind, and from then on another program using the engine (the stock sqlcipher tool)
// could read and write the game the window holds, and the window's next save would
// overwrite what it wrote. The engine lets a program replace the system calls it
// makes; its record-lock requests are turned here into the same requests on the
// open file description (F_OFD_*), whose locks belong to the engine's own handle and
// end only when that handle is closed. They still conflict with every other
// program's locks of either kind, so the engine's protocol between programs is
// unchanged.
//
// Within one process the engine shares one lock state between its connections to a
// file and takes each system lock through whichever connection comes first. Locks of
// two open file descriptions conflict even within one process, so two connections to
// one file at the same time would refuse each other, or a lock left on a closed
// connection's handle would outlive it. The database layer never has two: opening
// holds the file (platform/FileHold) before anything else, proves it through a
// read-only connection that is closed before the connection that stays, and a second
// open of a held file is refused before it reaches the engine.

#include "DatabaseEngine.h"

#include <cstdarg>
#include <fcntl.h>

namespace tbx::engine {

namespace {

// The engine's fcntl: the same call, with record locks taken on the open file
// description. The engine passes a pointer or nothing as the third argument.
int lockOnOwnHandle(int fd, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    int own = command;
    switch (command) {
    case F_SETLK:
        own = F_OFD_SETLK;
        break;
    case F_SETLKW:
        own = F_OFD_SETLKW;
        break;
    case F_GETLK:
        own = F_OFD_GETLK;
        break;
    default:
        return ::fcntl(fd, command, argument);
    }
    // The engine leaves the owner field unset; these requests refuse anything but 0.
    static_cast<struct flock*>(argument)->l_pid = 0;
    return ::fcntl(fd, own, argument);
}

} // namespace

void keepLocksOnOwnHandle() {
    // Once, before the first connection: the table of system calls is the engine's,
    // shared by every connection in the process.
    static const bool kept = [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        return vfs && vfs->iVersion >= 3 && vfs->xSetSystemCall &&
               vfs->xSetSystemCall(vfs, "fcntl",
                                   reinterpret_cast<sqlite3_syscall_ptr>(&lockOnOwnHandle)) ==
                   SQLITE_OK;
    }();
    Q_UNUSED(kept);
}

} // namespace tbx::engine
