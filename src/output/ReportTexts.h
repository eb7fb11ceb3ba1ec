#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

namespace tbx {

// Texts the outputs of a game share: dates, the comments file and its lines.
namespace reportTexts {

// "st", "nd", "rd" or "th" for a day of the month (11th, 12th and 13th included).
QString ordinalSuffix(int day);
// "Tuesday, December 15th" in the locale's day and month names.
QString todayText(const QDate& today, const QLocale& locale);

// Cuts a long comment line into pieces of at most `width` characters, breaking at the
// last blank of each window; the blank opens the next piece and, like any leading
// blanks, is dropped unless the piece begins with two blanks.
QStringList wrapCommentLine(const QString& line, int width);
// The lines of a comments file, line ends removed; nothing when it cannot be read.
std::optional<QStringList> readCommentsFile(const QString& path);

} // namespace reportTexts
} // namespace tbx
