// The outline loop: the outline is drawn by inverting every other pixel of a band on the
// screen, so that drawing it again takes it away; it comes off around every message the loop
// passes on, so that no painting ever lands under it.
#include "user/window_move.h"

#include "platform/gdi.h"
#include "user/input.h"

#include <algorithm>

namespace platform::user {
namespace {

// Lets the user move or size a top-level window by its outline and moves the window itself once,
// at the end. trackOutline runs follow, a nested message loop that turns mouse or arrow-key
// offsets into a box until a button, Return or Escape ends it. One optional Outline is the shared
// state: while it is set a second loop is refused, cancelOutline can ask the loop to stop, and
// movingOutline reports the box.
constexpr int outlineWidth = 3;
constexpr int keyStep = 8; // pixels an arrow key moves the outline

struct Outline {
    HWND window{};
    Box shown{};
    bool drawn = false;
    bool cancelled = false;
};

std::optional<Outline>& current()
{
    static std::optional<Outline> outline;
    return outline;
}

void invertDots(HDC dc, int left, int top, int right, int bottom)
{
    // The pattern depends on screen coordinates and not on the box, so drawing the same box again
    // hits the same pixels.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (((x + y) & 1) == 0)
                PatBlt(dc, x, y, 1, 1, DSTINVERT);
}

void invertBand(HDC dc, const Box& box)
{
    constexpr int w = outlineWidth;
    // The side strips stop short of the top and bottom ones, since a corner inverted twice would
    // vanish. A box 100 wide and 50 high at the origin gets rows 0 to 2 and 47 to 49, and sides in
    // rows 3 to 46.
    invertDots(dc, box.left, box.top, box.right, box.top + w);
    invertDots(dc, box.left, box.bottom - w, box.right, box.bottom);
    invertDots(dc, box.left, box.top + w, box.left + w, box.bottom - w);
    invertDots(dc, box.right - w, box.top + w, box.right, box.bottom - w);
}

void toggle(Outline& outline)
{
    HDC screen = GetDC(HWND());
    if (screen) {
        invertBand(screen, outline.shown);
        ReleaseDC(HWND(), screen);
    }
    outline.drawn = !outline.drawn;
}

void showAt(Outline& outline, const Box& box)
{
    if (outline.drawn && box == outline.shown)
        return;
    // The old outline must come off while shown still holds its box.
    if (outline.drawn)
        toggle(outline);
    outline.shown = box;
    toggle(outline);
}

// Which sides a hit code moves: left, top, right, bottom.
struct Sides {
    bool left, top, right, bottom;
};

Sides sidesOf(int hit)
{
    switch (hit) {
    case HTLEFT: return {true, false, false, false};
    case HTRIGHT: return {false, false, true, false};
    case HTTOP: return {false, true, false, false};
    case HTBOTTOM: return {false, false, false, true};
    case HTTOPLEFT: return {true, true, false, false};
    case HTTOPRIGHT: return {false, true, true, false};
    case HTBOTTOMLEFT: return {true, false, false, true};
    case HTBOTTOMRIGHT: return {false, false, true, true};
    }
    return {true, true, true, true};
}

// The box moved by (dx, dy) on the sides that move, no smaller than the smallest window.
Box moved(const Box& from, Sides sides, int dx, int dy)
{
    Box box = from;
    if (sides.left)
        box.left += dx;
    if (sides.right)
        box.right += dx;
    if (sides.top)
        box.top += dy;
    if (sides.bottom)
        box.bottom += dy;
    // Left and right move together just in a plain move, which keeps the size. In sizing the
    // dragged edge gives way: with a minimum width of 100, the left edge of 200 to 400 dragged by
    // 150 comes to 350 and is put back to 300.
    bool sizing = !(sides.left && sides.right);
    if (sizing) {
        int minimumWidth = GetSystemMetrics(SM_CXMINTRACK);
        int minimumHeight = GetSystemMetrics(SM_CYMINTRACK);
        if (box.right - box.left < minimumWidth)
            sides.left ? box.left = box.right - minimumWidth : box.right = box.left + minimumWidth;
        if (box.bottom - box.top < minimumHeight)
            sides.top ? box.top = box.bottom - minimumHeight : box.bottom = box.top + minimumHeight;
    }
    return box;
}

bool isMouse(UINT number) { return number >= WM_MOUSEFIRST && number <= WM_MOUSELAST; }

// The loop; returns where the window goes, none when it stays.
std::optional<Box> follow(Outline& outline, Sides sides, std::optional<POINT> start)
{
    // Offsets are totals from this box, not from the last one shown: two steps right and one left
    // make keyX 8. With a start point the mouse drags until the left button goes up; without one
    // the arrow keys move the outline and a left press ends it.
    Box from = outline.shown;
    POINT origin = start.value_or(POINT{0, 0});
    int keyX = 0;
    int keyY = 0;
    MSG message;
    for (;;) {
        // A handler run by DispatchMessage may have called cancelOutline.
        if (outline.cancelled)
            return std::nullopt;
        // With the window gone GetMessage is not called. A zero from GetMessage means WM_QUIT,
        // which is posted again with its exit code so that the loop outside ends too.
        if (!findWindow(outline.window) || !GetMessage(&message, HWND(), 0, 0)) {
            if (findWindow(outline.window))
                PostQuitMessage(static_cast<int>(message.wParam));
            return std::nullopt;
        }
        if (CallMsgFilter(&message, sides.left && sides.right ? MSGF_MOVE : MSGF_SIZE))
            continue;
        if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
            switch (message.wParam) {
            case VK_ESCAPE: return std::nullopt;
            case VK_RETURN: return outline.shown;
            case VK_LEFT: keyX -= keyStep; break;
            case VK_RIGHT: keyX += keyStep; break;
            case VK_UP: keyY -= keyStep; break;
            case VK_DOWN: keyY += keyStep; break;
            }
            if (!start)
                showAt(outline, moved(from, sides, keyX, keyY));
            continue;
        }
        if (isMouse(message.message)) {
            if (start && (message.message == WM_MOUSEMOVE || message.message == WM_LBUTTONUP))
                showAt(outline, moved(from, sides, message.pt.x - origin.x, message.pt.y - origin.y));
            if ((start && message.message == WM_LBUTTONUP) || (!start && message.message == WM_LBUTTONDOWN))
                return outline.shown;
            continue;
        }
        if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST)
            continue;
        toggle(outline);
        DispatchMessage(&message);
        toggle(outline);
    }
}

} // namespace

