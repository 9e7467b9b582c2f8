// The warning steps, one per tick, drawn straight on the screen context.
#include "show/warning.h"

#include "assets/catalogue.h"
#include "compose/show_canvas.h"
#include "compose/static_frame.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "program/int16.h"
#include "program/program.h"
#include "show/show_state.h"
#include "text/teletype.h"
#include "text/text_colours.h"

namespace {

// Compared with the count before it is raised, so 15 calls wait and the sixteenth goes through.
constexpr std::int16_t messageWait = 15;
constexpr std::int16_t messageLeft = 10;
constexpr COLORREF red = RGB(255, 0, 0);

// Zeroing the index and the wait makes each message start at its first character after a pause of
// its own. The typing cursor is left alone, so the next message goes on where the last one ended.
void loadMessage(std::int16_t id)
{
    LoadString(appInstance, static_cast<UINT>(id), show.warningText, sizeof show.warningText);
    show.warningIndex = 0;
    show.warningWait = 0;
}

// Counts one call; true once the 15 idle ticks have passed.
bool waitOver()
{
    // The count is not cleared here: once the wait is over, later calls keep returning true, which
    // lets typeMessage type on every tick until loadMessage zeroes it.
    std::int16_t waited = show.warningWait;
    show.warningWait = int16(waited + 1);
    return waited >= messageWait;
}

void blankScreen(HDC screen)
{
    // A group is three consecutive string ids, and the group moves on before it is used: 0, 3, 6,
    // 9, then 12 exceeds 11 and wraps to 0.
    warningGroup = int16(warningGroup + 3);
    if (warningGroup > 11)
        warningGroup = 0;
    BitBlt(screen, 0, 0, showCanvas.screenW, showCanvas.screenH, 0, 0, 0, BLACKNESS);
    show.warningStep = ShowLogo;
}

// A one-bit logo takes the text colour for its dark pixels and the background for its light
// ones, so it shows red on black.
void showLogo(HDC screen)
{
    const DecorationTile& logo = DecorationTable[slotLogo];
    TextColours kept = setTextColours(screen, red, RGB(0, 0, 0));
    HBITMAP previous = SelectObject(showCanvas.ScratchDC, logo.image);
    BitBlt(screen, showCanvas.screenW / 2 - logo.width / 2, 10, logo.width, logo.height, showCanvas.ScratchDC, 0, 0,
           SRCCOPY);
    SelectObject(showCanvas.ScratchDC, previous);
    restoreTextColours(screen, kept);

    loadMessage(warningGroup);
    // Ten pixels below the logo, whose top is at 10: a logo 60 high puts the first line at 80.
    show.warningCursor = {messageLeft, int16(10 + logo.height + 10)};
    show.warningStep = TypeFirstMessage;
}

void typeMessage(HDC screen)
{
    if (!waitOver())
        return;
    teletypeStep(screen, screen, show.warningText, show.warningIndex, messageLeft, show.warningCursor, red);
    // The step that types the last character also ends the message: with 5 characters the index
    // reaches 5 and the test fails.
    if (lstrlen(show.warningText) > show.warningIndex)
        return;
    switch (show.warningStep) {
    case TypeFirstMessage:
        loadMessage(int16(warningGroup + 1));
        show.warningStep = TypeSecondMessage;
        break;
    case TypeSecondMessage:
        loadMessage(int16(warningGroup + 2));
        show.warningStep = TypeThirdMessage;
        break;
    default:
        // No message is loaded here, so the count is cleared by hand to give the hold its own
        // pause.
        show.warningWait = 0;
        show.warningStep = HoldAndRestore;
        break;
    }
}

void holdAndRestore(HDC screen)
{
    if (!waitOver())
        return;
    show.warningWait = 0;
    show.ShowPhase = ChoosePart;
    show.warningStep = BlankScreen;
    // Typing left a clip on the screen; unless it is lifted, the blackout and the copy would reach
    // only the clipped area.
    SelectClipRgn(screen, 0);
    BitBlt(screen, 0, 0, showCanvas.screenW, showCanvas.screenH, 0, 0, 0, BLACKNESS);
    presentAll(screen);
}

} // namespace

void runWarning(HDC screen)
{
    switch (show.warningStep) {
    case BlankScreen: blankScreen(screen); break;
    case ShowLogo: showLogo(screen); break;
    case TypeFirstMessage:
    case TypeSecondMessage:
    case TypeThirdMessage: typeMessage(screen); break;
    case HoldAndRestore: holdAndRestore(screen); break;
    }
}
