// The installed faces the layer draws text with: a small table of families with one file per
// style, opened through FreeType once and kept for the life of the process.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>
#include <string_view>

namespace platform::gdi {

enum class FaceStyle { Regular, Bold, Italic, BoldItalic };

enum class FaceFamily {
    LiberationSansNarrow,
    LiberationSans,
    LiberationSerif,
    LiberationMono,
    DejaVuSans,
    DejaVuSansCondensed,
    DejaVuSansMono,
};

// The family whose name matches (without regard to case), if the layer knows it.
std::optional<FaceFamily> familyFromName(std::string_view name);
std::string_view familyName(FaceFamily family);

struct OpenFace {
    FT_Face face = nullptr;
    FaceFamily family{};
    FaceStyle style{};
};

// The face of this family and style or the nearest installed one: the family's regular
// style, then the other families in table order, each in the style asked for and then
// regular. Empty only when no face at all can be opened.
std::optional<OpenFace> openFace(FaceFamily family, FaceStyle style);

} // namespace platform::gdi
