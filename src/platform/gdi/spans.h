// Row loops of the raster: whole spans of pixels combined, filled or expanded from bits,
// four pixels at a time as one vector value (the compiler's vector extension, which GCC and
// Clang lower to the machine's vector instructions).
#pragma once

#include <cstdint>
#include <cstring>

namespace platform::gdi {

constexpr int spanBlock = 4;
using PixelBlock = std::uint32_t __attribute__((vector_size(spanBlock * sizeof(std::uint32_t))));

inline PixelBlock loadBlock(const std::uint32_t* pixels)
{
    PixelBlock block;
    std::memcpy(&block, pixels, sizeof block);
    return block;
}

inline void storeBlock(std::uint32_t* pixels, PixelBlock block) { std::memcpy(pixels, &block, sizeof block); }

// dest[i] = combine(dest[i], source[i]) over n pixels; combine takes pixels and blocks alike.
template <class Combine>
inline void combineSpan(std::uint32_t* dest, const std::uint32_t* source, int n, Combine combine)
{
    int i = 0;
    for (; i + spanBlock <= n; i += spanBlock)
        storeBlock(dest + i, combine(loadBlock(dest + i), loadBlock(source + i)));
    for (; i < n; ++i)
        dest[i] = combine(dest[i], source[i]);
}

inline void fillSpan(std::uint32_t* dest, int n, std::uint32_t value)
{
    PixelBlock block = PixelBlock{} + value;
    int i = 0;
    for (; i + spanBlock <= n; i += spanBlock)
        storeBlock(dest + i, block);
    for (; i < n; ++i)
        dest[i] = value;
}

// Pixels [first, first + n) of a bit row as colours: pixels[0] for 0 bits, pixels[1] for 1 bits.
inline void expandBits(const std::uint8_t* bits, int first, int n, const std::uint32_t pixels[2], std::uint32_t* out)
{
    const std::uint32_t zero = pixels[0];
    const std::uint32_t difference = pixels[0] ^ pixels[1];
    auto pixelOf = [&](int x) {
        std::uint32_t bit = (bits[x >> 3] >> (7 - (x & 7))) & 1;
        return zero ^ (difference & (0u - bit));
    };
    int i = 0;
    for (; i < n && ((first + i) & 7) != 0; ++i)
        out[i] = pixelOf(first + i);
    const PixelBlock highMasks = {0x80, 0x40, 0x20, 0x10};
    const PixelBlock lowMasks = {0x08, 0x04, 0x02, 0x01};
    const PixelBlock zeroBlock = PixelBlock{} + zero;
    const PixelBlock differenceBlock = PixelBlock{} + difference;
    for (; i + 8 <= n; i += 8) {
        PixelBlock byte = PixelBlock{} + bits[(first + i) >> 3];
        storeBlock(out + i, zeroBlock ^ (differenceBlock & ((byte & highMasks) != 0)));
        storeBlock(out + i + 4, zeroBlock ^ (differenceBlock & ((byte & lowMasks) != 0)));
    }
    for (; i < n; ++i)
        out[i] = pixelOf(first + i);
}

} // namespace platform::gdi
