// The caret, drawn by inverting its bar in the owner's client area, so that drawing it twice
// leaves the pixels as they were.
#include "user/caret.h"

#include "platform/gdi.h"
#include "user/window.h"

#include <algorithm>

namespace platform::user {
namespace {

struct Caret {
    HWND owner;
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    bool shown = false;   // shown by its owner: it blinks
    bool phaseOn = false; // the half of the blink in which the bar shows
    bool drawn = false;   // the bar is on the screen now (a repaint takes it off for a moment)
    DWORD nextBlink = 0;
};

Caret& caret()
{
    static Caret current;
    return current;
}

bool owns(HWND window) { return window && caret().owner == window && findWindow(window); }

void invert()
{
    Caret& c = caret();
    if (HDC dc = GetDC(c.owner)) {
        PatBlt(dc, c.x, c.y, c.width, c.height, DSTINVERT);
        ReleaseDC(c.owner, dc);
    }
    c.drawn = !c.drawn;
}

void takeOff()
{
    if (caret().drawn && findWindow(caret().owner))
        invert();
    caret().drawn = false;
}

void drawAsPhase()
{
    if (caret().phaseOn != caret().drawn)
        invert();
}

// Drawn now, and the blink counted from now.
void putOn()
{
    Caret& c = caret();
    c.phaseOn = true;
    drawAsPhase();
    c.nextBlink = GetCurrentTime() + caretBlinkMs;
}

} // namespace

void createCaret(HWND owner, int width, int height)
{
    destroyCaret(caret().owner);
    if (!findWindow(owner))
        return;
    caret() = Caret{.owner = owner, .width = std::max(1, width), .height = std::max(1, height)};
}

void destroyCaret(HWND owner)
{
    if (!owner || caret().owner != owner)
        return;
    takeOff();
    caret() = Caret{};
}

void setCaretPosition(HWND owner, int x, int y)
{
    if (!owns(owner))
        return;
    Caret& c = caret();
    if (c.x == x && c.y == y)
        return;
    takeOff();
    c.x = x;
    c.y = y;
    if (c.shown)
        putOn();
}

void showCaret(HWND owner)
{
    if (!owns(owner) || caret().shown)
        return;
    caret().shown = true;
    putOn();
}

void caretPaintBegins(HWND window)
{
    if (owns(window))
        takeOff();
}

// The blink goes on as it was: a repaint in the hidden half leaves the bar off.
void caretPaintEnds(HWND window)
{
    if (owns(window))
        drawAsPhase();
}

std::optional<DWORD> nextCaretBlink()
{
    if (!owns(caret().owner) || !caret().shown)
        return std::nullopt;
    return caret().nextBlink;
}

void blinkCaretIfDue(DWORD now)
{
    Caret& c = caret();
    if (!owns(c.owner) || !c.shown || std::int32_t(now - c.nextBlink) < 0)
        return;
    c.phaseOn = !c.phaseOn;
    drawAsPhase();
    c.nextBlink = now + caretBlinkMs;
}

void forgetCaret() { caret() = Caret{}; }

} // namespace platform::user
