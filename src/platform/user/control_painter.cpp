// The dialog look, drawn in the system colours with the dialog font: outlines with clipped
// corners, two-pixel bevels, pixel-drawn check marks and radio circles, dotted focus.
#include "user/control_painter.h"

#include "core/handle_table.h"
#include "core/int16.h"
#include "gdi/dc.h"
#include "gdi/draw.h"
#include "gdi/font.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

namespace platform::user::painter {
namespace {

// The dialog font's cell, asked of the font code; the real line height comes from lineHeight().
constexpr int dialogCellHeight = 16;
constexpr int dialogCharWidth = 8;
// The side of a check box, which the button code also counts on when it places mark and label.
constexpr int markCell = 13;

// Goes through fill(), as the lines do, so an unknown device context simply draws nothing.
void pixel(HDC dc, int x, int y, COLORREF colour)
{
    fill(dc, RECT{int16(x), int16(y), int16(x + 1), int16(y + 1)}, colour);
}

// `right` is exclusive: 2 to 4 paints columns 2 and 3.
void hline(HDC dc, int left, int right, int y, COLORREF colour)
{
    fill(dc, RECT{int16(left), int16(y), int16(right), int16(y + 1)}, colour);
}

void vline(HDC dc, int x, int top, int bottom, COLORREF colour)
{
    fill(dc, RECT{int16(x), int16(top), int16(x + 1), int16(bottom)}, colour);
}

// Light on the top and left edges, shadow on the bottom and right, `depth` pixels wide.
void bevel(HDC dc, RECT r, int depth, COLORREF light, COLORREF dark)
{
    // Each step draws one ring further in. The dark sides come after the light ones, so the two
    // corners they share, bottom left and top right, end up dark.
    for (int i = 0; i < depth; ++i) {
        hline(dc, r.left + i, r.right - i, r.top + i, light);
        vline(dc, r.left + i, r.top + i, r.bottom - i, light);
        hline(dc, r.left + i, r.right - i, r.bottom - 1 - i, dark);
        vline(dc, r.right - 1 - i, r.top + i, r.bottom - i, dark);
    }
}

// A null font stands for the dialog font, here and in widthOf().
const gdi::GlyphSet& glyphs(HFONT font = HFONT()) { return *gdi::glyphsForDrawing(font ? font : dialogFont()); }

// The text as drawn: prefixes removed, with the position of the underlined character.
struct Stripped {
    std::string text;
    // Counts in the stripped text, not in the label: "E&xit" gives "Exit" and 1.
    std::optional<std::size_t> underline;
};

// An ampersand marks the character after it, a double one stands for itself, and one at the very
// end is kept. Only the first mark counts: "a&&b&c" gives "a&bc" with position 3. Without
// `prefixes` the text passes unchanged.
Stripped stripPrefixes(std::string_view text, bool prefixes)
{
    Stripped out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (prefixes && text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && !out.underline)
                out.underline = out.text.size();
        }
        out.text += text[i];
    }
    return out;
}

// The sum of the glyphs' advances, one byte to a character. Ampersands count here, so labels must
// be stripped first.
int widthOf(std::string_view text, HFONT font = HFONT())
{
    int width = 0;
    const gdi::GlyphSet& set = glyphs(font);
    for (char c : text)
        width += set.glyph(static_cast<unsigned char>(c)).advance;
    return width;
}

// Breaks one paragraph between words so that each line fits the width; a word wider than
// the width stands alone on its line.
void wrapParagraph(std::string_view paragraph, int width, const TextLayout& layout, std::vector<std::string>& lines)
{
    // Measured as it will be drawn, without prefixes, while the line itself keeps its ampersands
    // for drawText() to strip later.
    auto fits = [&](const std::string& candidate) {
        return widthOf(stripPrefixes(candidate, layout.prefixes).text, layout.font) <= width;
    };
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        std::size_t end = paragraph.find(' ', at);
        std::string_view word = paragraph.substr(at, end == std::string_view::npos ? end : end - at);
        // The space is put back only between words of one line; a line broken here neither ends
        // nor starts with the space at the break.
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The test for an empty line lets a word that is too wide stand alone instead of putting
        // an empty line before it.
        if (!line.empty() && !fits(candidate)) {
            lines.push_back(line);
            line = std::string(word);
        } else {
            line = candidate;
        }
        if (end == std::string_view::npos)
            break;
        at = end + 1;
    }
    // The last line is always added, so an empty paragraph still takes up one blank line.
    lines.push_back(line);
}

// Centred text wider than its rectangle sticks out on both sides: 60 pixels in a rectangle from 0
// to 40 start at -10.
int lineLeft(const RECT& rect, int width, Align align)
{
    switch (align) {
    case Align::Left: return rect.left;
    case Align::Centre: return rect.left + (rect.right - rect.left - width) / 2;
    case Align::Right: return rect.right - width;
    }
    return rect.left;
}

