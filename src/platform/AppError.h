#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace tbx {

// A failure as the program reports it: a stable number and a description.
// System and database errors are mapped onto the numbers the messages test
// (53 file not found, 76 path not found, 75 access error, 52 bad file name,
// 61 disk full, 70 permission denied, 3045 file in use, 429 spreadsheet writer
// unavailable).
struct AppError : std::runtime_error {
    AppError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number(number), description(description) {}
    // What a failed system call reports, in the program's numbers: 61 for a full disk
    // (or quota), 70 for a permission refused, 76 for a path that is not there, and
    // otherwise 75 with the system's own words for the cause.
    static AppError fromSystem(int errorCode);
    int number;
    QString description;
};

// Whether a file was written, and if not, why not. It tests as true when written, so
// a caller that only needs yes or no reads it as one.
struct Written {
    std::optional<AppError> failure;
    operator bool() const { return !failure.has_value(); } // NOLINT: a yes or no on purpose
};

namespace err {
inline constexpr int BadFileName = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int DiskFull = 61;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int CannotCreateObject = 429;
inline constexpr int FileInUse = 3045;
} // namespace err

} // namespace tbx
