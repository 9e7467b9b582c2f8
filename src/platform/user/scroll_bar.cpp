// The "scrollbar" class: a bar with an arrow button at either end and a thumb between them that
// stands for the position within the range. Arrows give a line, the shaft beside the thumb a
// page, the thumb dragged SB_THUMBTRACK and SB_THUMBPOSITION, each action closed by
// SB_ENDSCROLL; with the focus, the arrow keys, Page Up and Down, Home and End do the same.
// The bar tells its parent and leaves the position to it, as the period's bars did.
#include "core/int16.h"
#include "user/control_painter.h"
#include "user/controls.h"
#include "user/window.h"

#include <algorithm>
#include <map>

namespace platform::user {
namespace {

// Keeps a range, a position and any drag under way for each bar, in one table keyed by window
// handle, and turns mouse and key messages into scroll messages for the parent. An entry lives
// from WM_NCCREATE to WM_NCDESTROY, and a window without one is treated as no bar. Painting, hit
// testing and dragging share the geometry of trackOf, so the parts seen are the parts hit. A press
// takes the capture, dragging and releasing act only while it is held, and the position changes
// only through setScrollState.
struct ScrollState {
    int minimum = 0;
    int maximum = 100;
    int position = 0;
    std::optional<int> dragFrom{}; // the pointer's offset into the thumb while it is dragged
    std::optional<int> dragged{};  // the position the dragged thumb shows
};

std::map<WORD, ScrollState>& bars()
{
    static std::map<WORD, ScrollState> table;
    return table;
}

// Null for a window that is no bar. A std::map does not move its entries, so the pointer outlives
// changes to other bars, but not this bar's own WM_NCDESTROY.
ScrollState* stateOf(HWND bar)
{
    auto found = bars().find(bar.value());
    return found == bars().end() ? nullptr : &found->second;
}

bool vertical(HWND bar) { return (static_cast<DWORD>(GetWindowLong(bar, GWL_STYLE)) & SBS_VERT) != 0; }

// Lengths along the bar: its whole length, the arrow buttons' (square), the thumb's track.
struct Track {
    int length = 0;
    int arrow = 0;
    int thumbStart = 0; // where the thumb begins, from the bar's start
    int thumb = 0;
};

// A bar 200 long and 16 wide with the range 0 to 100 has arrows of 16, a thumb of 16 and 200 - 32
// - 16 = 152 pixels of room; position 50 puts the thumb at 16 + 50 * 152 / 100 = 92.
Track trackOf(HWND bar, const ScrollState& state)
{
    RECT client;
    GetClientRect(bar, &client);
    bool isVertical = vertical(bar);
    int length = isVertical ? client.bottom : client.right;
    int breadth = isVertical ? client.right : client.bottom;
    // A short bar splits its length between the arrows: 20 long and 16 wide gives two of 10 and
    // leaves no thumb.
    Track track{.length = length, .arrow = std::min(breadth, length / 2), .thumb = breadth};
    int room = length - 2 * track.arrow - track.thumb;
    int span = state.maximum - state.minimum;
    // During a drag the thumb follows the pointer, even if the parent sets another position
    // meanwhile.
    int shown = state.dragged.value_or(state.position);
    track.thumbStart = track.arrow + (span > 0 && room > 0 ? (shown - state.minimum) * room / span : 0);
    // With a room of exactly 0 the thumb stays: it fills the track and cannot move.
    if (span <= 0 || room < 0)
        track.thumb = 0; // nothing to scroll: no thumb
    return track;
}

// A rectangle across the bar from `start` to `end` along it.
RECT across(HWND bar, int start, int end)
{
    RECT client;
    GetClientRect(bar, &client);
    if (vertical(bar))
        return RECT{0, int16(start), client.right, int16(end)};
    return RECT{int16(start), 0, int16(end), client.bottom};
}

// A raised square button with a black triangle pointing its way: up, down, left or right.
void arrowButton(HDC dc, const RECT& box, int direction)
{
    painter::raisedBox(dc, box);
    int cx = (box.left + box.right) / 2;
    int cy = (box.top + box.bottom) / 2;
    for (int row = 0; row < 4; ++row) {
        int half = row;
        int offset = row - 2;
        RECT line{};
        switch (direction) {
        case 0: line = RECT{int16(cx - half), int16(cy + offset), int16(cx + half + 1), int16(cy + offset + 1)}; break;
        case 1: line = RECT{int16(cx - half), int16(cy - offset), int16(cx + half + 1), int16(cy - offset + 1)}; break;
        case 2: line = RECT{int16(cx + offset), int16(cy - half), int16(cx + offset + 1), int16(cy + half + 1)}; break;
        default: line = RECT{int16(cx - offset), int16(cy - half), int16(cx - offset + 1), int16(cy + half + 1)};
        }
        painter::fill(dc, line, painter::text());
    }
}

void paint(HWND bar)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(bar, &ps);
    const ScrollState* state = stateOf(bar);
    if (state) {
        Track track = trackOf(bar, *state);
        bool isVertical = vertical(bar);
        RECT client;
        GetClientRect(bar, &client);
        painter::fill(dc, client, GetSysColor(COLOR_SCROLLBAR));
        painter::outline(dc, client, painter::text());
        arrowButton(dc, across(bar, 0, track.arrow), isVertical ? 0 : 2);
        arrowButton(dc, across(bar, track.length - track.arrow, track.length), isVertical ? 1 : 3);
        // Drawn last and a pixel longer at both ends, so its border covers the edge of an arrow it
        // touches. Hit testing uses the length without these pixels.
        if (track.thumb)
            painter::raisedBox(dc, across(bar, track.thumbStart - 1, track.thumbStart + track.thumb + 1));
    }
    EndPaint(bar, &ps);
}

// The position travels in the low word of lParam, cut to 16 bits, and the bar's handle in the high
// word, so that a parent with several bars can tell them apart.
void tell(HWND bar, WPARAM code, int position = 0)
{
    UINT message = vertical(bar) ? WM_VSCROLL : WM_HSCROLL;
    SendMessage(GetParent(bar), message, code, MAKELPARAM(static_cast<WORD>(position), bar.value()));
}

// The words are read as signed because the captured pointer can leave the bar: 0xFFFB is 5 pixels
// before its start, not 65531 after it.
int along(HWND bar, LPARAM point)
{
    return vertical(bar) ? static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(point)))
                         : static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(point)));
}

