// Dialogs from templates: the template's units turned into pixels of the dialog font, the
// window placed in its owner, its controls made in template order, and DialogBox running it.
#include "core/int16.h"
#include "gdi/font.h"
#include "kernel/dialog_template.h"
#include "platform/kernel.h"
#include "user/control_painter.h"
#include "user/dialog_manager.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace platform::user {
namespace {

// The result is empty when the resource is not found, cannot be locked or does not decode, so the
// caller has one failure to test for.
std::optional<DialogTemplate> loadTemplate(HINSTANCE instance, LPCSTR name)
{
    HRSRC found = FindResource(instance, name, RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(instance, found) : HGLOBAL();
    const auto* bytes = static_cast<const BYTE*>(LockResource(loaded));
    std::optional<DialogTemplate> decoded;
    if (bytes)
        decoded = decodeDialogTemplate(std::span(bytes, SizeofResource(instance, found)));
    // The release waits until here because decodeDialogTemplate reads the locked bytes directly;
    // unlocking sooner would take them away in the middle of decoding.
    if (loaded) {
        GlobalUnlock(loaded);
        FreeResource(loaded);
    }
    return decoded;
}

// Number 101 becomes "101" and the name "about" becomes "ABOUT". The number test has to come
// first: such a pointer carries a value and addresses no text, so building a string from it would
// read a bad address.
std::string nameOfTemplate(LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        return std::to_string(platform::numberOfPointer(name));
    std::string text(name);
    // The lambda takes unsigned char because toupper is undefined for the negative values a plain
    // char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Both corners are scaled, not the size, so boxes that share an edge in units share it in pixels
// too. With a base width of 7, x 1 and cx 2 give edges 1 and 5, a width of 4, where scaling cx
// alone would give 3.
RECT unitsToPixels(int x, int y, int cx, int cy)
{
    RECT rect{int16(x), int16(y), int16(x + cx), int16(y + cy)};
    MapDialogRect(HWND(), &rect);
    return rect;
}

// The window rectangle on the screen: the template's box is the client area, placed in the
// owner's client area (the screen's without an owner), with the frame around it, and moved
// back onto the screen where it would stand off it.
RECT dialogWindowRect(const DialogTemplate& dialog, DWORD exStyle, HWND owner)
{
    RECT client = unitsToPixels(dialog.x, dialog.y, dialog.cx, dialog.cy);
    // With DS_ABSALIGN or without an owner the origin stays 0,0, which makes the template's
    // position a screen position.
    POINT origin{0, 0};
    if (owner && !(dialog.style & DS_ABSALIGN))
        ClientToScreen(owner, &origin);
    Box insets = clientInsets(dialog.style, exStyle);
    // The frame grows outwards from the client box. A client left of 10 in an owner at 100, with
    // insets of 3, puts the window's left at 107 and makes it 6 wider than the client.
    int left = client.left + origin.x - insets.left;
    int top = client.top + origin.y - insets.top;
    int width = client.right - client.left + insets.left + insets.right;
    int height = client.bottom - client.top + insets.top + insets.bottom;
    // The limit at the far edge is applied first and zero last, so a window larger than the screen
    // keeps its top left corner visible. On a screen 640 wide, a left of 500 with width 200
    // becomes 440; with width 700 it becomes 0.
    left = std::max(0, std::min(left, GetSystemMetrics(SM_CXSCREEN) - width));
    top = std::max(0, std::min(top, GetSystemMetrics(SM_CYSCREEN) - height));
    return RECT{int16(left), int16(top), int16(left + width), int16(top + height)};
}

// Stops at the first control that fails and leaves those already made in place; the caller
// destroys the dialog.
bool createControls(HWND dialog, const DialogTemplate& dialogTemplate, HINSTANCE instance, DialogInfo& info)
{
    for (const DialogItem& item : dialogTemplate.items) {
        RECT rect = unitsToPixels(item.x, item.y, item.cx, item.cy);
        HWND control =
            CreateWindowEx(0, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, dialog, HMENU(item.id), instance, nullptr);
        if (!control)
            return false;
        // The low four bits of the style hold the button type, so they are compared as a number,
        // not tested as flags. The first default button in template order wins.
        if (item.className == "button" && (item.style & 0x0F) == BS_DEFPUSHBUTTON && !info.defaultId)
            info.defaultId = item.id;
    }
    return true;
}

HWND createFromTemplate(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC procedure)
{
    std::optional<DialogTemplate> dialogTemplate = loadTemplate(instance, name);
    if (!dialogTemplate)
        return HWND();
    // The modal frame has to be known before the rectangle is worked out, since it changes the
    // insets added around the client area.
    DWORD exStyle = (dialogTemplate->style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    HWND dialog = createDialogWindow(DialogFrame{.name = nameOfTemplate(name),
                                                 .style = dialogTemplate->style,
                                                 .rect = dialogWindowRect(*dialogTemplate, exStyle, owner),
                                                 .caption = dialogTemplate->caption,
                                                 .owner = owner,
                                                 .instance = instance,
                                                 .procedure = procedure});
    if (!dialog)
        return HWND();
    // The controls need the dialog as their parent, so a failure among them comes when the window
    // already exists, and it has to be destroyed before returning null.
    if (!createControls(dialog, *dialogTemplate, instance, *dialogInfo(dialog))) {
        DestroyWindow(dialog);
        return HWND();
    }
    return dialog;
}

} // namespace
} // namespace platform::user

using namespace platform::user;

// The owner passed in may be a child window, so its top-level window is used both for placing the
// dialog and as the owner given to runModal. Returns -1, without entering the loop, when the
// dialog cannot be made.
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM initParam)
{
    Window* ownerRecord = findWindow(owner);
    HWND topOwner = ownerRecord ? topLevelOf(*ownerRecord).handle : HWND();
    HWND dialog = createFromTemplate(instance, templateName, topOwner, procedure);
    if (!dialog)
        return -1;
    return runModal(dialog, topOwner, initParam, MSGF_DIALOGBOX);
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure)
{
    return DialogBoxParam(instance, templateName, owner, procedure, 0);
}

// Packs the average character width in the low word and the font height in the high word. Without
// glyphs it returns 0, and MapDialogRect then maps every rectangle to zeros.
LONG GetDialogBaseUnits()
{
    const platform::gdi::GlyphSet* glyphs = platform::gdi::glyphsForDrawing(painter::dialogFont());
    if (!glyphs)
        return 0;
    return static_cast<LONG>(
        MAKELONG(static_cast<WORD>(glyphs->averageWidth()), static_cast<WORD>(glyphs->metrics().height)));
}

void MapDialogRect(HWND, RECT* rect)
{
    if (!rect)
        return;
    // A horizontal unit is a quarter of the base width, a vertical one an eighth of the base
    // height. With a base of 7 by 13, 10 across becomes 17 and 10 down becomes 16. Multiplying
    // before dividing keeps the fraction until the end.
    DWORD units = static_cast<DWORD>(GetDialogBaseUnits());
    int baseX = LOWORD(units);
    int baseY = HIWORD(units);
    rect->left = static_cast<std::int16_t>(rect->left * baseX / 4);
    rect->right = static_cast<std::int16_t>(rect->right * baseX / 4);
    rect->top = static_cast<std::int16_t>(rect->top * baseY / 8);
    rect->bottom = static_cast<std::int16_t>(rect->bottom * baseY / 8);
}
