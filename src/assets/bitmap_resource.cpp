// Header and colour-table access for bitmap resources.
#include "assets/bitmap_resource.h"
#include "program/int16.h"

#include <algorithm>
#include <cstring>

// Copies the header and then the colour table out of a locked bitmap resource. The table is looked
// for biSize bytes in, so a header longer than the struct is still stepped over correctly, and its
// length comes from bitmapColourCount, capped at the 256 entries the struct holds.
void readBitmapInfo(const BYTE* data, BitmapResourceInfo& info)
{
    std::memcpy(&info.header, data, sizeof info.header);
    std::int16_t count = std::min<std::int16_t>(bitmapColourCount(info.header), 256);
    std::memcpy(info.colours, data + info.header.biSize, sizeof(RGBQUAD) * static_cast<std::size_t>(count));
}

std::int16_t bitmapColourCount(const BITMAPINFOHEADER& header)
{
    // An explicit count wins over the depth: a 4-bit bitmap with biClrUsed 10 has 10 entries, not
    // 16. The cap keeps the 16-bit result from turning negative.
    if (header.biClrUsed != 0)
        return int16(std::min<DWORD>(header.biClrUsed, 0x7FFF));
    switch (header.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}
