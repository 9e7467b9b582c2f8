// The readout steps, one per tick: the digit column, the detail and general texts, and the
// information texts of a sweep without a part.
#include "show/readout.h"

#include "assets/catalogue.h"
#include "compose/layout.h"
#include "compose/show_canvas.h"
#include "compose/static_frame.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "program/int16.h"
#include "program/program.h"
#include "show/random.h"
#include "show/show_state.h"
#include "text/teletype.h"
#include "text/text_colours.h"

namespace {

constexpr std::int16_t digitRows = 24;
constexpr std::int16_t digitRowStep = 12;
constexpr std::int16_t detailFontHeight = 15;
constexpr std::int16_t generalFontHeight = 17;
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);

// Valid only while currentPart is not -1; choosePart stays in its own phase in that case, and a
// sweep without a part uses the info steps, which do not come here.
const PartRecord& currentRecord() { return PartTable.parts[show.currentPart]; }

// The id is kept because secondGeneralText must avoid it and typeInfoTexts counts on from it.
void loadText(std::int16_t id)
{
    show.lastTextId = id;
    LoadString(appInstance, static_cast<UINT>(id), show.textBuffer, sizeof show.textBuffer);
}

// An empty text counts as finished at once, since its length 0 is not above the index.
bool textFinished() { return lstrlen(show.textBuffer) <= show.textIndex; }

void typeText(HDC screen, std::int16_t fontHeight, std::int16_t lineStartX, COLORREF colour)
{
    HFONT font = makeFont(fontHeight);
    HFONT previous = 0;
    if (font)
        previous = SelectObject(showCanvas.Canvas, font);
    teletypeStep(screen, showCanvas.Canvas, show.textBuffer, show.textIndex, lineStartX, show.textCursor, colour);
    // The old font goes back first, because GDI does not delete a font that is still selected into
    // a context.
    if (font) {
        SelectObject(showCanvas.Canvas, previous);
        DeleteObject(font);
    }
    presentRightPanel(screen);
}

void blackenRect(HDC dc, int left, int top, int width, int height)
{
    // BLACKNESS uses no source, hence the zero context.
    BitBlt(dc, left, top, width, height, 0, 0, 0, BLACKNESS);
}

void startReadout()
{
    const PartRecord& part = currentRecord();
    show.readoutStep = RevealDigits;
    show.digitRow = 0;
    show.textIndex = 0;
    show.holdCounter = 0;
    // Detail texts follow the general ones in the string ids: with textBase 100, three general and
    // two detail texts, the id is 103 or 104.
    loadText(int16(part.textBase + part.generalTextCount + randomBelow(part.detailTextCount)));
}

// Each call uncovers one row: fillDigitColumn draws the entire column, but this 12-pixel strip is
// what the call adds to the clip. Row 2 starts 24 pixels below the column's top.
void revealDigits(HDC screen)
{
    const POINT column = layoutAnchors.digitColumn;
    std::int16_t top = int16(column.y + digitRowStep * show.digitRow);
    addDirtyRect(column.x, top, int16(column.x + digitColumnWidth), int16(top + digitRowStep));
    clipToDirtyRegion(screen, showCanvas.Canvas);
    fillDigitColumn(showCanvas.Canvas);
    presentLeftPanel(screen);
    show.digitRow = int16(show.digitRow + 1);
    // readoutStep already names the detail text, so typing starts when playFrames hands the phase
    // back after its first frame.
    if (show.digitRow == digitRows) {
        show.textCursor = layoutAnchors.lowerTextOrigin;
        show.readoutStep = TypeDetailText;
        show.ShowPhase = Views;
        show.viewStep = StartViews;
    }
}

void typeDetailText(HDC screen)
{
    typeText(screen, detailFontHeight, layoutAnchors.lowerTextOrigin.x, red);
    if (!textFinished())
        return;
    const PartRecord& part = currentRecord();
    // The phase stays Readout, so the next call starts the general text without a turn of the
    // views.
    show.readoutStep = TypeGeneralText;
    show.textCursor = layoutAnchors.upperTextOrigin;
    show.textIndex = 0;
    loadText(int16(part.textBase + randomBelow(part.generalTextCount)));
}

void typeGeneralText(HDC screen)
{
    typeText(screen, generalFontHeight, layoutAnchors.upperTextOrigin.x, green);
    if (textFinished()) {
        show.readoutStep = StartReadout;
        show.ShowPhase = Views;
    }
}

