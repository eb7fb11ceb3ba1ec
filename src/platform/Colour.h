#pragma once

#include <cstdint>

namespace tbx {

// Colours are 0x00BBGGRR values.
using Colour = std::uint32_t;

} // namespace tbx
