// The show's setup, the three branches of the frame tick, and the full repaint.
#include "shell/frame_tick.h"

#include "assets/catalogue.h"
#include "assets/loader.h"
#include "compose/layout.h"
#include "compose/static_frame.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "settings/settings.h"
#include "shell/random.h"
#include "show/director.h"
#include "show/readout.h"
#include "show/scan.h"
#include "show/show_state.h"
#include "show/views.h"
#include "show/warning.h"
#include "sound/sound_effects.h"

RECT screenRect;
std::int16_t screenW;
std::int16_t screenH;
HDC Canvas;
HBITMAP canvasBitmap;
HBITMAP canvasPreviousBitmap;
HDC ScratchDC;
std::int16_t loading;
std::int16_t resourcesFailed;
std::int16_t marqueeX;
SIZE marqueeExtent;

namespace {

constexpr char loadingLine[] = "Kardax: Ossivant - Loading...";
constexpr char failureLine[] = "Kardax: Ossivant - Insufficient Resources";
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);

TickRecord lastTick;

// The palettes that the show's Palette replaced in the screen context and the Canvas.
struct KeptPalettes {
    HPALETTE screen;
    HPALETTE canvas;
};

KeptPalettes selectShowPalette(HDC screen)
{
    KeptPalettes kept{};
    if (!Palette)
        return kept;
    kept.screen = SelectPalette(screen, Palette, FALSE);
    kept.canvas = SelectPalette(Canvas, Palette, FALSE);
    RealizePalette(Canvas);
    RealizePalette(screen);
    return kept;
}

void restorePalettes(HDC screen, const KeptPalettes& kept)
{
    if (!Palette)
        return;
    SelectPalette(screen, kept.screen, FALSE);
    SelectPalette(Canvas, kept.canvas, FALSE);
    RealizePalette(Canvas);
    RealizePalette(screen);
}

void finishLoading(HDC screen)
{
    computeLayout();
    DirtyRegion = CreateRectRgn(0, 0, 0, 0);
    buildSchematicRegion();
    makeScanLines(screen);
    loading = 0;

    DWORD extent = GetTextExtent(screen, failureLine, sizeof failureLine - 1);
    marqueeExtent.cx = static_cast<std::int16_t>(LOWORD(extent));
    marqueeExtent.cy = static_cast<std::int16_t>(HIWORD(extent));
    marqueeX = screenW;

    if (resourcesFailed == 1)
        releaseShow();
    repaintAll(screen);
}

void loadingTick(HDC screen)
{
    COLORREF oldText = SetTextColor(screen, white);
    COLORREF oldBack = SetBkColor(screen, black);
    TextOut(screen, 10, 10, loadingLine, sizeof loadingLine - 1);
    SetTextColor(screen, oldText);
    SetBkColor(screen, oldBack);
    if (loadStep(screen))
        finishLoading(screen);
}

// The failure line moves one pixel left per tick and comes in again from the right once it
// has left the screen.
void marqueeTick(HDC screen)
{
    COLORREF oldText = SetTextColor(screen, white);
    COLORREF oldBack = SetBkColor(screen, black);
    SetBkMode(screen, OPAQUE);
    TextOut(screen, marqueeX, 10, failureLine, sizeof failureLine - 1);
    RECT trail = {static_cast<std::int16_t>(marqueeX + marqueeExtent.cx), 10,
                  static_cast<std::int16_t>(marqueeX + marqueeExtent.cx + 1),
                  static_cast<std::int16_t>(10 + marqueeExtent.cy)};
    FillRect(screen, &trail, HBRUSH(GetStockObject(BLACK_BRUSH)));
    marqueeX = static_cast<std::int16_t>(marqueeX - 1);
    if (marqueeX + marqueeExtent.cx < 0)
        marqueeX = screenW;
    SetTextColor(screen, oldText);
    SetBkColor(screen, oldBack);
}

