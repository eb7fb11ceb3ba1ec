#pragma once

#include <functional>

namespace tbx {

class EventLoop {
public:
    virtual ~EventLoop() = default;
    // Busy wait that keeps the window alive: events are processed until the
    // given time has passed on a monotonic clock (so midnight does not matter).
    virtual void waitSeconds(double seconds) = 0;
};

// Real event loop: processes Qt events; `render` runs between batches so the
// window shows the model's state while the wait lasts.
class QtEventLoop final : public EventLoop {
public:
    void waitSeconds(double seconds) override;
    std::function<void()> render;
};

} // namespace tbx
