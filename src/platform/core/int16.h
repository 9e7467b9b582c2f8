// Win16 coordinates and sizes are 16-bit: a result of the layer's int arithmetic cut back to them.
#pragma once

#include <cstdint>

namespace platform {

constexpr std::int16_t int16(int value) { return static_cast<std::int16_t>(value); }

} // namespace platform