void drawLine(HDC dc, int x, int y, std::string_view line, COLORREF colour)
{
    SetTextColor(dc, colour);
    TextOut(dc, x, y, line.data(), static_cast<int>(line.size()));
}

} // namespace

// The colours are asked for at each use, so a change of the system colours shows with the next
// painting.
COLORREF face() { return GetSysColor(COLOR_BTNFACE); }
COLORREF shadow() { return GetSysColor(COLOR_BTNSHADOW); }
COLORREF highlight() { return GetSysColor(COLOR_BTNHIGHLIGHT); }
COLORREF windowBackground() { return GetSysColor(COLOR_WINDOW); }
COLORREF text() { return GetSysColor(COLOR_WINDOWTEXT); }

HFONT dialogFont()
{
    // Made once, at first use, and kept for the whole run, so callers must not delete it.
    static const HFONT font = [] {
        LOGFONT request{};
        request.lfHeight = dialogCellHeight;
        request.lfWidth = dialogCharWidth;
        request.lfWeight = FW_BOLD;
        std::string_view name = gdi::faceNameOf(*gdi::glyphsForDrawing(gdi::systemFont()));
        // At most LF_FACESIZE - 1 characters are copied; the zeroed request supplies the end of
        // the string.
        std::copy_n(name.data(), std::min<std::size_t>(name.size(), LF_FACESIZE - 1), request.lfFaceName);
        HFONT made = gdi::permanentFont(request);
        // If no such font can be made the system font serves, so the result can be selected either
        // way.
        return made ? made : gdi::systemFont();
    }();
    return font;
}

HFONT regularFont()
{
    static const HFONT font = [] {
        LOGFONT request{};
        request.lfHeight = dialogCellHeight;
        // No width is requested here, unlike the dialog font, so the font's own proportions
        // decide. The dialog font is the fallback.
        request.lfWeight = FW_NORMAL;
        std::string_view name = gdi::faceNameOf(*gdi::glyphsForDrawing(gdi::systemFont()));
        std::copy_n(name.data(), std::min<std::size_t>(name.size(), LF_FACESIZE - 1), request.lfFaceName);
        HFONT made = gdi::permanentFont(request);
        return made ? made : dialogFont();
    }();
    return font;
}

// This is the dialog font's height; drawText() uses it as the line step for other fonts too.
int lineHeight() { return glyphs().metrics().height; }

// An unknown context or an empty or reversed rectangle draws nothing, so the painters can pass the
// sizes of very small controls without a check.
void fill(HDC dc, const RECT& rect, COLORREF colour)
{
    if (gdi::DeviceContext* context = gdi::findDC(dc); context && rect.left < rect.right && rect.top < rect.bottom)
        gdi::fillSolid(*context, rect, colour);
}

// The right and bottom of the rectangle are exclusive, so those lines lie one pixel inside.
void outline(HDC dc, const RECT& r, COLORREF colour)
{
    hline(dc, r.left, r.right, r.top, colour);
    hline(dc, r.left, r.right, r.bottom - 1, colour);
    vline(dc, r.left, r.top, r.bottom, colour);
    vline(dc, r.right - 1, r.top, r.bottom, colour);
}

// Every second pixel counted from the top left: a width of 5 has dots at 0, 2 and 4.
void dottedFocus(HDC dc, const RECT& r)
{
    for (int x = r.left; x < r.right; x += 2) {
        pixel(dc, x, r.top, text());
        pixel(dc, x, r.bottom - 1, text());
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        pixel(dc, r.left, y, text());
        pixel(dc, r.right - 1, y, text());
    }
}

