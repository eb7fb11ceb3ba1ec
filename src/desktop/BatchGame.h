#pragma once

#include "game/Game.h"

#include <QFileInfo>
#include <QString>
#include <optional>

namespace tbx::desktop {

// What the command-line commands share: their messages, their exit statuses and
// reading a game without changing its file.
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

// Prints "tombolix: text" on standard error.
void complain(const QString& text);

// True when writing `output` would reach the game file: the output names it through a
// link in its folder part, a link of its own, a hard link or "..".
bool isTheSameFile(const QFileInfo& output, const QFileInfo& game);

// The exit status for a game file the commands cannot take, with the reason on
// standard error: not there or not named .tbx (a wrong command line), there but not
// readable (a failed read). Nothing when it may be tried.
std::optional<int> refuseGameFile(const QFileInfo& game);

// Why the commands that change a game cannot write this one (read-only, or the user
// may not write it), in words for the user; nothing when it may be written.
std::optional<QString> unwritable(const QFileInfo& game);

// The game in the file at `path`, read as the window would open it (an older file is
// upgraded on a copy, so the file itself is never written); named and titled after its
// file. Nothing, with the reason on standard error, when it cannot be read.
std::optional<Game> readGameUnchanged(const QString& path, const QString& password);

} // namespace tbx::desktop
