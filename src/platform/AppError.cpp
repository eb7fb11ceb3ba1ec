/*
 * Turns an errno value into one of the program's numbers, adding the system's own wording only for
 * causes that have no case here.
 */
#include "AppError.h"

#include <cerrno>
#include <cstring>

namespace tbx {

// The code must be taken from errno before another call, such as close, can change it.
AppError AppError::fromSystem(int errorCode) {
    switch (errorCode) {
    case ENOSPC:
        return AppError(err::DiskFull, QStringLiteral("Disk full"));
    case EDQUOT:
        return AppError(err::DiskFull, QStringLiteral("Disk full (the disk quota is used up)"));
    case EACCES:
    case EPERM:
        return AppError(err::PermissionDenied, QStringLiteral("Permission denied"));
    case ENOENT:
    case ENOTDIR:
        return AppError(err::PathNotFound, QStringLiteral("Path not found"));
    // No cause was recorded, and strerror_r would only add "Success" to the message.
    case 0:
        return AppError(err::PathFileAccess, QStringLiteral("Path/File access error"));
    default:
        break;
    }
    char text[256] = {};
    // The GNU form gives back the text, in the buffer or a static one.
    const char* cause = ::strerror_r(errorCode, text, sizeof text);
    return AppError(err::PathFileAccess,
                    QStringLiteral("Path/File access error: ") + QString::fromLocal8Bit(cause));
}

} // namespace tbx
