// Font objects behind HFONT handles: the logical font asked for and the baked font it was
// mapped to, plus the stock system font every fresh context starts with.
#pragma once

#include "core/handle_table.h"
#include "gdi/font_faces.h"
#include "platform/gdi_text.h"

#include <memory>
#include <string_view>

namespace platform::gdi {

// What the handle table keeps behind an HFONT (ObjectKind::Font).
struct FontObject : Object {
    LOGFONT request{};
    std::shared_ptr<const GlyphSet> glyphs;
};

// The baked font nearest to the request, as a raster font mapper chooses: the face named if one
// is baked, the pitch and family asked for, then the nearest height (a smaller font before a
// larger), weight, width and slant; ties go to the first in the fonts' order. Null when nothing
// can meet the request: a character set other than ANSI (or the default), a height or width
// beyond what the layer carries, or no fonts at all.
std::shared_ptr<const GlyphSet> mapFont(const LOGFONT& request, const BakedFonts& fonts);

// The permanent stock system font (GetStockObject(SYSTEM_FONT)): a bold narrow sans of cell
// height 17. Made on first use; 0 only when no font is baked.
HFONT systemFont();

// A permanent font for the layer's own drawing (dialogs, window captions): never counted,
// never deleted. 0 when the request matches no baked font.
HFONT permanentFont(const LOGFONT& request);

// The glyphs of a font handle, or null for a stale or wrong-kind handle.
const GlyphSet* glyphsOf(HFONT font);

// The glyphs a context with this font draws in: its own, or the system font's when the
// handle no longer names a font. Null only when no font is baked.
const GlyphSet* glyphsForDrawing(HFONT font);

// The name GetTextFace reports for the glyphs' face.
std::string_view faceNameOf(const GlyphSet& glyphs);

} // namespace platform::gdi