// Draws from the outside in: background, rounded outline, face, bevel, label, focus. The
// background goes first because the open corners let it show.
void pushButton(HDC dc, const RECT& r, std::string_view label, const ButtonLook& look)
{
    fill(dc, r, windowBackground());
    // The default button's outline is twice as thick, and its face shrinks by as much.
    int thickness = look.thickOutline ? 2 : 1;
    for (int i = 0; i < thickness; ++i) {
        // The corners stay open, which rounds the outline.
        hline(dc, r.left + 1, r.right - 1, r.top + i, text());
        hline(dc, r.left + 1, r.right - 1, r.bottom - 1 - i, text());
        vline(dc, r.left + i, r.top + 1, r.bottom - 1, text());
        vline(dc, r.right - 1 - i, r.top + 1, r.bottom - 1, text());
    }
    RECT inner{int16(r.left + thickness), int16(r.top + thickness), int16(r.right - thickness),
               int16(r.bottom - thickness)};
    fill(dc, inner, face());
    int shift = 0;
    if (look.pressed) {
        // The pressed look has a shadow along the top and left only, and the label moves two
        // pixels down and right with it.
        hline(dc, inner.left, inner.right, inner.top, shadow());
        vline(dc, inner.left, inner.top, inner.bottom, shadow());
        shift = 2;
    } else {
        bevel(dc, inner, 2, highlight(), shadow());
    }
    int textHeight = lineHeight();
    Stripped shown = stripPrefixes(label, true);
    int width = widthOf(shown.text);
    // With an inner rectangle from 1 to 27 and a line of 16 the label starts at row 6, or 8 when
    // pressed. Left and right move together, so the centring inside moves by the same two pixels.
    RECT textRect{int16(inner.left + shift), int16((inner.top + inner.bottom - textHeight) / 2 + shift),
                  int16(inner.right + shift), int16(inner.bottom + shift)};
    drawText(dc, textRect, label, TextLayout{.align = Align::Centre, .wrap = false, .enabled = look.enabled});
    if (look.focused) {
        // The same centring as in drawText(), with the width of the stripped label, so that the
        // dots surround the letters as drawn.
        int left = lineLeft(textRect, width, Align::Centre);
        dottedFocus(dc, RECT{int16(left - 2), int16(textRect.top - 1), int16(left + width + 2),
                             int16(textRect.top + textHeight + 1)});
    }
}

void raisedBox(HDC dc, const RECT& r)
{
    outline(dc, r, text());
    RECT inner{int16(r.left + 1), int16(r.top + 1), int16(r.right - 1), int16(r.bottom - 1)};
    fill(dc, inner, face());
    bevel(dc, inner, 1, highlight(), shadow());
}

void checkMark(HDC dc, int x, int y, bool checked, bool pressed)
{
    RECT box{int16(x), int16(y), int16(x + markCell), int16(y + markCell)};
    fill(dc, box, windowBackground());
    outline(dc, box, text());
    // A second outline inside the first makes the edge two pixels thick while the button is held.
    if (pressed)
        outline(dc, RECT{int16(x + 1), int16(y + 1), int16(x + markCell - 1), int16(y + markCell - 1)}, text());
    if (!checked)
        return;
    // A cross from corner to corner, as the period's boxes showed a check.
    for (int i = 2; i < markCell - 2; ++i) {
        // Both diagonals run from row 2 to row 10 and cross in the middle, at 6, which keeps one
        // white pixel between the cross and the outline.
        pixel(dc, x + i, y + i, text());
        pixel(dc, x + markCell - 1 - i, y + i, text());
    }
}

void radioMark(HDC dc, int x, int y, bool checked, bool pressed)
{
    // Spans of the 12-pixel circle's outline, row by row: first column and width of the ring.
    static constexpr int ring[12][2] = {{4, 4},  {2, 8},  {1, 10}, {1, 10}, {0, 12}, {0, 12},
                                        {0, 12}, {0, 12}, {1, 10}, {1, 10}, {2, 8},  {4, 4}};
    for (int row = 0; row < 12; ++row) {
        int left = x + ring[row][0];
        int right = left + ring[row][1];
        // The inside of the circle is whitened row by row, so the corners around it keep what was
        // there.
        hline(dc, left, right, y + row, windowBackground());
        bool edge = row == 0 || row == 11;
        // The top and bottom rows are solid arcs; the other rows get only their two end pixels.
        if (edge) {
            hline(dc, left, right, y + row, text());
            continue;
        }
        pixel(dc, left, y + row, text());
        pixel(dc, right - 1, y + row, text());
        if (pressed && row > 0 && row < 11) {
            pixel(dc, left + 1, y + row, text());
            pixel(dc, right - 2, y + row, text());
        }
    }
    // Row 1 begins at column 2 but the arc above it at column 4; these short pieces close such
    // gaps at all four shoulders of the circle.
    hline(dc, x + 2, x + 4, y + 1, text());
    hline(dc, x + 8, x + 10, y + 1, text());
    hline(dc, x + 2, x + 4, y + 10, text());
    hline(dc, x + 8, x + 10, y + 10, text());
    if (checked) {
        // Two overlapping rectangles, 4 by 6 and 6 by 4, make a dot of 6 by 6 without its corners.
        fill(dc, RECT{int16(x + 4), int16(y + 3), int16(x + 8), int16(y + 9)}, text());
        fill(dc, RECT{int16(x + 3), int16(y + 4), int16(x + 9), int16(y + 8)}, text());
    }
}

