// One typed character per call, its opaque cell and the block cursor behind it; the fonts of
// the readout.
#include "text/teletype.h"

#include "compose/layout.h"
#include "platform/gdi.h"
#include "program/int16.h"
#include "settings/settings.h"
#include "sound/sound_effects.h"
#include "text/text_colours.h"

SIZE cursorCell = {0, 0};

namespace {

constexpr char cursorGlyph[] = "X";

SIZE textExtent(HDC dc, const char* text, int count)
{
    DWORD extent = GetTextExtent(dc, text, count);
    return {int16(LOWORD(extent)), int16(HIWORD(extent))};
}

// The cursor block at the end of the line is blanked up to the right panel's right edge;
// then the cursor moves to the start of the next line.
void newLine(HDC screen, HDC drawing, std::int16_t lineStartX, POINT& cursor)
{
    std::int16_t panelRight = int16(layoutAnchors.rightPanel.x + rightPanelWidth);
    std::int16_t right = int16(cursor.x + cursorCell.cx);
    if (right > panelRight)
        right = panelRight;
    addDirtyRect(cursor.x, cursor.y, right, int16(cursor.y + cursorCell.cy));
    clipToDirtyRegion(screen, drawing);
    BitBlt(drawing, cursor.x, cursor.y, cursorCell.cx, cursorCell.cy, 0, 0, 0, BLACKNESS);
    cursor.x = lineStartX;
    cursor.y = int16(cursor.y + teletypeLineStep);
}

} // namespace

void teletypeStep(HDC screen, HDC drawing, const char* text, std::int16_t& index, std::int16_t lineStartX,
                  POINT& cursor, COLORREF colour)
{
    while (text[index] == '\n') {
        newLine(screen, drawing, lineStartX, cursor);
        index = int16(index + 1);
    }
    if (text[index] == '\0')
        return;
    if (settings.teletypeSound) {
        soundRequest.slot = 1;
        soundRequest.pauseTicks = 1;
    }

    SIZE character = textExtent(drawing, &text[index], 1);
    cursorCell = textExtent(drawing, cursorGlyph, 1);
    addDirtyRect(cursor.x, cursor.y, int16(cursor.x + character.cx + cursorCell.cx), int16(cursor.y + character.cy));
    clipToDirtyRegion(screen, drawing);

    TextColours kept = setTextColours(drawing, colour, RGB(0, 0, 0));
    int oldMode = SetBkMode(drawing, OPAQUE);
    TextOut(drawing, cursor.x, cursor.y, &text[index], 1);

    RECT block = {int16(cursor.x + character.cx), cursor.y, int16(cursor.x + character.cx + cursorCell.cx),
                  int16(cursor.y + cursorCell.cy)};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(drawing, &block, brush);
    DeleteObject(brush);

    restoreTextColours(drawing, kept);
    SetBkMode(drawing, oldMode);
    cursor.x = int16(cursor.x + character.cx);
    index = int16(index + 1);
}

void resetTeletype() { cursorCell = SIZE{0, 0}; }

HFONT makeFont(std::int16_t height)
{
    LOGFONT font{};
    font.lfHeight = height;
    return CreateFontIndirect(&font);
}
