#pragma once

#include <QString>
#include <QStringList>

namespace tbx {

// The lines of a game's comments file as printouts and reports use them.
namespace comment_lines {

// The comments file of a game in its per-game folder.
QString fileName(const QString& gameName);
// A line longer than `width` in pieces of at most `width` characters, cut after
// the last blank of each window where there is one; the next piece starts with
// that blank, and a piece loses its leading blanks unless it starts with two.
// A shorter line is its own single piece, unchanged.
QStringList wrap(const QString& line, int width);

} // namespace comment_lines

} // namespace tbx
