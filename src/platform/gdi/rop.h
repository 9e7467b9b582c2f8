// Ternary raster operations: the code byte is the truth table of the result over pattern,
// source and destination bits, indexed by (pattern << 2) | (source << 1) | destination.
#pragma once

#include "platform/types.h"

#include <cstdint>

namespace platform::gdi {

constexpr std::uint8_t ropCode(DWORD rop) { return static_cast<std::uint8_t>(rop >> 16); }

// Whether the result depends on the source (on the pattern): the table differs where that bit does.
constexpr bool ropUsesSource(std::uint8_t code) { return (((code >> 2) ^ code) & 0x33) != 0; }
constexpr bool ropUsesPattern(std::uint8_t code) { return (((code >> 4) ^ code) & 0x0F) != 0; }

// The operation applied to every bit of three words at once: the OR of the table's minterms.
constexpr std::uint32_t applyRop(std::uint8_t code, std::uint32_t pattern, std::uint32_t source, std::uint32_t dest)
{
    std::uint32_t result = 0;
    for (int index = 0; index < 8; ++index) {
        if (!((code >> index) & 1))
            continue;
        std::uint32_t p = index & 4 ? pattern : ~pattern;
        std::uint32_t s = index & 2 ? source : ~source;
        std::uint32_t d = index & 1 ? dest : ~dest;
        result |= p & s & d;
    }
    return result;
}

// The same for single bits.
constexpr bool applyRopBit(std::uint8_t code, bool pattern, bool source, bool dest)
{
    return (code >> ((pattern << 2) | (source << 1) | static_cast<int>(dest))) & 1;
}

} // namespace platform::gdi
