// A rendered font as a raster font resource (.FNT, version 3.0) with ABC spacing, so that ink
// left of the pen or past the advance is kept as it was drawn.
#pragma once

#include "outline_render.h"

#include <cstdint>
#include <vector>

namespace fonts {

std::vector<std::uint8_t> fontResourceBytes(const RenderedFont& font);

} // namespace fonts
