// The program's resources as the kernel hands them out, and a small reader of the
// device-independent bitmaps among them, for the inventory tests.
#pragma once

#include "host/host.h"
#include "platform/kernel.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace restest {

inline HINSTANCE programInstance() { return platform::registerModule(ossivantResources()); }

// The bytes of a resource found, loaded and locked; empty when there is no such resource.
inline std::vector<BYTE> resourceBytes(LPCSTR name, LPCSTR type)
{
    HINSTANCE instance = programInstance();
    HRSRC found = FindResource(instance, name, type);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(instance, found);
    const auto* data = static_cast<const BYTE*>(LockResource(loaded));
    std::vector<BYTE> bytes(data, data + (data ? SizeofResource(instance, found) : 0));
    GlobalUnlock(loaded);
    FreeResource(loaded);
    return bytes;
}

inline std::uint32_t readWord(const std::vector<BYTE>& b, std::size_t at) { return b.at(at) | (b.at(at + 1) << 8); }
inline std::uint32_t readDword(const std::vector<BYTE>& b, std::size_t at)
{
    return readWord(b, at) | (readWord(b, at + 2) << 16);
}

struct Rgb {
    BYTE r, g, b;
    bool operator==(const Rgb&) const = default;
    bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
};

// A bitmap resource decoded: header fields, colour table and one colour index per pixel.
struct Dib {
    std::uint32_t headerSize = 0, width = 0, height = 0, depth = 0;
    std::vector<Rgb> colours;
    std::vector<BYTE> pixels; // top row first

    BYTE at(std::uint32_t x, std::uint32_t y) const { return pixels.at(y * width + x); }
    Rgb colourAt(std::uint32_t x, std::uint32_t y) const { return colours.at(at(x, y)); }
};

inline Dib decodeDib(const std::vector<BYTE>& b)
{
    Dib dib;
    dib.headerSize = readDword(b, 0);
    bool core = dib.headerSize == 12;
    dib.width = core ? readWord(b, 4) : readDword(b, 4);
    dib.height = core ? readWord(b, 6) : readDword(b, 8);
    dib.depth = readWord(b, core ? 10 : 14);
    std::uint32_t used = core ? 0 : readDword(b, 32);
    std::uint32_t count = used ? used : (dib.depth <= 8 ? 1u << dib.depth : 0);
    std::size_t entry = core ? 3 : 4;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::size_t at = dib.headerSize + i * entry;
        dib.colours.push_back({b.at(at + 2), b.at(at + 1), b.at(at)});
    }
    std::size_t bits = dib.headerSize + count * entry;
    std::size_t row = (dib.width * dib.depth + 31) / 32 * 4;
    for (std::uint32_t y = 0; y < dib.height; ++y)
        for (std::uint32_t x = 0; x < dib.width; ++x) {
            std::size_t bit = x * dib.depth;
            BYTE byte = b.at(bits + (dib.height - 1 - y) * row + bit / 8);
            dib.pixels.push_back((byte >> (8 - dib.depth - bit % 8)) & ((1 << dib.depth) - 1));
        }
    return dib;
}

inline Dib loadDib(const std::string& name) { return decodeDib(resourceBytes(name.c_str(), RT_BITMAP)); }

} // namespace restest
