/*
 * Converts between texts and numbers, and tells which characters show nothing. Usual input takes a
 * short path, such as up to four plain digits or a number below 100; the rest goes to Qt's
 * conversions. wholeNumber and numericValue give 0 for text they cannot read, so a caller who must
 * tell that from a real 0 checks the text first.
 */
#include "TextValue.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace tbx {

bool isNumberText(const QString& text) {
    if (text.isEmpty())
        return false;
    // Only ASCII digits pass, no sign, blank or digit of another script. The length is not
    // limited, so a text that passes can still be too large for an int.
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool isInvisible(char32_t ch) {
    // Unicode's default-ignorable code points, which no font is expected to draw.
    static constexpr std::pair<char32_t, char32_t> kIgnorable[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160},
        {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x200B, 0x200F}, {0x202A, 0x202E},
        {0x2060, 0x206F},   {0x2800, 0x2800},   {0x3164, 0x3164}, {0xFE00, 0xFE0F},
        {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    if (QChar::isSpace(ch) || QChar::category(ch) == QChar::Other_Control)
        return true;
    return std::any_of(std::begin(kIgnorable), std::end(kIgnorable),
                       [ch](const auto& range) { return ch >= range.first && ch <= range.second; });
}

qsizetype firstVisible(const QString& text) {
    qsizetype i = 0;
    while (i < text.size()) {
        // Characters above U+FFFF take two units and must be joined before the table can match
        // them: U+E0001 moves i on by 2.
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t ch = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (!isInvisible(ch))
            break;
        i += pair ? 2 : 1;
    }
    return i;
}

int wholeNumber(const QString& text) {
    const qsizetype size = text.size();
    // Four digits make at most 9999, so the loop cannot overflow; longer texts are left to toInt,
    // which gives 0 when it fails.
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
    // Values out of range are clamped, -5 to "0" and 250 to "99", so numberText checks the range
    // before calling this.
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
    // The scan stops at the first character that does not fit: "12 kg" gives 12, "1.2.3" gives 1.2
    // and a lone sign gives 0.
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
