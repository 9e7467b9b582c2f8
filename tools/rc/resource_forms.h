// The binary forms in which the platform keeps each kind of resource: Win16 dialog templates,
// string-table blocks, bitmaps without their file header, icons split into a group directory
// and its images, and raster fonts as their files hold them.
#pragma once

#include "diagnostics.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rc {

using Bytes = std::vector<std::uint8_t>;

struct DialogItemSpec {
    std::uint16_t x = 0, y = 0, cx = 0, cy = 0;
    std::uint16_t id = 0;
    std::uint32_t style = 0;
    std::uint8_t classCode = 0; // 0x80 button ... 0x85 combobox; 0 when named by className
    std::string className;
    std::string text;
};

struct DialogFont {
    std::uint16_t pointSize = 0;
    std::string face;
};

struct DialogSpec {
    std::uint32_t style = 0;
    std::uint16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string className;
    std::string caption;
    std::optional<DialogFont> font; // written when the style has DS_SETFONT
    std::vector<DialogItemSpec> items;
};

constexpr std::uint32_t dsSetFont = 0x40;

// The code byte of a predefined control class named without regard to case, if it is one.
std::optional<std::uint8_t> predefinedClassCode(const std::string& name);

Bytes dialogTemplateBytes(const DialogSpec& dialog, const Location& where);

// Strings by id, as 16-string blocks keyed by block id (id / 16 + 1).
std::map<std::uint16_t, Bytes> stringTableBlocks(const std::map<std::uint16_t, std::string>& strings);

// A .bmp file's bytes without the 14-byte file header, after checking that header.
Bytes bitmapResource(const std::string& file, const Location& where);

// A .wav file's bytes as they stand, after checking that its RIFF size and every chunk in it
// fit the file, so that whatever plays the resource can trust its sizes.
Bytes waveResource(const std::string& file, const Location& where);

// A raster font file (.FNT, version 2.0 or 3.0) as it stands, after checking that its header
// is whole, that its declared size is the file's and that its face name lies inside it.
Bytes fontResourceBytes(const std::string& file, const Location& where);

struct IconResources {
    std::vector<Bytes> images; // image k gets the id firstImageId + k
    Bytes group;
};

// Splits a .ico file into its images and the group directory that names them by id. Each
// image (type 3) is the file's DIB as it stands: the 40-byte header with doubled height, the
// colour table, the colour bits and the mask. The group (type 14, under the icon's name) is a
// 6-byte header (0, 1, count) and per image the file's 16-byte entry with its last field, the
// file offset, replaced by the image's WORD id; zero planes and depth are filled in from the
// image header. Image ids run from 1 in script order.
IconResources iconResources(const std::string& file, std::uint16_t firstImageId, const Location& where);

} // namespace rc
