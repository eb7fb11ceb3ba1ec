#pragma once

#include <QString>

namespace tbx {

// The number at the start of a text, as a lenient reader sees it: leading
// blanks skipped, an optional sign, digits with one decimal point; 0 when the
// text holds no number ("", "abc"). "12abc" reads as 12.
double numericValue(const QString& text);

} // namespace tbx
