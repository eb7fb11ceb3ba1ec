#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tbx::desktop {

// Where a window of `size` (its frame) opens beside the main window `main` (its frame)
// on the free part of a screen `screen`: right of the main window, else left of it,
// below or above it, wherever the screen has room for all of it, clear of `others`
// (windows already open beside it) where it can be. On a screen too small for that,
// the place on the screen that covers the least of `keepClear` (the main window's
// toolbar and grids), then of the main window.
QPoint placeBeside(const QSize& size, const QRect& main, const QList<QRect>& keepClear,
                   const QRect& screen, const QList<QRect>& others = {});

// Where a window at `window` (its frame) goes so that it no longer covers `line` (a
// line of the player grid): `window` itself when it covers nothing of it; else moved
// below or above the line, or to either side, the shortest way; where no move
// clears it, made as short as `minHeight` allows in the larger room above or below
// the line; where even that does not clear it, where it covers the least of it.
QRect placeClearOf(const QRect& window, const QRect& line, const QRect& screen, int minHeight);

} // namespace tbx::desktop
