// Baked fonts are found by their resource type alone, in the order the font module lists them.
#include "gdi/font_faces.h"

namespace platform::gdi {
namespace {

constexpr WORD fontResourceType = 8;

} // namespace

BakedFonts readFontResources(const ResourceModule& module)
{
    BakedFonts fonts;
    for (std::size_t i = 0; i < module.count; ++i) {
        const ResourceEntry& entry = module.entries[i];
        if (entry.type.name || entry.type.id != fontResourceType)
            continue;
        if (std::shared_ptr<const GlyphSet> font = GlyphSet::read(entry.data, entry.size))
            fonts.push_back(std::move(font));
    }
    return fonts;
}

const BakedFonts& bakedFonts()
{
    static const BakedFonts fonts = readFontResources(layerFontResources());
    return fonts;
}

} // namespace platform::gdi
