// The "static" class: labels (left, centred or right, wrapped between words, with line breaks
// and underlined mnemonics), icons, and plain filled or framed rectangles. It takes no input.
#include "user/control_painter.h"
#include "user/controls.h"
#include "user/window.h"

namespace platform::user {
namespace {

// Paints a control according to the kind in its style and answers the few messages that change its
// look. The icon's handle is kept in the window's word 0, written by setIcon and read back for
// painting and STM_GETICON; the text is the window's own. Since WM_ERASEBKGND only claims to have
// erased, each paint branch must fill whatever background it needs.
HICON iconOf(HWND control) { return HICON(GetWindowWord(control, 0)); }

// Kinds other than centred and right fall to the left, including SS_SIMPLE and SS_LEFTNOWORDWRAP,
// which differ by not wrapping.
void paintText(HWND control, HDC dc, const RECT& client, DWORD style)
{
    const Window* window = findWindow(control);
    DWORD kind = controlKind(style);
    painter::TextLayout layout{
        .align = kind == SS_CENTER  ? painter::Align::Centre
                 : kind == SS_RIGHT ? painter::Align::Right
                                    : painter::Align::Left,
        .wrap = kind != SS_SIMPLE && kind != SS_LEFTNOWORDWRAP,
        .prefixes = !(style & SS_NOPREFIX),
        .enabled = !(style & WS_DISABLED),
    };
    painter::fill(dc, client, painter::windowBackground());
    painter::drawText(dc, client, window->text, layout);
}

void paint(HWND control)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(control, &ps);
    RECT client;
    GetClientRect(control, &client);
    DWORD style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    switch (controlKind(style)) {
    case SS_ICON:
        painter::fill(dc, client, painter::windowBackground());
        DrawIcon(dc, 0, 0, iconOf(control));
        break;
    case SS_BLACKRECT: painter::fill(dc, client, GetSysColor(COLOR_WINDOWFRAME)); break;
    case SS_GRAYRECT: painter::fill(dc, client, painter::shadow()); break;
    case SS_WHITERECT: painter::fill(dc, client, painter::highlight()); break;
    // The frame kinds draw the outline alone and leave the pixels inside it as they were.
    case SS_BLACKFRAME: painter::outline(dc, client, GetSysColor(COLOR_WINDOWFRAME)); break;
    case SS_GRAYFRAME: painter::outline(dc, client, painter::shadow()); break;
    case SS_WHITEFRAME: painter::outline(dc, client, painter::highlight()); break;
    default: paintText(control, dc, client, style);
    }
    EndPaint(control, &ps);
}

// An icon control takes the icon's size, whatever size the template gave it.
LRESULT setIcon(HWND control, HICON icon)
{
    HICON previous = iconOf(control);
    SetWindowWord(control, 0, icon.value());
    RECT client;
    GetClientRect(control, &client);
    bool iconSized = client.right == GetSystemMetrics(SM_CXICON) && client.bottom == GetSystemMetrics(SM_CYICON);
    // A null icon leaves the size alone, and a control already of the right size is not moved.
    if (icon && !iconSized) {
        RECT rect;
        GetWindowRect(control, &rect);
        // GetWindowRect answers in screen coordinates but MoveWindow takes a child's place in its
        // parent's, so the corner is converted; otherwise the control would shift by the parent's
        // own offset on the screen.
        POINT origin{rect.left, rect.top};
        ScreenToClient(GetParent(control), &origin);
        // No redraw is asked for here, as the InvalidateRect below covers both the moved and the
        // unmoved case.
        MoveWindow(control, origin.x, origin.y, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), FALSE);
    }
    InvalidateRect(control, nullptr, TRUE);
    return previous.value();
}

} // namespace

LRESULT staticProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_PAINT: paint(control); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: InvalidateRect(control, nullptr, FALSE); return 0;
    case WM_SETTEXT:
        // The default procedure stores the text first; the repaint then draws the new one.
        DefWindowProc(control, message, wParam, lParam);
        InvalidateRect(control, nullptr, FALSE);
        return TRUE;
    case STM_SETICON: return setIcon(control, HICON(wParam));
    case STM_GETICON: return iconOf(control).value();
    }
    return DefWindowProc(control, message, wParam, lParam);
}

} // namespace platform::user