void groupFrame(HDC dc, const RECT& r, std::string_view label, bool enabled)
{
    // The top line of the frame runs through the middle of the label's height.
    int half = lineHeight() / 2;
    outline(dc, RECT{r.left, int16(r.top + half), r.right, r.bottom}, text());
    if (label.empty())
        return;
    Stripped shown = stripPrefixes(label, true);
    int width = widthOf(shown.text);
    // The label's patch starts 8 pixels in and is 4 wider than the text. It is filled before the
    // text is drawn, which cuts the frame's line with two pixels to spare on either side.
    RECT textRect{int16(r.left + 8), r.top, int16(r.left + 8 + width + 4), int16(r.top + lineHeight())};
    fill(dc, textRect, windowBackground());
    textRect.left = int16(textRect.left + 2);
    drawText(dc, textRect, label, TextLayout{.wrap = false, .enabled = enabled});
}

// Splits at line feeds and drops a carriage return before them: "a\r\nb\n" gives "a" and "b". An
// empty text gives one empty line, so the result is never empty.
std::vector<std::string> layoutLines(std::string_view text, int width, const TextLayout& layout)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (;;) {
        std::size_t end = text.find('\n', at);
        std::string_view paragraph = text.substr(at, end == std::string_view::npos ? end : end - at);
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.remove_suffix(1);
        if (layout.wrap)
            wrapParagraph(paragraph, width, layout, lines);
        else
            lines.emplace_back(paragraph);
        // A line break ends its line; one at the very end starts no further line.
        if (end == std::string_view::npos || end + 1 == text.size())
            return lines;
        at = end + 1;
    }
}

// Draws from the top of the rectangle down and returns the row below the last line. The bottom of
// the rectangle is not looked at: a text with too many lines runs past it.
int drawText(HDC dc, const RECT& rect, std::string_view textToDraw, const TextLayout& layout)
{
    HFONT font = layout.font ? layout.font : dialogFont();
    HFONT oldFont = SelectObject(dc, font);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    // A disabled text is drawn in the shadow colour, whatever colour the layout asks for.
    COLORREF colour = layout.enabled ? layout.colour : shadow();
    int y = rect.top;
    int height = lineHeight();
    int ascent = glyphs(font).metrics().ascent;
    for (const std::string& raw : layoutLines(textToDraw, rect.right - rect.left, layout)) {
        Stripped line = stripPrefixes(raw, layout.prefixes);
        // Measured with the font that draws the line; a different one would put the centring and
        // the underline out of place.
        int x = lineLeft(rect, widthOf(line.text, font), layout.align);
        drawLine(dc, x, y, line.text, colour);
        if (line.underline) {
            // For "E&xit" the line starts after the width of "E". It is a pixel shorter than the
            // letter's advance, so it stays clear of the next letter.
            int under = x + widthOf(std::string_view(line.text).substr(0, *line.underline), font);
            int advance = glyphs(font).glyph(static_cast<unsigned char>(line.text[*line.underline])).advance;
            hline(dc, under, under + advance - 1, y + ascent + 1, colour);
        }
        y += height;
    }
    // The mode and font go back as they were, since the context belongs to the caller.
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    return y;
}

// Counts ampersands as characters, for text that is shown as it is; labelWidth() is for labels
// with prefixes.
int textWidth(std::string_view textToMeasure) { return widthOf(textToMeasure); }

int labelWidth(std::string_view label) { return widthOf(stripPrefixes(label, true).text); }

// The mark takes seven of these nine pixels and passwordMarks() starts it one pixel in, which
// leaves one free on each side.
int passwordMarkWidth() { return dialogCharWidth + 1; }

void passwordMarks(HDC dc, int x, int top, std::size_t count, COLORREF colour)
{
    // A seven-pixel asterisk of four strokes, standing at the middle of the letters' height.
    static constexpr std::uint8_t mark[7] = {0x10, 0x92, 0x54, 0x38, 0x54, 0x92, 0x10};
    gdi::DeviceContext* context = gdi::findDC(dc);
    if (!context)
        return;
    // With an ascent of 13 the marks start 4 rows below `top`.
    int markTop = top + (glyphs().metrics().ascent - 7) / 2 + 1;
    for (std::size_t i = 0; i < count; ++i, x += passwordMarkWidth())
        gdi::fillMask(*context, x + 1, markTop, 7, 7, mark, 1, colour);
}

// The underlined character in upper case, or 0 when the label has none: "E&xit" gives 'X', "A &&
// B" gives 0.
char mnemonicOf(std::string_view label)
{
    Stripped shown = stripPrefixes(label, true);
    if (!shown.underline)
        return 0;
    // The cast to unsigned char is needed because toupper() is undefined for negative values,
    // which characters above 127 can have.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(shown.text[*shown.underline])));
}

} // namespace platform::user::painter
