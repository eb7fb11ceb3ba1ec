#pragma once

#include <QString>

namespace tbx {

// The game as a document: the file it was opened from or saved to, and whether it has
// changed since. The game itself is the board's; this is what the file commands, the
// title and the close question need to know about it.
struct Document {
    QString path;       // empty for a game never saved
    bool dirty = false; // changed since it was opened or saved
};

} // namespace tbx
