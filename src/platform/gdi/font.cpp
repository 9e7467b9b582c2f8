// The font mapper and the font facade. Glyph sets are shared between font objects of the
// same face and size, so that the fonts the show makes and deletes every tick do not
// render their glyphs again each time.
#include "gdi/font.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

namespace platform::gdi {
namespace {

// Narrow enough that the show's longest lines fit its panels at the sizes it asks for.
constexpr FaceFamily proportionalFamily = FaceFamily::LiberationSansNarrow;
constexpr FaceFamily serifFamily = FaceFamily::LiberationSerif;
constexpr FaceFamily fixedFamily = FaceFamily::LiberationMono;
constexpr FaceFamily systemFamily = FaceFamily::LiberationSansNarrow;
constexpr int systemCellHeight = 17;
constexpr std::size_t glyphSetsKept = 32;

std::string_view requestedName(const LOGFONT& font) { return {font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)}; }

FaceFamily chooseFamily(const LOGFONT& font)
{
    if (std::optional<FaceFamily> named = familyFromName(requestedName(font)))
        return *named;
    int pitch = font.lfPitchAndFamily & 0x03;
    int family = font.lfPitchAndFamily & 0xF0;
    if (pitch == FIXED_PITCH || family == FF_MODERN)
        return fixedFamily;
    if (family == FF_ROMAN)
        return serifFamily;
    return proportionalFamily;
}

FaceStyle chooseStyle(const LOGFONT& font)
{
    bool bold = font.lfWeight >= FW_BOLD;
    bool italic = font.lfItalic != 0;
    if (bold)
        return italic ? FaceStyle::BoldItalic : FaceStyle::Bold;
    return italic ? FaceStyle::Italic : FaceStyle::Regular;
}

class GlyphSetCache {
public:
    std::shared_ptr<const GlyphSet> get(const OpenFace& face, SizeRequest size)
    {
        Key key{face.family, face.style, size.height, size.width};
        if (auto found = sets_.find(key); found != sets_.end())
            return found->second;
        std::shared_ptr<const GlyphSet> made = GlyphSet::render(face, size);
        if (!made)
            return nullptr;
        dropUnused();
        sets_.emplace(key, made);
        return made;
    }

private:
    using Key = std::tuple<FaceFamily, FaceStyle, int, int>;

    // Only sets that no font object holds any more are let go.
    void dropUnused()
    {
        if (sets_.size() < glyphSetsKept)
            return;
        std::erase_if(sets_, [](const auto& entry) { return entry.second.use_count() == 1; });
    }

    std::map<Key, std::shared_ptr<const GlyphSet>> sets_;
};

std::shared_ptr<const GlyphSet> realise(const LOGFONT& font)
{
    static GlyphSetCache cache;
    std::optional<OpenFace> face = openFace(chooseFamily(font), chooseStyle(font));
    if (!face)
        return nullptr;
    return cache.get(*face, SizeRequest{font.lfHeight, font.lfWidth});
}

std::unique_ptr<FontObject> makeFontObject(const LOGFONT& font)
{
    std::shared_ptr<const GlyphSet> glyphs = realise(font);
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
    std::string_view name = familyName(systemFamily);
    std::memcpy(font.lfFaceName, name.data(), std::min<std::size_t>(name.size(), LF_FACESIZE - 1));
    return font;
}

} // namespace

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

std::string_view faceNameOf(const GlyphSet& glyphs) { return familyName(glyphs.family()); }

BYTE pitchAndFamilyOf(const GlyphSet& glyphs)
{
    // The bit called fixed pitch is set for a font of variable pitch.
    BYTE pitch = glyphs.fixedPitch() ? 0 : TMPF_FIXED_PITCH;
    BYTE family = glyphs.fixedPitch() ? FF_MODERN : glyphs.family() == serifFamily ? FF_ROMAN : FF_SWISS;
    return static_cast<BYTE>(TMPF_TRUETYPE | TMPF_VECTOR | pitch | family);
}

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