// The position a thumb dragged to `start` along the bar stands for.
int positionAt(HWND bar, const ScrollState& state, int start)
{
    Track track = trackOf(bar, ScrollState{state.minimum, state.maximum, state.minimum});
    int room = track.length - 2 * track.arrow - track.thumb;
    if (room <= 0)
        return state.minimum;
    int offset = std::clamp(start - track.arrow, 0, room);
    return state.minimum + (offset * (state.maximum - state.minimum) + room / 2) / room;
}

void press(HWND bar, LPARAM point)
{
    ScrollState* state = stateOf(bar);
    if (!state)
        return;
    Track track = trackOf(bar, *state);
    int at = along(bar, point);
    if (at < track.arrow)
        tell(bar, SB_LINEUP);
    else if (at >= track.length - track.arrow)
        tell(bar, SB_LINEDOWN);
    else if (track.thumb && at < track.thumbStart)
        tell(bar, SB_PAGEUP);
    else if (track.thumb && at >= track.thumbStart + track.thumb)
        tell(bar, SB_PAGEDOWN);
    else if (track.thumb) {
        // Remembering where in the thumb it was gripped keeps the thumb from jumping to the
        // pointer. The dragged position starts at the current one, so a press without movement
        // sends no SB_THUMBTRACK.
        state->dragFrom = at - track.thumbStart;
        state->dragged = state->position;
    }
    // Captured wherever the press fell, since release sends SB_ENDSCROLL only to a bar that holds
    // the capture.
    SetCapture(bar);
}

void drag(HWND bar, LPARAM point)
{
    ScrollState* state = stateOf(bar);
    if (!state || !state->dragFrom || GetCapture() != bar)
        return;
    int position = positionAt(bar, *state, along(bar, point) - *state->dragFrom);
    // Several pixels can stand for one position; the parent hears only of a change.
    if (position == state->dragged)
        return;
    state->dragged = position;
    InvalidateRect(bar, nullptr, FALSE);
    tell(bar, SB_THUMBTRACK, position);
}

