// The layout of a raster font resource (.FNT, version 3.0), as the font baker writes it and the
// layer reads it: a 148-byte header, a character table of ABC entries, the glyph bitmaps and the
// face name. Little-endian throughout; offsets count from the start of the resource.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::gdi::fnt {

constexpr std::uint16_t version3 = 0x0300;
constexpr std::size_t headerSize = 148;
constexpr std::size_t copyrightSize = 60;

// Header fields, by offset; the others (underline, strike-out, device name, pointers, the
// fixed ABC spaces) are zero in the baked fonts and read by nobody.
constexpr std::size_t version = 0;   // WORD
constexpr std::size_t fileSize = 2;  // DWORD
constexpr std::size_t copyright = 6; // 60 bytes
constexpr std::size_t type = 66;     // WORD: 0 raster
constexpr std::size_t points = 68;   // WORD
constexpr std::size_t vertRes = 70;  // WORD
constexpr std::size_t horizRes = 72; // WORD
constexpr std::size_t ascent = 74;   // WORD
constexpr std::size_t internalLeading = 76;
constexpr std::size_t externalLeading = 78;
constexpr std::size_t italic = 80;         // BYTE
constexpr std::size_t weight = 83;         // WORD
constexpr std::size_t charSet = 85;        // BYTE
constexpr std::size_t pixWidth = 86;       // WORD: 0 for a font of variable pitch
constexpr std::size_t pixHeight = 88;      // WORD: the cell height
constexpr std::size_t pitchAndFamily = 90; // BYTE: low bit set for variable pitch, family above
constexpr std::size_t avgWidth = 91;       // WORD
constexpr std::size_t maxWidth = 93;       // WORD
constexpr std::size_t firstChar = 95;      // BYTE
constexpr std::size_t lastChar = 96;       // BYTE
constexpr std::size_t defaultChar = 97;    // BYTE, counted from firstChar
constexpr std::size_t breakChar = 98;      // BYTE, counted from firstChar
constexpr std::size_t widthBytes = 99;     // WORD
constexpr std::size_t face = 105;          // DWORD offset of the face name
constexpr std::size_t bitsOffset = 113;    // DWORD offset of the first glyph bitmap
constexpr std::size_t flags = 118;         // DWORD

constexpr std::uint32_t flagFixed = 0x0001;
constexpr std::uint32_t flagProportional = 0x0002;
constexpr std::uint32_t flagAbcProportional = 0x0008;
constexpr std::uint32_t flagOneColour = 0x0010;
constexpr std::uint32_t flagsOtherColours = 0x00E0;

constexpr std::uint8_t variablePitchBit = 0x01;

// A character table entry: the bitmap width (B) and offset, then A, B and C as 16.16 fixed
// point; A may be negative (ink left of the pen), C too (ink past the advance). The advance is
// A + B + C. Fonts without ABC spacing have entries of the first two fields only.
constexpr std::size_t entrySize = 6;
constexpr std::size_t abcEntrySize = 18;
constexpr std::size_t entryWidth = 0;  // WORD
constexpr std::size_t entryOffset = 2; // DWORD
constexpr std::size_t entryA = 6;      // FIXED
constexpr std::size_t entryB = 10;
constexpr std::size_t entryC = 14;

// A glyph's bitmap is stored in columns of eight pixels, each column the cell's rows top-down,
// one byte a row, most significant bit leftmost.
constexpr std::size_t glyphBytes(std::size_t width, std::size_t cellHeight) { return (width + 7) / 8 * cellHeight; }

} // namespace platform::gdi::fnt
