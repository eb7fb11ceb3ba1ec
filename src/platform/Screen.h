#pragma once

#include <QSize>

namespace tbx {

class Screen {
public:
    virtual ~Screen() = default;
    // The primary screen's size in pixels.
    virtual QSize sizePixels() const = 0;
};

} // namespace tbx
