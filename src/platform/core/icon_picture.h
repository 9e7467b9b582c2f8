// An icon's picture: 0xAARRGGBB a pixel, rows top-down; alpha 0 where the icon is clear and
// what is under it shows through, 0xFF elsewhere.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct IconPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

} // namespace platform
