// The about box paints its picture and its button's faces straight from the bitmap resources,
// loading each for one paint and freeing it after.
#include "about/about_box.h"

#include "platform/gdi.h"
#include "platform/user.h"
#include "program/program.h"
#include "program/resource_ids.h"

namespace {

constexpr RECT aboutButtonPlace = {62, 224, 62 + 80, 224 + 28};
constexpr SIZE pictureSize = {200, 265}, faceSize = {80, 28};

void createAboutButton(HWND dialog)
{
    CreateWindow("button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, aboutButtonPlace.left, aboutButtonPlace.top,
                 aboutButtonPlace.right - aboutButtonPlace.left, aboutButtonPlace.bottom - aboutButtonPlace.top, dialog,
                 HMENU(WORD(IDC_ABOUT_OK)), appInstance, nullptr);
}

// Copies the named bitmap to the target's origin through a memory context made like `model`.
void drawBitmap(HDC target, HDC model, LPCSTR name, SIZE size)
{
    HDC memory = CreateCompatibleDC(model);
    HBITMAP picture = LoadBitmap(appInstance, name);
    if (memory && picture) {
        HBITMAP previous = SelectObject(memory, picture);
        BitBlt(target, 0, 0, size.cx, size.cy, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
    }
    if (picture)
        DeleteObject(picture);
    if (memory)
        DeleteDC(memory);
}

void paintPicture(HWND dialog)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    drawBitmap(dc, dc, "ABOUTBOX", pictureSize);
    EndPaint(dialog, &paint);
}

// Every draw request paints the whole face; the button shows no focus.
void drawButtonFace(HWND dialog, const DRAWITEMSTRUCT& item)
{
    HDC dialogDc = GetDC(dialog);
    drawBitmap(item.hDC, dialogDc, (item.itemState & ODS_SELECTED) ? "OK4" : "OK2", faceSize);
    ReleaseDC(dialog, dialogDc);
}

} // namespace

BOOL aboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: createAboutButton(dialog); return TRUE;
    case WM_PAINT: paintPicture(dialog); return TRUE;
    case WM_DRAWITEM: drawButtonFace(dialog, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL || wParam == IDC_ABOUT_OK)
            EndDialog(dialog, wParam);
        return TRUE;
    }
    return FALSE;
}
