#pragma once

#include "game/Game.h"
#include "platform/AppError.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace tbx {

class FileSystem;

// The draw log as people read it, in the Draw Log window and its CSV file.
// "Marked" or "Unmarked".
QString drawActionText(bool marked);
// "By hand", "Automatic draw" or "Cleared".
QString drawHowText(DrawHow how);
// The local date and time in ISO 8601, to the second: "2026-12-16T14:20:56".
QString drawWhenText(const QDateTime& when);
// The week as a number, nothing without a start date.
QString drawWeekText(const std::optional<int>& week);

// The draw log as CSV (RFC 4180): a header row When,Week,Number,Action,How and one
// row per entry, oldest first, every field quoted, UTF-8 with CR LF line ends.
QByteArray drawLogCsv(const std::vector<DrawLogEntry>& log);
// Writes it to `path`, replacing any file there only once it is complete; the error
// when it fails.
std::optional<AppError> writeDrawLogCsv(FileSystem& files, const Game& game, const QString& path);

} // namespace tbx
