#pragma once

#include <QString>

#include <array>

namespace tbx {

// The number at the start of a text, as a lenient reader sees it: leading
// blanks skipped, an optional sign, digits with one decimal point; 0 when the
// text holds no number ("", "abc"). "12abc" reads as 12.
double numericValue(const QString& text);

// One or more ASCII digits and nothing else: what a pick, a count or a stored
// number is made of.
bool isNumberText(const QString& text);

// A whole number as QString::toInt reads it, without its cost for the short digit
// texts of counts and picks; 0 when the text is no whole number.
int wholeNumber(const QString& text);

// Whether a character shows nothing of its own: blanks, control characters, and the
// characters Unicode tells renderers to pass over (the byte-order mark, zero-width
// spaces and joiners, direction marks, variation selectors, Hangul fillers), with the
// braille blank that looks like a space.
bool isInvisible(char32_t ch);
// Where the first visible character of `text` is; its size when it has none.
qsizetype firstVisible(const QString& text);

// The text of a whole number as the program writes it; the texts of 0 to 99 are
// made once and shared.
QString numberText(int n);
// The shared texts of 0 to 99 themselves, for callers that only compare them.
const std::array<QString, 100>& smallNumberTexts();
const QString& smallNumberText(int n);

} // namespace tbx