void trackOutline(HWND handle, int hit, std::optional<POINT> start)
{
    Window* window = findWindow(handle);
    // The outline needs screen coordinates, which is what a top-level window's rect holds.
    if (!window || !isTopLevel(*window) || current())
        return;
    current() = Outline{.window = handle};
    Outline& outline = *current();
    showAt(outline, window->rect);
    // Copied, as handlers in the loop may destroy the window and leave the pointer dangling.
    Box from = window->rect;
    SetCapture(handle);
    std::optional<Box> to = follow(outline, sidesOf(hit), start);
    // Comes off before MoveWindow changes the screen; inverting afterwards would leave dots
    // behind.
    if (outline.drawn)
        toggle(outline);
    current().reset();
    if (GetCapture() == handle)
        ReleaseCapture();
    if (to && !(*to == from) && findWindow(handle))
        MoveWindow(handle, to->left, to->top, to->right - to->left, to->bottom - to->top, TRUE);
}

bool cancelOutline()
{
    if (!current())
        return false;
    // Just a flag: the loop sees it at the start of its next turn and leaves the window where it
    // was.
    current()->cancelled = true;
    return true;
}

std::optional<Box> movingOutline()
{
    if (!current())
        return std::nullopt;
    return current()->shown;
}

} // namespace platform::user
