#pragma once

#include <QString>

namespace tbx {

// The number at the start of a text, as a lenient reader sees it: leading
// blanks skipped, an optional sign, digits with one decimal point; 0 when the
// text holds no number ("", "abc"). "12abc" reads as 12.
double numericValue(const QString& text);

// One or more ASCII digits and nothing else: what a pick, a count or a stored
// number is made of.
bool isNumberText(const QString& text);

} // namespace tbx
