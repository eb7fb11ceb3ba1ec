#pragma once

#include "OutputOptions.h"
#include "game/Game.h"
#include "platform/AppError.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace tbx {

class FileSystem;

// The text report of a game: a plain-text picture of the printed report (header,
// selection grid, date line, player lines, footer, comments), UTF-8 with CR LF line
// ends, laid out in print zones of 14 columns. Throws AppError when the comments
// file cannot be read.
QByteArray textReport(const Game& game, const OutputOptions& options, const ReportContext& context);
// Writes the text report to `path`, replacing any file there; the error when it fails.
std::optional<AppError> writeTextReport(FileSystem& files, const Game& game,
                                        const OutputOptions& options, const ReportContext& context,
                                        const QString& path);

} // namespace tbx
