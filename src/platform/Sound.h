#pragma once

#include <QString>

namespace tbx {

// Plays a wave file without waiting for it; every failure is silent.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void play(const QString& wavPath) = 0;
    // The system's warning beep.
    virtual void beep() = 0;
};

} // namespace tbx
