// The font mapper and the font facade. Every request is met by one of the few baked fonts,
// which live for the whole run, so font objects share them and a font the show makes and
// deletes every tick costs no glyphs.
#include "gdi/font.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace platform::gdi {
namespace {

constexpr std::string_view systemFaceName = "Liberation Sans Narrow";
constexpr int systemCellHeight = 17;
constexpr int largestWidth = 4 * GlyphSet::largestCellHeight;

// Penalties of a mismatch, largest first: a face named and baked wins over any other; then
// pitch and family, which decide how text looks; then size, where a font smaller than asked
// costs less than a larger one, since text laid out for the request still fits in it.
constexpr std::int32_t namePenalty = 100000;
constexpr std::int32_t fixedPitchPenalty = 50000;
constexpr std::int32_t familyPenalty = 30000;
constexpr std::int32_t unaskedFixedPitchPenalty = 20000;
constexpr std::int32_t variablePitchPenalty = 10000;
constexpr std::int32_t heightSmallerPenalty = 200; // a pixel
constexpr std::int32_t heightLargerPenalty = 600;  // a pixel
constexpr std::int32_t widthPenalty = 100;         // a pixel of average width
constexpr std::int32_t weightPenalty = 3;          // a unit of weight
constexpr std::int32_t italicPenalty = 500;

std::string_view requestedName(const LOGFONT& font) { return {font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)}; }

bool sameWithoutCase(std::string_view a, std::string_view b)
{
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

std::int32_t heightPenalty(const LOGFONT& request, const GlyphSet& font)
{
    const CellMetrics& m = font.metrics();
    int wanted = request.lfHeight == 0 ? systemCellHeight : std::abs(request.lfHeight);
    int offered = request.lfHeight < 0 ? m.height - m.internalLeading : m.height;
    return offered <= wanted ? (wanted - offered) * heightSmallerPenalty : (offered - wanted) * heightLargerPenalty;
}

std::int32_t penalty(const LOGFONT& request, const GlyphSet& font, bool nameBaked)
{
    std::int32_t total = 0;
    if (nameBaked && !sameWithoutCase(requestedName(request), font.faceName()))
        total += namePenalty;
    int pitch = request.lfPitchAndFamily & 0x03;
    int family = request.lfPitchAndFamily & 0xF0;
    if (pitch == FIXED_PITCH && !font.fixedPitch())
        total += fixedPitchPenalty;
    if (family != FF_DONTCARE && family != font.family())
        total += familyPenalty;
    if (pitch == VARIABLE_PITCH && font.fixedPitch())
        total += variablePitchPenalty;
    else if (pitch == DEFAULT_PITCH && family != FF_MODERN && font.fixedPitch() && !nameBaked)
        total += unaskedFixedPitchPenalty;
    total += heightPenalty(request, font);
    if (request.lfWidth != 0)
        total += std::abs(std::abs(request.lfWidth) - font.averageWidth()) * widthPenalty;
    int weight = request.lfWeight == FW_DONTCARE ? FW_NORMAL : request.lfWeight;
    total += std::abs(weight - font.metrics().weight) * weightPenalty;
    if ((request.lfItalic != 0) != font.italic())
        total += italicPenalty;
    return total;
}

// The baked fonts never change, and the show asks for the same font again and again (one for
// each character it types), so the last request's match is kept.
std::shared_ptr<const GlyphSet> bakedMatch(const LOGFONT& request)
{
    static std::optional<LOGFONT> lastRequest;
    static std::shared_ptr<const GlyphSet> lastMatch;
    if (!lastRequest || std::memcmp(&*lastRequest, &request, sizeof request) != 0) {
        lastMatch = mapFont(request, bakedFonts());
        lastRequest = request;
    }
    return lastMatch;
}

std::unique_ptr<FontObject> makeFontObject(const LOGFONT& font)
{
    std::shared_ptr<const GlyphSet> glyphs = bakedMatch(font);
    if (!glyphs)
        return nullptr;
    auto object = std::make_unique<FontObject>();
    object->request = font;
    object->glyphs = std::move(glyphs);
    return object;
}

LOGFONT systemFontRequest()
{
    LOGFONT font{};
    font.lfHeight = systemCellHeight;
    font.lfWeight = FW_BOLD;
    std::copy(systemFaceName.begin(), systemFaceName.end(), font.lfFaceName);
    return font;
}

} // namespace

std::shared_ptr<const GlyphSet> mapFont(const LOGFONT& request, const BakedFonts& fonts)
{
    if ((request.lfCharSet != ANSI_CHARSET && request.lfCharSet != DEFAULT_CHARSET) ||
        std::abs(request.lfHeight) > GlyphSet::largestCellHeight || std::abs(request.lfWidth) > largestWidth)
        return nullptr;
    bool nameBaked = std::any_of(fonts.begin(), fonts.end(), [&](const auto& font) {
        return sameWithoutCase(requestedName(request), font->faceName());
    });
    std::shared_ptr<const GlyphSet> best;
    std::int32_t bestPenalty = std::numeric_limits<std::int32_t>::max();
    for (const std::shared_ptr<const GlyphSet>& font : fonts)
        if (std::int32_t cost = penalty(request, *font, nameBaked); cost < bestPenalty) {
            best = font;
            bestPenalty = cost;
        }
    return best;
}

HFONT systemFont()
{
    static const HFONT stock = permanentFont(systemFontRequest());
    return stock;
}

HFONT permanentFont(const LOGFONT& request)
{
    std::unique_ptr<FontObject> object = makeFontObject(request);
    return object ? HFONT(handles().addPermanent(ObjectKind::Font, std::move(object))) : HFONT();
}

const GlyphSet* glyphsOf(HFONT font)
{
    const auto* object = handles().get<FontObject>(font.value(), ObjectKind::Font);
    return object ? object->glyphs.get() : nullptr;
}

const GlyphSet* glyphsForDrawing(HFONT font)
{
    if (const GlyphSet* own = glyphsOf(font))
        return own;
    return glyphsOf(systemFont());
}

std::string_view faceNameOf(const GlyphSet& glyphs) { return glyphs.faceName(); }

} // namespace platform::gdi

HFONT CreateFontIndirect(const LOGFONT* logFont)
{
    using namespace platform;
    if (!logFont)
        return HFONT();
    std::unique_ptr<gdi::FontObject> object = gdi::makeFontObject(*logFont);
    if (!object)
        return HFONT();
    return HFONT(handles().add(ObjectKind::Font, std::move(object)));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                 LPCSTR faceName)
{
    LOGFONT font{};
    font.lfHeight = static_cast<std::int16_t>(height);
    font.lfWidth = static_cast<std::int16_t>(width);
    font.lfEscapement = static_cast<std::int16_t>(escapement);
    font.lfOrientation = static_cast<std::int16_t>(orientation);
    font.lfWeight = static_cast<std::int16_t>(weight);
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strikeOut;
    font.lfCharSet = charSet;
    font.lfOutPrecision = outPrecision;
    font.lfClipPrecision = clipPrecision;
    font.lfQuality = quality;
    font.lfPitchAndFamily = pitchAndFamily;
    if (faceName)
        std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&font);
}
