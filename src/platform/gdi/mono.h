// Bit access to monochrome surfaces: most significant bit first, 1 is white.
#pragma once

#include "core/surface.h"

#include <cstdint>

namespace platform::gdi {

// Row y, which lies on the surface.
inline std::size_t monoRowIndex(const Surface& surface, int y) { return rowMajorIndex(0, y, surface.monoStride); }
inline std::uint8_t* monoRow(Surface& surface, int y) { return surface.mono.data() + monoRowIndex(surface, y); }
inline const std::uint8_t* monoRow(const Surface& surface, int y)
{
    return surface.mono.data() + monoRowIndex(surface, y);
}

inline bool bitAt(const std::uint8_t* row, int x) { return (row[x >> 3] >> (7 - (x & 7))) & 1; }

inline void setBitAt(std::uint8_t* row, int x, bool value)
{
    auto mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
    row[x >> 3] = static_cast<std::uint8_t>(value ? row[x >> 3] | mask : row[x >> 3] & ~mask);
}

// Sets or clears the bits [left, right) of a row, whole bytes at a time between the ends.
void fillBits(std::uint8_t* row, int left, int right, bool value);

} // namespace platform::gdi
