// The text a host draws over the picture itself (the --fps figures): the baked font that a bold
// fixed-pitch request of the cell height maps to, kept for the one height asked for.
#include "host/host.h"

#include "gdi/font.h"
#include "gdi/text_render.h"
#include "platform/gdi_text.h"

#include <algorithm>
#include <memory>

namespace platform::host {

std::optional<HostTextLine> hostTextLine(std::string_view text, int cellHeight)
{
    static std::shared_ptr<const gdi::GlyphSet> glyphs;
    static int mappedHeight = 0;
    if (mappedHeight != cellHeight) {
        LOGFONT request{};
        request.lfHeight = std::int16_t(cellHeight);
        request.lfWeight = FW_BOLD;
        request.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        glyphs = gdi::mapFont(request, gdi::bakedFonts());
        mappedHeight = cellHeight;
    }
    if (!glyphs)
        return std::nullopt;
    gdi::TextMask mask;
    gdi::renderText(*glyphs, text, mask);
    HostTextLine line{.left = mask.left, .ink = Surface::makeMono(mask.width, mask.height)};
    for (int row = 0; row < mask.height; ++row)
        std::copy_n(&mask.bits[rowMajorIndex(0, row, mask.stride)], (mask.width + 7) / 8,
                    &line.ink.mono[rowMajorIndex(0, row, line.ink.monoStride)]);
    return line;
}

} // namespace platform::host
