/*
 * Trims the game name before asking for its comments file, and calls the wrapping code only for
 * lines longer than the width.
 */
#include "CommentLines.h"

#include "ReportTexts.h"
#include "game/GameFiles.h"

namespace tbx::comment_lines {

QString fileName(const QString& gameName) {
    return gamefiles::commentsFileName(gameName.trimmed());
}

QStringList wrap(const QString& line, int width) {
    if (line.size() <= width)
        return {line};
    return reportTexts::wrapCommentLine(line, width);
}

} // namespace tbx::comment_lines
