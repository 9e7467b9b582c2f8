// The show's setup, the three branches of the frame tick, and the full repaint.
#include "shell/frame_tick.h"

#include "assets/catalogue.h"
#include "assets/loader.h"
#include "compose/layout.h"
#include "compose/show_canvas.h"
#include "compose/static_frame.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "program/int16.h"
#include "settings/settings.h"
#include "show/director.h"
#include "show/random.h"
#include "show/readout.h"
#include "show/scan.h"
#include "show/show_state.h"
#include "show/views.h"
#include "show/warning.h"
#include "sound/sound_effects.h"
#include "text/text_colours.h"

FailureMarquee failureMarquee;

namespace {

constexpr char loadingLine[] = "Kardax: Ossivant - Loading...";
constexpr char failureText[] = "Kardax: Ossivant - Insufficient Resources";
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);

TickRecord lastTick;

// The palettes that the show's Palette replaced in the screen context and the Canvas.
struct KeptPalettes {
    HPALETTE screen;
    HPALETTE canvas;
};

// Returns the replaced palettes for restorePalettes. Both functions test loader.Palette, so it
// must not change between the two calls; without a palette both do nothing.
KeptPalettes selectShowPalette(HDC screen)
{
    KeptPalettes kept{};
    if (!loader.Palette)
        return kept;
    kept.screen = SelectPalette(screen, loader.Palette, FALSE);
    kept.canvas = SelectPalette(showCanvas.Canvas, loader.Palette, FALSE);
    RealizePalette(showCanvas.Canvas);
    RealizePalette(screen);
    return kept;
}

// Has to run before the screen context is released, so that the show's palette does not stay
// selected in it.
void restorePalettes(HDC screen, const KeptPalettes& kept)
{
    if (!loader.Palette)
        return;
    SelectPalette(screen, kept.screen, FALSE);
    SelectPalette(showCanvas.Canvas, kept.canvas, FALSE);
    RealizePalette(showCanvas.Canvas);
    RealizePalette(screen);
}

// endLoading clears the loading flag first; otherwise repaintAll would stop after blacking the
// screen. After a failure the show is released, and the repaint leaves a black screen for the
// marquee.
void finishLoading(HDC screen)
{
    endLoading(screen);
    if (loader.resourcesFailed == 1)
        releaseShow();
    repaintAll(screen);
}

void loadingTick(HDC screen)
{
    TextColours kept = setTextColours(screen, white, black);
    // The size less 1 leaves out the terminating zero, which TextOut would draw as a character.
    TextOut(screen, 10, 10, loadingLine, sizeof loadingLine - 1);
    restoreTextColours(screen, kept);
    if (loadStep(screen))
        finishLoading(screen);
}

// The failure line moves one pixel left per tick and comes in again from the right once it
// has left the screen.
void marqueeTick(HDC screen)
{
    TextColours kept = setTextColours(screen, white, black);
    // The caller sets a transparent background; opaque text paints over the line drawn a tick
    // earlier.
    SetBkMode(screen, OPAQUE);
    TextOut(screen, failureMarquee.marqueeX, 10, failureText, sizeof failureText - 1);
    // Clears the one column the moving text leaves behind. With marqueeX 100 and a width of 300
    // the text covers 100 to 399, while a tick ago it reached 400; the strip is that column.
    RECT trail = {int16(failureMarquee.marqueeX + failureMarquee.marqueeExtent.cx), 10,
                  int16(failureMarquee.marqueeX + failureMarquee.marqueeExtent.cx + 1),
                  int16(10 + failureMarquee.marqueeExtent.cy)};
    FillRect(screen, &trail, HBRUSH(GetStockObject(BLACK_BRUSH)));
    failureMarquee.marqueeX = int16(failureMarquee.marqueeX - 1);
    // With a width of 300 the line still counts as present at -300, where the sum is 0, and starts
    // again from the right edge at -301.
    if (failureMarquee.marqueeX + failureMarquee.marqueeExtent.cx < 0)
        failureMarquee.marqueeX = showCanvas.screenW;
    restoreTextColours(screen, kept);
}

// Limited sound plays while the first four parts are shown. The tick the fifth one is counted
// turns the sound off for the rest of the run, in memory only: control.ini keeps "limited".
constexpr std::int16_t partsWithLimitedSound = 4;

