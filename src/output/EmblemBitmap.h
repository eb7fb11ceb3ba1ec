#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tbx {

class FileSystem;

// The emblem picture the spreadsheet shows, kept as "Tombolix.bmp" beside the per-game
// folders (in the program folder, or the user's data folder when the program folder
// cannot be written) so the user may put another picture of about the same size there.
namespace emblem {

inline constexpr qint64 MinFileSize = 32400;
inline constexpr qint64 MaxFileSize = 32500;

// The program's own emblem: a 24-bit bitmap of 100 x 108 pixels.
QByteArray builtInBitmap();
// The emblem file's path in `folder`; written from the built-in emblem (the folder made
// first) when it is missing or its size is out of range. Failures leave the file as it
// was.
QString ensureEmblemFile(FileSystem& files, const QString& folder);
// The bitmap scaled to width x height pixels with a one-pixel black frame drawn on its
// edge; nothing when the bytes are not an uncompressed 24- or 32-bit bitmap.
std::optional<QByteArray> framedBitmap(const QByteArray& bmp, int width, int height);

} // namespace emblem
} // namespace tbx
