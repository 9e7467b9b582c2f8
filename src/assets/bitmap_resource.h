// Reading a bitmap resource as it lies in memory: its information header and its colour
// table, copied out so that nothing depends on how the resource data is aligned.
#pragma once

#include "platform/gdi.h"

#include <cstdint>

// The header followed by up to 256 colour-table entries, as one properly aligned block.
struct BitmapResourceInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

// Copies the header and the colour table (at most 256 entries) out of the locked data.
void readBitmapInfo(const BYTE* data, BitmapResourceInfo& info);

// The used-colours field when set, else 2, 16 or 256 by depth; 0 for 24 bits.
std::int16_t bitmapColourCount(const BITMAPINFOHEADER& header);
