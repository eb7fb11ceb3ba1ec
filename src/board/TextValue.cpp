/*
 * Finds the stretch of text that forms a leading number in one scan, then converts only that
 * stretch.
 */
#include "TextValue.h"

namespace tbx {

double numericValue(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    bool digits = false;
    bool point = false;
    while (i < n) {
        const QChar ch = text[i];
        // isDigit() also accepts digits of other scripts; the limit leaves 0 to 9.
        if (ch.isDigit() && ch.unicode() < 128) {
            digits = true;
        } else if (ch == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    // A lone sign or point ends here as 0.
    if (!digits)
        return 0.0;
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0.0;
}

} // namespace tbx
