// Builders of the binary resource forms. All values are little-endian and unaligned, as in
// the platform's 16-bit resource layouts.
#include "resource_forms.h"

#include <algorithm>
#include <cctype>

namespace rc {
namespace {

// Lays resources out byte by byte: dialogs and string tables are built from parsed values with the
// put helpers, while bitmaps, sounds, fonts and icons start from the bytes of a file, are read
// with word and dword, and are checked before they are copied. The read helpers test no bounds, so
// the builders compare the file size before they read a field. A rejected input ends in a
// CompileError at the location the caller passed.
void putByte(Bytes& out, std::uint32_t v) { out.push_back(static_cast<std::uint8_t>(v)); }
void putWord(Bytes& out, std::uint32_t v)
{
    putByte(out, v & 0xFF);
    putByte(out, (v >> 8) & 0xFF);
}
void putDword(Bytes& out, std::uint32_t v)
{
    putWord(out, v & 0xFFFF);
    putWord(out, v >> 16);
}
void putString(Bytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

std::uint32_t word(const std::string& data, std::size_t at)
{
    return static_cast<std::uint8_t>(data[at]) | (static_cast<std::uint8_t>(data[at + 1]) << 8);
}
std::uint32_t dword(const std::string& data, std::size_t at) { return word(data, at) | (word(data, at + 2) << 16); }

void putItem(Bytes& out, const DialogItemSpec& item, const Location& where)
{
    for (std::uint16_t v : {item.x, item.y, item.cx, item.cy, item.id})
        putWord(out, v);
    putDword(out, item.style);
    if (item.classCode != 0) {
        putByte(out, item.classCode);
    } else {
        // A reader tells a class code from a name by the first byte, 0x80 and up being codes, so
        // such a name would be misread.
        if (item.className.empty() || static_cast<std::uint8_t>(item.className[0]) >= 0x80)
            throw CompileError(where, "control class name must not be empty or start with a byte from 0x80");
        putString(out, item.className);
    }
    putString(out, item.text);
    putByte(out, 0); // no creation data
}

// Bytes of pixel data an uncompressed bitmap of this size needs.
std::uint64_t pixelBytes(std::uint32_t width, std::int32_t height, std::uint32_t bits)
{
    // Rows are padded to whole 32-bit units: 10 pixels of 1 bit give (10 + 31) / 32 * 4 = 4 bytes,
    // 33 pixels of 4 bits give (132 + 31) / 32 * 4 = 20.
    std::uint64_t row = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    // A negative height marks rows stored top down. It is widened before the sign change because
    // the lowest 32-bit value has no positive counterpart.
    return row * static_cast<std::uint64_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
}

} // namespace

std::optional<std::uint8_t> predefinedClassCode(const std::string& name)
{
    static const char* const names[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (upper == names[i])
            return static_cast<std::uint8_t>(0x80 + i);
    return std::nullopt;
}

Bytes dialogTemplateBytes(const DialogSpec& dialog, const Location& where)
{
    // The count is written as one byte, in which 256 would become 0.
    if (dialog.items.size() > 255)
        throw CompileError(where, "a dialog holds at most 255 controls");
    Bytes out;
    putDword(out, dialog.style);
    putByte(out, dialog.items.size());
    for (std::uint16_t v : {dialog.x, dialog.y, dialog.cx, dialog.cy})
        putWord(out, v);
    putByte(out, 0); // no menu
    putString(out, dialog.className);
    putString(out, dialog.caption);
    // The font fields are present exactly when the style bit is set. With the bit but no font, a
    // size of 0 and an empty name still fill their place, so the items after them are not misread.
    if (dialog.style & dsSetFont) {
        putWord(out, dialog.font ? dialog.font->pointSize : 0);
        putString(out, dialog.font ? dialog.font->face : std::string());
    }
    for (const DialogItemSpec& item : dialog.items)
        putItem(out, item, where);
    return out;
}

std::map<std::uint16_t, Bytes> stringTableBlocks(const std::map<std::uint16_t, std::string>& strings)
{
    std::map<std::uint16_t, Bytes> blocks;
    for (const auto& [id, text] : strings) {
        std::uint16_t block = static_cast<std::uint16_t>(id / 16 + 1);
        if (blocks.count(block))
            continue;
        Bytes& out = blocks[block];
        // Id 17 falls in block 17 / 16 + 1 = 2, which covers ids 16 to 31. All 16 places are
        // written, a missing string as a lone zero length, because a string is found by its place
        // in the block.
        for (std::uint32_t member = (block - 1u) * 16; member < block * 16u; ++member) {
            auto found = strings.find(static_cast<std::uint16_t>(member));
            std::string text = found == strings.end() ? std::string() : found->second;
            // The length takes one byte, so the caller has to keep strings to 255 bytes.
            putByte(out, text.size());
            out.insert(out.end(), text.begin(), text.end());
        }
    }
    return blocks;
}

Bytes bitmapResource(const std::string& file, const Location& where)
{
    constexpr std::size_t fileHeader = 14;
    if (file.size() < fileHeader + 12 || file[0] != 'B' || file[1] != 'M')
        throw CompileError(where, "not a bitmap file");
    if (dword(file, 2) != file.size())
        throw CompileError(where, "bitmap file size does not match its header");
    std::uint32_t headerSize = dword(file, fileHeader);
    if (headerSize != 12 && (headerSize != 40 || file.size() < fileHeader + 40))
        throw CompileError(where, "bitmap header is neither 12 nor 40 bytes");
    bool core = headerSize == 12;
    std::uint32_t width = core ? word(file, 18) : dword(file, 18);
    std::int32_t height = core ? static_cast<std::int16_t>(word(file, 20)) : static_cast<std::int32_t>(dword(file, 22));
    std::uint32_t bits = word(file, core ? 24 : 28);
    std::uint32_t used = core ? 0 : dword(file, 46);
    // A zero count means the full table for the depth: 4 bits give 16 entries. Above 8 bits no
    // table is expected unless a count is given.
    std::uint32_t colours = used != 0 ? used : (bits <= 8 ? 1u << bits : 0);
    // A 40-byte header with 16 colours of 4 bytes puts the pixels at 14 + 40 + 64 = 118; after a
    // 12-byte header the colours take 3 bytes.
    std::uint64_t pixels = fileHeader + headerSize + std::uint64_t(colours) * (core ? 3 : 4);
    if (dword(file, 10) != pixels)
        throw CompileError(where, "bitmap pixel data does not follow its colour table");
    bool compressed = !core && dword(file, 30) != 0;
    // The min keeps the subtraction from wrapping below zero when the colour table alone runs past
    // the file. The size of compressed data does not follow from width and height, so it is not
    // measured.
    if (!compressed && file.size() - std::min<std::uint64_t>(pixels, file.size()) < pixelBytes(width, height, bits))
        throw CompileError(where, "bitmap file is shorter than its pixel data");
    return Bytes(file.begin() + fileHeader, file.end());
}

Bytes waveResource(const std::string& file, const Location& where)
{
    if (file.size() < 12 || file.compare(0, 4, "RIFF") != 0 || file.compare(8, 4, "WAVE") != 0)
        throw CompileError(where, "not a RIFF/WAVE file");
    std::uint64_t end = std::uint64_t(dword(file, 4)) + 8;
    if (end > file.size())
        throw CompileError(where, "RIFF size runs past the end of the wave file");
    for (std::uint64_t at = 12; at < end;) {
        if (end - at < 8)
            throw CompileError(where, "wave file ends inside a chunk header");
        std::uint64_t size = dword(file, std::size_t(at) + 4);
        if (size > end - at - 8)
            throw CompileError(where, "wave chunk '" + file.substr(std::size_t(at), 4) + "' runs past the RIFF data");
        // Chunks start at even offsets: one of 5 bytes at offset 12 takes 8 + 5 + 1, so the next
        // is at 26. A pad byte missing after the last chunk is accepted, as the loop then simply
        // stops past the end.
        at += 8 + size + (size & 1);
    }
    return Bytes(file.begin(), file.end());
}

Bytes fontResourceBytes(const std::string& file, const Location& where)
{
    constexpr std::size_t version2Header = 118, version3Header = 148, faceOffset = 105;
    std::uint32_t version = file.size() >= 2 ? word(file, 0) : 0;
    if ((version != 0x0200 && version != 0x0300) || file.size() < (version == 0x0300 ? version3Header : version2Header))
        throw CompileError(where, "not a raster font file of version 2.0 or 3.0");
    if (dword(file, 2) != file.size())
        throw CompileError(where, "font file size does not match its header");
    std::uint32_t face = dword(file, faceOffset);
    if (face >= file.size() || file.find('\0', face) == std::string::npos)
        throw CompileError(where, "font face name lies outside the file");
    return Bytes(file.begin(), file.end());
}

IconResources iconResources(const std::string& file, std::uint16_t firstImageId, const Location& where)
{
    if (file.size() < 6 || word(file, 0) != 0 || word(file, 2) != 1 || word(file, 4) == 0)
        throw CompileError(where, "not an icon file");
    std::uint32_t count = word(file, 4);
    if (file.size() < 6 + 16 * count)
        throw CompileError(where, "icon directory is cut short");
    IconResources result;
    putWord(result.group, 0);
    putWord(result.group, 1);
    putWord(result.group, count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::size_t entry = 6 + 16 * i;
        std::uint32_t size = dword(file, entry + 8), offset = dword(file, entry + 12);
        // The offset is tested first so that the subtraction cannot wrap. The minimum of 40 bytes
        // puts the header fields read below inside the image.
        if (offset > file.size() || size > file.size() - offset || size < 40)
            throw CompileError(where, "icon image lies outside the file");
        Bytes image(file.begin() + offset, file.begin() + offset + size);
        std::uint32_t planes = word(file, entry + 4), bits = word(file, entry + 6);
        if (planes == 0 && bits == 0 && dword(file, offset) == 40) {
            planes = word(file, offset + 12);
            bits = word(file, offset + 14);
        }
        // The first 4 bytes of the entry are copied; with planes, depth, size and id the group
        // entry comes to 4 + 2 + 2 + 4 + 2 = 14 bytes.
        result.group.insert(result.group.end(), file.begin() + entry, file.begin() + entry + 4);
        putWord(result.group, planes);
        putWord(result.group, bits);
        putDword(result.group, size);
        putWord(result.group, firstImageId + i);
        result.images.push_back(std::move(image));
    }
    return result;
}

} // namespace rc
