// Font objects behind HFONT handles: the logical font asked for and the glyph set it was
// mapped to, plus the stock system font every fresh context starts with.
#pragma once

#include "core/handle_table.h"
#include "gdi/glyph_set.h"
#include "platform/gdi_text.h"

#include <memory>
#include <string_view>

namespace platform::gdi {

// What the handle table keeps behind an HFONT (ObjectKind::Font).
struct FontObject : Object {
    LOGFONT request{};
    std::shared_ptr<const GlyphSet> glyphs;
};

// The permanent stock system font (GetStockObject(SYSTEM_FONT)): a bold narrow sans of cell
// height 17. Made on first use; 0 only when no face at all is installed.
HFONT systemFont();

// A permanent font for the layer's own drawing (dialogs, window captions): never counted,
// never deleted. 0 only when no face is installed.
HFONT permanentFont(const LOGFONT& request);

// The glyphs of a font handle, or null for a stale or wrong-kind handle.
const GlyphSet* glyphsOf(HFONT font);

// The glyphs a context with this font draws in: its own, or the system font's when the
// handle no longer names a font. Null only when no face is installed.
const GlyphSet* glyphsForDrawing(HFONT font);

// The name GetTextFace reports for the glyphs' face, and its pitch and family as text
// metrics give them.
std::string_view faceNameOf(const GlyphSet& glyphs);
BYTE pitchAndFamilyOf(const GlyphSet& glyphs);

} // namespace platform::gdi
