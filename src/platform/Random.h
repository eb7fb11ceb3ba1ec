#pragma once

#include <cstdint>
#include <random>

namespace tbx {

class Clock;

// Pseudo-random numbers in [0, 1), reseeded from the clock where a command asks.
class Random {
public:
    virtual ~Random() = default;
    virtual void seedFromClock() = 0;
    virtual double next() = 0;
};

class SystemRandom final : public Random {
public:
    explicit SystemRandom(const Clock& clock) : m_clock(clock) {}
    void seedFromClock() override;
    double next() override;

private:
    const Clock& m_clock;
    std::mt19937_64 m_engine{std::random_device{}()};
};

} // namespace tbx
