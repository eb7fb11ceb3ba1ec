#pragma once

#include <QString>
#include <stdexcept>

namespace tbx {

// A failure as the program reports it: a stable number and a description.
// System and database errors are mapped onto the numbers the messages test
// (53 file not found, 76 path not found, 75 access error, 52 bad file name,
// 3045 file in use, 429 spreadsheet writer unavailable).
struct AppError : std::runtime_error {
    AppError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number(number), description(description) {}
    int number;
    QString description;
};

namespace err {
inline constexpr int BadFileName = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int CannotCreateObject = 429;
inline constexpr int FileInUse = 3045;
} // namespace err

} // namespace tbx
