#include "CommentLines.h"

#include "files/FileCommands.h"

namespace tbx::comment_lines {

QString fileName(const QString& gameName) {
    return FileCommands::commentsFileName(gameName.trimmed());
}

bool isInstructionLine(const QString& line) {
    return FileCommands::isInstructionLine(line);
}

QStringList wrap(const QString& line, int width) {
    const qsizetype length = line.size();
    if (length <= width)
        return {line};
    QStringList pieces;
    qsizetype start = 0;
    while (start < length) {
        QString piece;
        if (length - start <= width) {
            piece = line.mid(start);
            start = length;
        } else {
            const QString window = line.mid(start, width);
            // A blank at the window's first place is where the last piece was cut; cutting
            // there again would make no progress.
            const qsizetype blank = window.lastIndexOf(QLatin1Char(' '));
            if (blank > 0) {
                piece = window.left(blank + 1);
                start += blank;
            } else {
                piece = window;
                start += width;
            }
        }
        if (!piece.startsWith(QStringLiteral("  "))) {
            qsizetype lead = 0;
            while (lead < piece.size() && piece.at(lead) == QLatin1Char(' '))
                ++lead;
            piece.remove(0, lead);
        }
        pieces << piece;
    }
    return pieces;
}

} // namespace tbx::comment_lines
