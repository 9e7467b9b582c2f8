// The layer's baked fonts: the raster font resources compiled into its font module (as the
// platform's system fonts came in font files of their own), read once and kept for the run.
#pragma once

#include "gdi/glyph_set.h"
#include "platform/resources.h"

#include <memory>
#include <vector>

// The layer's font module (resources/fonts.rc), defined by the generated code.
const platform::ResourceModule& layerFontResources();

namespace platform::gdi {

using BakedFonts = std::vector<std::shared_ptr<const GlyphSet>>;

// The FONT resources of a module that read well, in the module's order; a malformed one is
// left out.
BakedFonts readFontResources(const ResourceModule& module);

// Those of the layer's font module.
const BakedFonts& bakedFonts();

} // namespace platform::gdi
