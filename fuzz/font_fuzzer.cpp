// Fuzzes the raster font reader: a font resource read, and when it reads, every byte laid out
// and measured in it.
#include "gdi/glyph_set.h"
#include "gdi/text_render.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace platform::gdi;
    if (std::unique_ptr<GlyphSet> font = GlyphSet::read(data, size)) {
        std::string all;
        for (int byte = 0; byte < 256; ++byte)
            all += static_cast<char>(byte);
        TextMask mask;
        renderText(*font, all, mask);
        textWidth(*font, all);
    }
    return 0;
}
