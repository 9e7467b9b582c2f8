// The desktop's procedure: it erases in the background system colour and takes no input.
#include "user/desktop.h"

#include "gdi/dc.h"
#include "gdi/draw.h"
#include "user/window.h"

namespace platform::user {

LRESULT desktopProcedure(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_ERASEBKGND:
        if (gdi::DeviceContext* dc = gdi::findDC(HDC(wParam))) {
            gdi::fillSolid(*dc, gdi::toRECT(clientBox(desktop())), GetSysColor(COLOR_BACKGROUND));
            return 1;
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    }
    return 0;
}

} // namespace platform::user