void release(HWND bar)
{
    if (GetCapture() != bar)
        return;
    ReleaseCapture();
    ScrollState* state = stateOf(bar);
    if (state && state->dragged) {
        // The drag is closed before the parent is told, so a position it sets in answer is the one
        // the thumb then shows. If it sets none, the thumb goes back to the old position.
        int position = *state->dragged;
        state->dragFrom.reset();
        state->dragged.reset();
        tell(bar, SB_THUMBPOSITION, position);
        InvalidateRect(bar, nullptr, FALSE);
    }
    tell(bar, SB_ENDSCROLL);
}

// Arrow keys across the bar's direction leave the code empty and send nothing. Home and End carry
// the end of the range they stand for, the other codes 0.
void key(HWND bar, WPARAM vk)
{
    ScrollState* state = stateOf(bar);
    bool isVertical = vertical(bar);
    std::optional<WPARAM> code;
    switch (vk) {
    case VK_UP: code = isVertical ? std::optional(SB_LINEUP) : std::nullopt; break;
    case VK_DOWN: code = isVertical ? std::optional(SB_LINEDOWN) : std::nullopt; break;
    case VK_LEFT: code = isVertical ? std::nullopt : std::optional(SB_LINEUP); break;
    case VK_RIGHT: code = isVertical ? std::nullopt : std::optional(SB_LINEDOWN); break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    }
    if (!state || !code)
        return;
    tell(bar, *code, *code == SB_TOP ? state->minimum : *code == SB_BOTTOM ? state->maximum : 0);
    tell(bar, SB_ENDSCROLL);
}

} // namespace

LRESULT scrollBarProcedure(HWND bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: bars()[bar.value()] = ScrollState{}; break;
    case WM_NCDESTROY: bars().erase(bar.value()); break;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_PAINT: paint(bar); return 0;
    // Claims the erasing as done, since paint fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: press(bar, lParam); return 0;
    case WM_MOUSEMOVE: drag(bar, lParam); return 0;
    case WM_LBUTTONUP: release(bar); return 0;
    case WM_KEYDOWN: key(bar, wParam); return 0;
    case WM_ENABLE: InvalidateRect(bar, nullptr, FALSE); return 0;
    }
    return DefWindowProc(bar, message, wParam, lParam);
}

// An empty argument keeps the present value. The order matters: the maximum is raised to the
// minimum if below it, and only then is the position clamped, which needs ordered bounds. With
// position 80, lowering the maximum to 50 moves the position to 50.
bool setScrollState(HWND bar, std::optional<int> minimum, std::optional<int> maximum, std::optional<int> position,
                    bool redraw)
{
    ScrollState* state = stateOf(bar);
    if (!state)
        return false;
    state->minimum = minimum.value_or(state->minimum);
    state->maximum = std::max(state->minimum, maximum.value_or(state->maximum));
    state->position = std::clamp(position.value_or(state->position), state->minimum, state->maximum);
    if (redraw)
        InvalidateRect(bar, nullptr, FALSE);
    return true;
}

std::optional<std::array<int, 3>> scrollState(HWND bar)
{
    const ScrollState* state = stateOf(bar);
    if (!state)
        return std::nullopt;
    return std::array<int, 3>{state->minimum, state->maximum, state->position};
}

} // namespace platform::user

using namespace platform::user;

// Returns the position from before the change, so it is read first. 0 means either that position
// or a window that is no bar.
int SetScrollPos(HWND window, int bar, int position, BOOL redraw)
{
    std::optional<std::array<int, 3>> before = bar == SB_CTL ? scrollState(window) : std::nullopt;
    if (!before || !setScrollState(window, std::nullopt, std::nullopt, position, redraw != FALSE))
        return 0;
    return (*before)[2];
}

int GetScrollPos(HWND window, int bar)
{
    std::optional<std::array<int, 3>> state = bar == SB_CTL ? scrollState(window) : std::nullopt;
    return state ? (*state)[2] : 0;
}

void SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw)
{
    if (bar == SB_CTL)
        setScrollState(window, minimum, maximum, std::nullopt, redraw != FALSE);
}

void GetScrollRange(HWND window, int bar, int* minimum, int* maximum)
{
    std::optional<std::array<int, 3>> state = bar == SB_CTL ? scrollState(window) : std::nullopt;
    if (minimum)
        *minimum = state ? (*state)[0] : 0;
    if (maximum)
        *maximum = state ? (*state)[1] : 0;
}