// The upper area is cleared and another general text of the part, never the one just shown,
// is typed there.
void secondGeneralText(HDC screen)
{
    const PartRecord& part = currentRecord();
    // With a single general text the loop below could never find a different one.
    if (part.generalTextCount < 2) {
        show.readoutStep = StartReadout;
        show.ShowPhase = Views;
        return;
    }
    const POINT upper = layoutAnchors.upperTextOrigin;
    std::int16_t right = int16(layoutAnchors.rightPanel.x + rightPanelWidth);
    // The cleared strip stops at the top of the view window, so the frame on show is left alone.
    std::int16_t bottom = layoutAnchors.viewWindow.y;
    addDirtyRect(upper.x, upper.y, right, bottom);
    clipToDirtyRegion(screen, showCanvas.Canvas);
    blackenRect(showCanvas.Canvas, upper.x, upper.y, right - upper.x, bottom - upper.y);
    presentRightPanel(screen);
    show.readoutStep = TypeGeneralText;
    show.textCursor = upper;
    show.textIndex = 0;
    show.holdCounter = 0;
    std::int16_t id;
    // lastTextId is the earlier general text, loaded after the detail text. With base 100, three
    // texts and 101 last, draws repeat until 100 or 102 comes.
    do
        id = int16(part.textBase + randomBelow(part.generalTextCount));
    while (id == show.lastTextId);
    loadText(id);
}

void startInfoTexts()
{
    show.readoutStep = TypeInfoTexts;
    show.textIndex = 0;
    show.holdCounter = 0;
    show.infoLine = 0;
    show.textCursor = layoutAnchors.upperTextOrigin;
    // Picks the first id of one of two sets, generalTextBase or generalTextBase + 3. The cursor is
    // set only here and not between the texts, which lets them run on.
    loadText(int16(generalTextBase + 3 * randomBelow(2)));
}

// The three texts of a set run on one below the other.
void typeInfoTexts(HDC screen)
{
    typeText(screen, generalFontHeight, layoutAnchors.upperTextOrigin.x, green);
    if (!textFinished())
        return;
    show.infoLine = int16(show.infoLine + 1);
    if (show.infoLine < 3) {
        show.textIndex = 0;
        // LoadString is called directly so that lastTextId stays at the first id: the set is n, n
        // + 1, n + 2. Through loadText the third would become n + 3.
        LoadString(appInstance, static_cast<UINT>(show.lastTextId + show.infoLine), show.textBuffer,
                   sizeof show.textBuffer);
    } else {
        show.readoutStep = HoldAndClear;
    }
}

void holdAndClear(HDC screen)
{
    std::int16_t waited = show.holdCounter;
    show.holdCounter = int16(waited + 1);
    // Calls that find 0 to 19 in the counter only wait; the twenty-first clears.
    if (waited < 20)
        return;
    const POINT upper = layoutAnchors.upperTextOrigin;
    const POINT panel = layoutAnchors.rightPanel;
    addDirtyRect(upper.x, upper.y, int16(panel.x + 300), int16(panel.y + panelHeight));
    clipToDirtyRegion(screen, showCanvas.Canvas);
    blackenRect(showCanvas.Canvas, panel.x, panel.y, rightPanelWidth, panelHeight);
    presentRightPanel(screen);
    show.holdCounter = 0;
    show.readoutStep = StartReadout;
    show.ShowPhase = ChoosePart;
}

} // namespace

void runReadout(HDC screen)
{
    switch (show.readoutStep) {
    case StartReadout: startReadout(); break;
    case SecondGeneralText: secondGeneralText(screen); break;
    case StartInfoTexts: startInfoTexts(); break;
    case RevealDigits: revealDigits(screen); break;
    case TypeGeneralText: typeGeneralText(screen); break;
    case TypeDetailText: typeDetailText(screen); break;
    case TypeInfoTexts: typeInfoTexts(screen); break;
    case HoldAndClear: holdAndClear(screen); break;
    }
}

void fillDigitColumn(HDC dc)
{
    HFONT font = makeFont(detailFontHeight);
    HFONT previous = 0;
    if (font)
        previous = SelectObject(dc, font);
    TextColours kept = setTextColours(dc, green, RGB(0, 0, 0));
    int oldMode = SetBkMode(dc, TRANSPARENT);

    const POINT column = layoutAnchors.digitColumn;
    for (std::int16_t row = 0; row < digitRows; ++row) {
        char digits[9];
        // Gives 3 to 8 digits, so the nine chars have room for the terminator.
        std::int16_t count = int16(3 + randomBelow(6));
        for (std::int16_t i = 0; i < count; ++i)
            digits[i] = static_cast<char>('0' + randomBelow(10));
        digits[count] = '\0';
        TextOut(dc, column.x, column.y + digitRowStep * row, digits, count);
    }

    if (font) {
        SelectObject(dc, previous);
        DeleteObject(font);
    }
    restoreTextColours(dc, kept);
    SetBkMode(dc, oldMode);
}