void playRequestedSound()
{
    switch (settings.soundMode) {
    case fullSound: break;
    case limitedSound:
        // The return comes before the request is looked at, so the sound asked for in this very
        // tick is dropped too.
        if (show.partsShown > partsWithLimitedSound) {
            settings.soundMode = noSound;
            return;
        }
        break;
    default: return;
    }
    // A slot of -1 means the step asked for no sound. The trace record takes the slot only when it
    // is handed to playSound.
    if (soundRequest.slot != -1) {
        playSound(soundRequest.slot);
        lastTick.sound = soundRequest.slot;
    }
}

// Runs one step of the current phase. If the step changes ShowPhase, the new phase waits for the
// next tick that is not paused. The scan and highlight steps are followed by presenting the left
// panel, the views step by the right one.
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

// Must be called before runShowStep, which may move the phase and counters on.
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
    // A pause uses up whole ticks: with pauseTicks at 3, three ticks only count down and the
    // fourth runs a step.
    if (soundRequest.pauseTicks > 0) {
        soundRequest.pauseTicks = int16(soundRequest.pauseTicks - 1);
    } else {
        // Each step starts with an empty region; the old one is deleted first, or a GDI object
        // would be lost per tick.
        DeleteObject(DirtyRegion);
        DirtyRegion = CreateRectRgn(0, 0, 0, 0);
        SelectClipRgn(screen, 0);
        // Cleared before the step, so that only a sound requested by this step is played after it.
        soundRequest.slot = -1;
        recordStepStart();
        runShowStep(screen);
        playRequestedSound();
    }
    restorePalettes(screen, kept);
}

} // namespace

void startShow(HDC screen)
{
    // The low 16 bits of the millisecond clock are the seed: 70000 gives 4464. It is set before
    // the order of parts is shuffled.
    seedRandom(static_cast<std::uint16_t>(GetCurrentTime() & 0xFFFF));
    soundRequest.pauseTicks = 0;
    show.partsShown = 0;
    beginLoading();
    createShowCanvas(screen);
    prepareAssets(screen);
    fillShuffledOrder();
}

// Ends the loading state and places the failure line just beyond the right edge, whether or not
// loading succeeded.
void endLoading(HDC screen)
{
    prepareComposition(screen);
    loader.loading = 0;

    // The result packs the width in the low word and the height in the high word.
    DWORD extent = GetTextExtent(screen, failureText, sizeof failureText - 1);
    failureMarquee.marqueeExtent.cx = int16(LOWORD(extent));
    failureMarquee.marqueeExtent.cy = int16(HIWORD(extent));
    failureMarquee.marqueeX = showCanvas.screenW;
}

void tick(HDC screen)
{
    // Starting from a fresh record makes a paused tick report no step and no sound.
    lastTick = TickRecord{};
    // Loading is tested before failure, so a failure during loading shows its line only once
    // loading has ended.
    if (loader.loading == 1) {
        lastTick.state = "loading";
        loadingTick(screen);
    } else if (loader.resourcesFailed == 1) {
        lastTick.state = "failed";
        marqueeTick(screen);
    } else {
        lastTick.state = "running";
        runningTick(screen);
    }
}

// Blacks the screen and, when the show is running, rebuilds the Canvas from the static frame up,
// presents it and starts again with choosing a part. While loading or after a failure it stops at
// black, and the next tick draws its text.
void repaintAll(HDC screen)
{
    SelectClipRgn(screen, 0);
    BitBlt(screen, 0, 0, showCanvas.screenW, showCanvas.screenH, 0, 0, 0, BLACKNESS);
    if (loader.loading == 1 || loader.resourcesFailed == 1)
        return;

    KeptPalettes kept = selectShowPalette(screen);
    SelectClipRgn(showCanvas.Canvas, 0);
    BitBlt(showCanvas.Canvas, 0, 0, showCanvas.screenW, showCanvas.screenH, 0, 0, 0, BLACKNESS);
    drawStaticFrame(showCanvas.Canvas);
    drawSchematic(showCanvas.Canvas, SRCPAINT, -1, -1);
    drawTitle(showCanvas.Canvas);
    presentAll(screen);

    // The phase and its counters restart together. partsShown is left as it is, so a repaint does
    // not lengthen the time that limited sound plays.
    show.ShowPhase = ChoosePart;
    show.scanStep = 0;
    show.highlightStep = 0;
    show.viewStep = 0;
    show.readoutStep = 0;
    show.warningStep = 0;
    show.partsSinceWarning = 0;
    restorePalettes(screen, kept);
}

// Refers to the one record that the next tick overwrites; a caller that wants to keep it must copy
// it.
const TickRecord& lastTickRecord() { return lastTick; }

void resetFailureMarquee() { failureMarquee = FailureMarquee{}; }
