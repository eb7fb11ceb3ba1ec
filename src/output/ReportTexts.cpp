/*
 * Builds dates with an English ordinal and turns a comments file into lines and pieces short
 * enough for an output. The functions keep no state between calls. A caller reads the file first
 * and then wraps each line by itself, since wrapping knows nothing of line ends.
 */
#include "ReportTexts.h"

#include <QFile>

namespace tbx::reportTexts {

QString ordinalSuffix(int day) {
    // The last two digits are tested first, or 11, 12 and 13 would get the endings of 1, 2 and 3.
    const int lastTwo = day % 100;
    if (lastTwo >= 11 && lastTwo <= 13)
        return QStringLiteral("th");
    switch (day % 10) {
    case 1:
        return QStringLiteral("st");
    case 2:
        return QStringLiteral("nd");
    case 3:
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}

QString todayText(const QDate& today, const QLocale& locale) {
    return locale.toString(today, QStringLiteral("dddd, MMMM d")) + ordinalSuffix(today.day());
}

// The width must be at least 1, or start would not advance. An empty line gives no pieces at all.
QStringList wrapCommentLine(const QString& line, int width) {
    QStringList pieces;
    const int length = static_cast<int>(line.size());
    int start = 0;
    while (start < length) {
        QString piece;
        if (length - start <= width) {
            piece = line.mid(start);
            start = length;
        } else {
            const QString window = line.mid(start, width);
            // A blank that opens the window cannot end a piece: the next piece would
            // start at that same blank again, so such a window counts as having none.
            const qsizetype blank = window.lastIndexOf(QLatin1Char(' '));
            if (blank > 0) {
                piece = window.left(blank + 1);
                // Moves to the blank itself, not past it. With width 10, "hello world again" gives
                // "hello ", then start is 5 and the next window opens with that blank.
                start += static_cast<int>(blank);
            } else {
                piece = window;
                start += width;
            }
        }
        if (!piece.startsWith(QLatin1String("  "))) {
            qsizetype lead = 0;
            while (lead < piece.size() && piece.at(lead) == QLatin1Char(' '))
                ++lead;
            piece.remove(0, lead);
        }
        pieces << piece;
    }
    return pieces;
}

std::optional<QStringList> readCommentsFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList lines;
    while (!file.atEnd()) {
        QByteArray raw = file.readLine();
        if (raw.endsWith('\n'))
            raw.chop(1);
        // Tested after the LF is gone, so CR LF loses both characters.
        if (raw.endsWith('\r'))
            raw.chop(1);
        lines << QString::fromUtf8(raw);
    }
    // A read error can also end the loop, so lines read up to then are discarded rather than
    // returned as a whole file.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return lines;
}

} // namespace tbx::reportTexts
