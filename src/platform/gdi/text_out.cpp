// The text facade: drawing and measuring strings in a context's selected font, and the
// font's metrics and face name.
#include "gdi/dc.h"
#include "gdi/draw.h"
#include "gdi/font.h"
#include "gdi/text_render.h"
#include "platform/gdi_text.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace platform::gdi {
namespace {

// Saturates where a plain cast would wrap: 40000 becomes 32767, not -25536.
std::int16_t clamped16(std::int64_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -32768, 32767));
}

// The context and the glyphs it draws in, or nothing for a bad handle.
std::optional<std::pair<DeviceContext*, const GlyphSet*>> contextFont(HDC handle)
{
    DeviceContext* dc = findDC(handle);
    if (!dc)
        return std::nullopt;
    const GlyphSet* glyphs = glyphsForDrawing(dc->font);
    if (!glyphs)
        return std::nullopt;
    return std::pair(dc, glyphs);
}

// The background goes first, because the ink is painted over it. The caller has already ruled out
// an empty string.
void drawText(DeviceContext& dc, const GlyphSet& glyphs, int x, int y, std::string_view text)
{
    int height = glyphs.metrics().height;
    if (dc.backgroundMode == BackgroundMode::Opaque) {
        // The sums are made in 64 bits, so an x near the int limit cannot overflow before it is
        // clamped. The cell spans the advance width, so ink that overhangs the first or last
        // character falls outside the filled background.
        RECT cell{clamped16(x), clamped16(y), clamped16(std::int64_t(x) + textWidth(glyphs, text)),
                  clamped16(std::int64_t(y) + height)};
        fillSolid(dc, cell, dc.backgroundColour);
    }
    // Kept between calls so that its bits reuse their memory. It is shared by all contexts, so two
    // threads must not draw text at the same time.
    static TextMask mask;
    renderText(glyphs, text, mask);
    // mask.left is zero or negative and moves the mask left of x by the overhang, so the first pen
    // position still lands on x. A width of 0 means there is nothing to paint.
    if (mask.width > 0)
        fillMask(dc, x + mask.left, y, mask.width, mask.height, mask.bits.data(), mask.stride, dc.textColour);
}

} // namespace
} // namespace platform::gdi

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count)
{
    using namespace platform::gdi;
    auto target = contextFont(dc);
    // A null text is accepted when count is 0: the call then succeeds and draws nothing.
    if (!target || count < 0 || (count > 0 && !text))
        return FALSE;
    if (count > 0)
        drawText(*target->first, *target->second, x, y, std::string_view(text, static_cast<std::size_t>(count)));
    return TRUE;
}

DWORD GetTextExtent(HDC dc, LPCSTR text, int count)
{
    using namespace platform::gdi;
    auto target = contextFont(dc);
    if (!target || count < 0 || (count > 0 && !text))
        return 0;
    int width = count > 0 ? textWidth(*target->second, std::string_view(text, static_cast<std::size_t>(count))) : 0;
    // Width in the low word, height in the high word: 300 by 16 pixels gives 0x0010012C. A width
    // above 65535 is capped so that it does not wrap to a small one. An empty string still reports
    // the height, which sets it apart from the 0 of a failure.
    return MAKELONG(static_cast<WORD>(std::min(width, 0xFFFF)), static_cast<WORD>(target->second->metrics().height));
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics)
{
    using namespace platform::gdi;
    auto target = contextFont(dc);
    if (!target || !metrics)
        return FALSE;
    const GlyphSet& glyphs = *target->second;
    const CellMetrics& m = glyphs.metrics();
    *metrics = TEXTMETRIC{};
    // Fields not assigned from here on, such as tmOverhang, keep the zero they were just given.
    metrics->tmHeight = clamped16(m.height);
    metrics->tmAscent = clamped16(m.ascent);
    metrics->tmDescent = clamped16(m.descent);
    metrics->tmInternalLeading = clamped16(m.internalLeading);
    metrics->tmExternalLeading = clamped16(m.externalLeading);
    metrics->tmAveCharWidth = clamped16(glyphs.averageWidth());
    metrics->tmMaxCharWidth = clamped16(glyphs.maxWidth());
    metrics->tmWeight = clamped16(m.weight);
    metrics->tmItalic = glyphs.italic();
    metrics->tmFirstChar = glyphs.firstChar();
    metrics->tmLastChar = glyphs.lastChar();
    metrics->tmDefaultChar = glyphs.defaultChar();
    metrics->tmBreakChar = glyphs.breakChar();
    // The bit called fixed pitch is set for a font of variable pitch; the baked fonts are raster.
    metrics->tmPitchAndFamily = static_cast<BYTE>((glyphs.fixedPitch() ? 0 : TMPF_FIXED_PITCH) | glyphs.family());
    metrics->tmCharSet = glyphs.charSet();
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    return TRUE;
}

int GetTextFace(HDC dc, int size, LPSTR faceName)
{
    using namespace platform::gdi;
    auto target = contextFont(dc);
    // Refusing sizes below 1 also keeps size - 1 below from going negative and turning into a huge
    // unsigned length.
    if (!target || !faceName || size <= 0)
        return 0;
    std::string_view name = faceNameOf(*target->second);
    // One byte is held back for the terminator: a name of 6 characters with size 4 is cut to 3,
    // and 3 is returned. With size 1 the result is an empty string and 0.
    std::size_t copied = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(faceName, name.data(), copied);
    faceName[copied] = '\0';
    return static_cast<int>(copied);
}
