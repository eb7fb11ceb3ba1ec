#include "TextValue.h"

namespace tbx {

bool isNumberText(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    return true;
}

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
        if (ch.isDigit() && ch.unicode() < 128) {
            digits = true;
        } else if (ch == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits)
        return 0.0;
    if (!point) {
        // Whole numbers, the usual case, without a conversion through text.
        double v = 0.0;
        qsizetype j = start;
        const bool negative = text[j] == QLatin1Char('-');
        if (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+'))
            ++j;
        for (; j < i; ++j)
            v = v * 10.0 + (text[j].unicode() - '0');
        return negative ? -v : v;
    }
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0.0;
}

} // namespace tbx
