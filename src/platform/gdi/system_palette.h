// The system palette of an 8-bit display: 20 static colours in entries 0 to 19 that never
// change, and 236 free entries that realising a logical palette fills.
#pragma once

#include "platform/gdi.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace platform::gdi {

class SystemPalette {
public:
    static constexpr std::size_t size = 256;
    static constexpr std::size_t staticCount = 20;

    SystemPalette() { reset(); }
    // Back to the static colours alone.
    void reset();

    // Entries in use: the static ones, then the realised colours.
    std::span<const PALETTEENTRY> used() const { return {entries_.data(), used_}; }
    std::span<const PALETTEENTRY> all() const { return entries_; }

    // Gives the logical palette's colours that have no exact system entry entries of their own,
    // while free entries last. A foreground realisation first frees every entry a previous one
    // took; a background one only adds. Returns the number of entries that changed.
    std::size_t realise(std::span<const PALETTEENTRY> colours, bool foreground);

private:
    bool holds(const PALETTEENTRY& colour, std::size_t count) const;
    std::array<PALETTEENTRY, size> entries_{};
    std::size_t used_ = staticCount;
};

SystemPalette& systemPalette();

} // namespace platform::gdi
