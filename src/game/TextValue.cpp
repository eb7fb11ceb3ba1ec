#include "TextValue.h"

#include <array>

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

int wholeNumber(const QString& text) {
    const qsizetype size = text.size();
    if (size == 0 || size > 4)
        return text.toInt();
    const QChar* ch = text.constData();
    int n = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = ch[i].unicode();
        if (u < u'0' || u > u'9')
            return text.toInt();
        n = n * 10 + (u - u'0');
    }
    return n;
}

const std::array<QString, 100>& smallNumberTexts() {
    static const std::array<QString, 100> texts = [] {
        std::array<QString, 100> t;
        for (int i = 0; i < 100; ++i)
            t[static_cast<size_t>(i)] = QString::number(i);
        return t;
    }();
    return texts;
}

const QString& smallNumberText(int n) {
    return smallNumberTexts()[static_cast<size_t>(std::clamp(n, 0, 99))];
}

QString numberText(int n) {
    return n >= 0 && n < 100 ? smallNumberText(n) : QString::number(n);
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
