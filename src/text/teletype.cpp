// One typed character per call, its opaque cell and the block cursor behind it; the fonts of
// the readout.
#include "text/teletype.h"

#include "compose/layout.h"
#include "platform/gdi.h"
#include "settings/settings.h"
#include "sound/sound_effects.h"

SIZE cursorCell = {0, 0};

namespace {

constexpr char cursorGlyph[] = "X";

SIZE textExtent(HDC dc, const char* text, int count)
{
    DWORD extent = GetTextExtent(dc, text, count);
    return {static_cast<std::int16_t>(LOWORD(extent)), static_cast<std::int16_t>(HIWORD(extent))};
}

void clipBoth(HDC screen, HDC drawing)
{
    SelectClipRgn(screen, DirtyRegion);
    SelectClipRgn(drawing, DirtyRegion);
}

// The cursor block at the end of the line is blanked up to the right panel's right edge;
// then the cursor moves to the start of the next line.
void newLine(HDC screen, HDC drawing, std::int16_t lineStartX, POINT& cursor)
{
    std::int16_t panelRight = static_cast<std::int16_t>(layoutAnchors.rightPanel.x + rightPanelWidth);
    std::int16_t right = static_cast<std::int16_t>(cursor.x + cursorCell.cx);
    if (right > panelRight)
        right = panelRight;
    addDirtyRect(cursor.x, cursor.y, right, static_cast<std::int16_t>(cursor.y + cursorCell.cy));
    clipBoth(screen, drawing);
    BitBlt(drawing, cursor.x, cursor.y, cursorCell.cx, cursorCell.cy, 0, 0, 0, BLACKNESS);
    cursor.x = lineStartX;
    cursor.y = static_cast<std::int16_t>(cursor.y + teletypeLineStep);
}

} // namespace

void teletypeStep(HDC screen, HDC drawing, const char* text, std::int16_t& index, std::int16_t lineStartX,
                  POINT& cursor, COLORREF colour)
{
    while (text[index] == '\n') {
        newLine(screen, drawing, lineStartX, cursor);
        index = static_cast<std::int16_t>(index + 1);
    }
    if (text[index] == '\0')
        return;
    if (settings.teletypeSound) {
        soundRequest.slot = 1;
        soundRequest.pauseTicks = 1;
    }

    SIZE character = textExtent(drawing, &text[index], 1);
    cursorCell = textExtent(drawing, cursorGlyph, 1);
    addDirtyRect(cursor.x, cursor.y, static_cast<std::int16_t>(cursor.x + character.cx + cursorCell.cx),
                 static_cast<std::int16_t>(cursor.y + character.cy));
    clipBoth(screen, drawing);

    COLORREF oldText = SetTextColor(drawing, colour);
    COLORREF oldBack = SetBkColor(drawing, RGB(0, 0, 0));
    int oldMode = SetBkMode(drawing, OPAQUE);
    TextOut(drawing, cursor.x, cursor.y, &text[index], 1);

    RECT block = {static_cast<std::int16_t>(cursor.x + character.cx), cursor.y,
                  static_cast<std::int16_t>(cursor.x + character.cx + cursorCell.cx),
                  static_cast<std::int16_t>(cursor.y + cursorCell.cy)};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(drawing, &block, brush);
    DeleteObject(brush);

    SetTextColor(drawing, oldText);
    SetBkColor(drawing, oldBack);
    SetBkMode(drawing, oldMode);
    cursor.x = static_cast<std::int16_t>(cursor.x + character.cx);
    index = static_cast<std::int16_t>(index + 1);
}

void resetTeletype() { cursorCell = SIZE{0, 0}; }

HFONT makeFont(std::int16_t height)
{
    LOGFONT font{};
    font.lfHeight = height;
    return CreateFontIndirect(&font);
}
