// Window chrome: the frame (a black border, or the thick band of a dialog's modal frame in
// the caption's colour), the caption bar with its centred title, and the window-menu box.
#include "user/chrome.h"

#include "core/int16.h"
#include "user/control_painter.h"
#include "user/menu_painter.h"
#include "user/paint.h"

namespace platform::user {
namespace {

// Moves all four sides inwards: {0, 0, 100, 50} by 1 gives {1, 1, 99, 49}.
RECT shrunk(const RECT& r, int by)
{
    return RECT{int16(r.left + by), int16(r.top + by), int16(r.right - by), int16(r.bottom - by)};
}

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be there; a plain bit test
// would take a mere border for a caption.
bool hasCaption(const Window& window) { return (window.style & WS_CAPTION) == WS_CAPTION; }

// A grey box with a white bar in its middle, outlined in black with a grey shadow.
void windowMenuBox(HDC dc, const RECT& box)
{
    painter::fill(dc, box, painter::face());
    // The last column is a black line that parts the box from the title.
    painter::fill(dc, RECT{int16(box.right - 1), box.top, box.right, box.bottom}, painter::text());
    int width = box.right - box.left;
    int middle = box.top + (box.bottom - box.top) / 2;
    // In a box of 18 by 18 at the origin the bar is {3, 7, 14, 10}: three rows, of which the
    // outline leaves the middle one white. The shadow is painted first, one pixel down and right,
    // so that the bar covers all but its edge.
    RECT bar{int16(box.left + 3), int16(middle - 2), int16(box.left + width - 4), int16(middle + 1)};
    painter::fill(dc, RECT{int16(bar.left + 1), int16(bar.top + 1), int16(bar.right + 1), int16(bar.bottom + 1)},
                  painter::shadow());
    painter::fill(dc, bar, painter::highlight());
    painter::outline(dc, bar, painter::text());
}

void captionBar(HDC dc, const Window& window, const RECT& bar)
{
    bool active = window.captionActive;
    painter::fill(dc, bar, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    // This line lies just below the bar, in the extra row that paintChrome() allows for.
    painter::fill(dc, RECT{bar.left, bar.bottom, bar.right, int16(bar.bottom + 1)}, painter::text());
    RECT title = bar;
    if (window.style & WS_SYSMENU) {
        // The box is a square as wide as the bar is high; the title is then centred in what
        // remains, not in the whole bar.
        int size = bar.bottom - bar.top;
        RECT box{bar.left, bar.top, int16(bar.left + size), bar.bottom};
        windowMenuBox(dc, box);
        // While its menu is open the box shows pressed, in inverted colours.
        if (barHighlight(window.handle).kind == BarSelection::SystemBox)
            PatBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, DSTINVERT);
        title.left = int16(bar.left + size);
    }
    // A line of 16 in a bar of 18 starts one pixel down.
    title.top = int16(bar.top + (bar.bottom - bar.top - painter::lineHeight()) / 2);
    COLORREF colour = GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    // Without prefixes an ampersand in the title shows as it is.
    painter::drawText(
        dc, title, window.text,
        painter::TextLayout{.align = painter::Align::Centre, .wrap = false, .prefixes = false, .colour = colour});
}

// The border and frame, from the outside in; returns the rectangle inside them.
RECT frame(HDC dc, const Window& window, const RECT& outside)
{
    // The left inset stands for the thickness of all four sides.
    Box insets = clientInsets(window.style, window.exStyle);
    int thickness = insets.left;
    if (thickness <= 0)
        return outside;
    painter::outline(dc, outside, GetSysColor(COLOR_WINDOWFRAME));
    if (thickness == 1)
        return shrunk(outside, 1);
    // A dialog frame without a full caption style, or the extended style, takes the caption's
    // colours; other thick frames take the border's. Both sets depend on captionActive, so
    // activation has to repaint the frame.
    bool modal = (window.exStyle & WS_EX_DLGMODALFRAME) || (window.style & WS_CAPTION) == WS_DLGFRAME;
    COLORREF band = modal ? GetSysColor(window.captionActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)
                          : GetSysColor(window.captionActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    // With a thickness of 4, ring 0 is the outer line, rings 1 and 2 the band, ring 3 the inner
    // line. A thickness of 2 has no band.
    for (int ring = 1; ring < thickness - 1; ++ring)
        painter::outline(dc, shrunk(outside, ring), band);
    painter::outline(dc, shrunk(outside, thickness - 1), GetSysColor(COLOR_WINDOWFRAME));
    return shrunk(outside, thickness);
}

// A sizing frame tells which edge or corner is under the point; the corners reach along the
// edges as far as a caption is high.
int frameHit(const Window& window, const Box& box, POINT screen)
{
    if (!(window.style & WS_THICKFRAME))
        return HTBORDER;
    static constexpr int codes[3][3] = {
        {HTTOPLEFT, HTTOP, HTTOPRIGHT}, {HTLEFT, HTBORDER, HTRIGHT}, {HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT}};
    int corner = GetSystemMetrics(SM_CYCAPTION);
    // With a corner of 20 and a box from 0 to 200 both ways, the point (10, 2) gives column 0, row
    // 0 and HTTOPLEFT, while (100, 2) gives column 1 and HTTOP.
    int column = screen.x < box.left + corner ? 0 : screen.x >= box.right - corner ? 2 : 1;
    int row = screen.y < box.top + corner ? 0 : screen.y >= box.bottom - corner ? 2 : 1;
    return codes[row][column];
}

} // namespace

// Works from the outside in: each part takes its strip off the top of `inside` and leaves the rest
// to the next.
void paintChrome(Window& window)
{
    if (!hasFrame(window) || !isVisibleOnScreen(window))
        return;
    HDC dc = frameContext(window);
    if (!dc)
        return;
    Box box = windowScreenBox(window);
    // The drawing coordinates count from the window's own top left corner, not the screen's.
    RECT outside{0, 0, int16(box.right - box.left), int16(box.bottom - box.top)};
    RECT inside = frame(dc, window, outside);
    if (hasCaption(window)) {
        // The bar is two pixels less than the caption metric, and the line under it takes one more
        // row. hitTest() uses the same size for the menu box; change them together.
        int height = GetSystemMetrics(SM_CYCAPTION) - 2;
        captionBar(dc, window, RECT{inside.left, inside.top, inside.right, int16(inside.top + height)});
        inside.top = int16(inside.top + height + 1);
    }
    if (int bar = menuBarHeight(window))
        paintMenuBar(dc, window, RECT{inside.left, inside.top, inside.right, int16(inside.top + bar)});
    ReleaseDC(window.handle, dc);
}

// The tests run in order and each relies on those before it: once the client, the outside and the
// frame are ruled out, only the strip above the client is left, with the menu bar at its bottom
// and the caption over it.
int hitTest(const Window& window, POINT screen)
{
    Box client = clientScreenBox(window);
    if (screen.x >= client.left && screen.x < client.right && screen.y >= client.top && screen.y < client.bottom)
        return HTCLIENT;
    Box box = windowScreenBox(window);
    if (screen.x < box.left || screen.x >= box.right || screen.y < box.top || screen.y >= box.bottom)
        return HTNOWHERE;
    // The left inset also serves as the height of the top edge.
    if (screen.x < client.left || screen.x >= client.right || screen.y >= client.bottom ||
        screen.y < box.top + clientInsets(window.style, window.exStyle).left)
        return frameHit(window, box, screen);
    if (screen.y >= client.top - menuBarHeight(window))
        return HTMENU;
    if (!hasCaption(window))
        return HTBORDER;
    int size = GetSystemMetrics(SM_CYCAPTION) - 2;
    if ((window.style & WS_SYSMENU) && screen.x < client.left + size)
        return HTSYSMENU;
    return HTCAPTION;
}

} // namespace platform::user
