#include "Random.h"

#include "Clock.h"

namespace tbx {

void SystemRandom::seedFromClock() {
    const auto ms = static_cast<std::uint64_t>(m_clock.now().toMSecsSinceEpoch());
    // Mix in the device entropy so two seeds in the same millisecond differ.
    m_engine.seed(ms ^ (static_cast<std::uint64_t>(std::random_device{}()) << 20));
}

double SystemRandom::next() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine);
}

} // namespace tbx