void playRequestedSound()
{
    switch (settings.soundMode) {
    case 2: break;
    case 1:
        if (show.partsShown >= 5) {
            settings.soundMode = 0;
            return;
        }
        break;
    default: return;
    }
    if (show.soundRequest != -1) {
        playSound(show.soundRequest);
        lastTick.sound = show.soundRequest;
    }
}

void runShowStep(HDC screen)
{
    switch (show.ShowPhase) {
    case ChoosePart: choosePart(screen); break;
    case Scan:
        runScan(screen);
        presentLeftPanel(screen);
        break;
    case Highlight:
        runHighlight(screen);
        presentLeftPanel(screen);
        break;
    case Readout: runReadout(screen); break;
    case Views:
        runViews(screen);
        presentRightPanel(screen);
        break;
    case Warning: runWarning(screen); break;
    }
}

void recordStepStart()
{
    lastTick.stepRan = true;
    lastTick.phase = show.ShowPhase;
    lastTick.scanStep = show.scanStep;
    lastTick.highlightStep = show.highlightStep;
    lastTick.readoutStep = show.readoutStep;
    lastTick.viewStep = show.viewStep;
    lastTick.warningStep = show.warningStep;
}

void runningTick(HDC screen)
{
    KeptPalettes kept = selectShowPalette(screen);
    if (show.pauseTicks > 0) {
        show.pauseTicks = static_cast<std::int16_t>(show.pauseTicks - 1);
    } else {
        DeleteObject(DirtyRegion);
        DirtyRegion = CreateRectRgn(0, 0, 0, 0);
        SelectClipRgn(screen, 0);
        show.soundRequest = -1;
        recordStepStart();
        runShowStep(screen);
        playRequestedSound();
    }
    restorePalettes(screen, kept);
}

} // namespace

void startShow(HDC screen)
{
    seedRandom(static_cast<std::uint16_t>(GetCurrentTime() & 0xFFFF));
    loading = 1;
    resourcesFailed = 0;
    show.pauseTicks = 0;
    show.partsShown = 0;
    fillLegflxOffsets();

    Canvas = CreateCompatibleDC(screen);
    ScratchDC = CreateCompatibleDC(screen);
    if (!Canvas || !ScratchDC)
        resourcesFailed = 1;
    canvasBitmap = CreateCompatibleBitmap(screen, screenW, screenH);
    if (!canvasBitmap)
        resourcesFailed = 1;
    else
        canvasPreviousBitmap = SelectObject(Canvas, canvasBitmap);

    probeDisplay(screen);
    buildCatalogue();
    buildPalette(screen);
    fillShuffledOrder();
}

void tick(HDC screen)
{
    lastTick = TickRecord{};
    if (loading == 1) {
        lastTick.state = "loading";
        loadingTick(screen);
    } else if (resourcesFailed == 1) {
        lastTick.state = "failed";
        marqueeTick(screen);
    } else {
        lastTick.state = "running";
        runningTick(screen);
    }
}

void repaintAll(HDC screen)
{
    SelectClipRgn(screen, 0);
    BitBlt(screen, 0, 0, screenW, screenH, 0, 0, 0, BLACKNESS);
    if (loading == 1 || resourcesFailed == 1)
        return;

    KeptPalettes kept = selectShowPalette(screen);
    SelectClipRgn(Canvas, 0);
    BitBlt(Canvas, 0, 0, screenW, screenH, 0, 0, 0, BLACKNESS);
    drawStaticFrame(Canvas);
    drawSchematic(Canvas, SRCPAINT, -1, -1);
    drawTitle(Canvas);
    presentAll(screen);

    show.ShowPhase = ChoosePart;
    show.scanStep = 0;
    show.highlightStep = 0;
    show.viewStep = 0;
    show.readoutStep = 0;
    show.warningStep = 0;
    show.partsSinceWarning = 0;
    restorePalettes(screen, kept);
}

const TickRecord& lastTickRecord() { return lastTick; }
