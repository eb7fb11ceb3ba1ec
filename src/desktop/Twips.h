#pragma once

#include "board/Controls.h"

#include <QColor>
#include <QRect>
#include <QRectF>

namespace tbx::desktop {

// 15 twips make one logical pixel; Qt scales logical pixels for HiDPI screens.
inline constexpr double kTwipsPerPixel = 15.0;

inline int px(int twips) {
    return qRound(twips / kTwipsPerPixel);
}
inline int twips(int pixels) {
    return qRound(pixels * kTwipsPerPixel);
}
inline double pxf(int twips) {
    return twips / kTwipsPerPixel;
}
inline QRect toPixels(const Rect& r) {
    return QRect(px(r.left), px(r.top), std::max(1, px(r.width)), std::max(1, px(r.height)));
}

// Colours are kept as 0x00BBGGRR.
inline QColor toQColor(Colour c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
inline Colour fromQColor(const QColor& q) {
    return Colour(q.red()) | (Colour(q.green()) << 8) | (Colour(q.blue()) << 16);
}

} // namespace tbx::desktop
