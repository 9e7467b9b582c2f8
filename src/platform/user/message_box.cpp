// MessageBox: a modal box made by the layer, sized to its text (wrapped at most at three
// quarters of the screen's width), with the icon the type names at its left, a row of buttons
// under it, and centred on the screen.
#include "core/int16.h"
#include "user/control_painter.h"
#include "user/controls.h"
#include "user/dialog_manager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace platform::user {
namespace {

// One spacing serves the box's edges, the gap between icon and text and the gap above the buttons.
// layOut and addControls both build on these sizes, so a change to one sum has to be made in the
// other.
constexpr int margin = 16;
constexpr int buttonWidth = 80;
constexpr int buttonHeight = 28;
constexpr int buttonGap = 16;
// Neither id may equal that of a button, because the procedure tells which buttons exist by
// looking up their ids.
constexpr WORD textId = 0xFFFF;
constexpr WORD iconId = 20;

struct ButtonSpec {
    WORD id;
    const char* label;
};

// The low four bits choose the set. A value without a case gives the lone OK, so the list is never
// empty, and the callers rely on that when they subtract one from its size.
std::vector<ButtonSpec> buttonsOf(UINT type)
{
    switch (type & 0x0F) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    }
    return {{IDOK, "OK"}};
}

LPCSTR iconOf(UINT type)
{
    switch (type & 0xF0) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    }
    return nullptr;
}

// Esc and the close command give Cancel; a box whose only button is OK closes with OK.
BOOL messageBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        // The default button starts with the focus.
        SetFocus(GetDlgItem(box, LOWORD(static_cast<DWORD>(SendMessage(box, DM_GETDEFID, 0, 0)))));
        // FALSE tells the dialog manager that the focus is already placed, so it keeps the button
        // chosen above.
        return FALSE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    int id = wParam;
    // With Yes and No alone there is neither Cancel nor OK: the id becomes 0 and the box stays
    // open.
    if (id == IDCANCEL && !GetDlgItem(box, IDCANCEL))
        id = GetDlgItem(box, IDOK) ? IDOK : 0;
    // Only an id that belongs to a control of this box ends it, and that id is what the modal loop
    // gets as its result.
    if (id && GetDlgItem(box, id))
        EndDialog(box, id);
    return TRUE;
}

// Pixels in client coordinates, worked out before the window exists: centredWindow sizes the
// window from them and addControls places the controls by them.
struct BoxLayout {
    SIZE text{};
    int textLeft = margin;
    int clientWidth = 0;
    int clientHeight = 0;
    int buttonsTop = 0;
};

// Needs at least one button, since the count is unsigned and one is subtracted from it for the
// gaps.
BoxLayout layOut(std::string_view text, bool icon, std::size_t buttons)
{
    BoxLayout layout;
    int iconSize = GetSystemMetrics(SM_CXICON);
    int widest = GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
    // Ampersands in the text are measured as plain characters, to match the SS_NOPREFIX control
    // that shows it.
    painter::TextLayout plain{.prefixes = false};
    std::vector<std::string> lines = painter::layoutLines(text, widest, plain);
    // The box takes the width of the longest wrapped line, not the wrapping limit, so a short text
    // gets a small box.
    int width = 0;
    for (const std::string& line : lines)
        width = std::max(width, painter::textWidth(line));
    layout.text = SIZE{int16(width), int16(static_cast<int>(lines.size()) * painter::lineHeight())};
    if (icon)
        layout.textLeft = margin + iconSize + margin;
    // Three buttons need 3 * 80 + 2 * 16 = 272, so such a box is at least 304 wide inside, however
    // short its text.
    int rowWidth = int(buttons) * buttonWidth + int(buttons - 1) * buttonGap;
    layout.clientWidth = std::max(layout.textLeft + width + margin, rowWidth + 2 * margin);
    // The taller of text and icon sets the height: with a 32 pixel icon and one line of 16, the
    // buttons start at 16 + 32 + 16 = 64 and the client area is 64 + 28 + 16 = 108 high.
    int body = std::max<int>(layout.text.cy, icon ? iconSize : 0);
    layout.buttonsTop = margin + body + margin;
    layout.clientHeight = layout.buttonsTop + buttonHeight + margin;
    return layout;
}

// The style has to be the one the window is created with, or the client area would not come out at
// the size laid out.
RECT centredWindow(const BoxLayout& layout, DWORD style)
{
    Box insets = clientInsets(style, WS_EX_DLGMODALFRAME);
    int width = layout.clientWidth + insets.left + insets.right;
    int height = layout.clientHeight + insets.top + insets.bottom;
    // A box larger than the screen starts at 0, so its top left corner stays in view and the
    // excess runs off to the right and below.
    int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    return RECT{std::int16_t(left), std::int16_t(top), std::int16_t(left + width), std::int16_t(top + height)};
}

// Stops at the first control that cannot be made; the caller then destroys the box, and the
// controls already made go with it.
bool addControls(HWND box, const BoxLayout& layout, LPCSTR text, LPCSTR icon, UINT type)
{
    constexpr DWORD child = WS_CHILD | WS_VISIBLE;
    if (icon &&
        !CreateWindow("static", "", child | SS_ICON, margin, margin, 0, 0, box, HMENU(iconId), HINSTANCE(), nullptr))
        return false;
    if (icon)
        SendDlgItemMessage(box, iconId, STM_SETICON, LoadIcon(HINSTANCE(), icon).value(), 0);
    // Text lower than the icon is centred against it: 16 pixels beside 32 start 8 below the
    // margin. Taller text, or text without an icon, starts at the margin.
    int textTop = margin + std::max(0, (icon ? GetSystemMetrics(SM_CYICON) - layout.text.cy : 0) / 2);
    if (!CreateWindow("static", text, child | SS_LEFT | SS_NOPREFIX, layout.textLeft, textTop, layout.text.cx + 1,
                      layout.text.cy, box, HMENU(textId), HINSTANCE(), nullptr))
        return false;
    std::vector<ButtonSpec> buttons = buttonsOf(type);
    // Bits 8 to 11 hold the index of the default button, held to the last one: index 2 with OK and
    // Cancel gives 1, Cancel.
    std::size_t defaultIndex = std::min<std::size_t>((type & 0x0F00) >> 8, buttons.size() - 1);
    int rowWidth = int(buttons.size()) * buttonWidth + int(buttons.size() - 1) * buttonGap;
    int x = (layout.clientWidth - rowWidth) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i, x += buttonWidth + buttonGap) {
        DWORD kind = i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        // Only the first button opens a group, so the whole row is one group for the arrow keys.
        if (!CreateWindow("button", buttons[i].label, child | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | kind, x,
                          layout.buttonsTop, buttonWidth, buttonHeight, box, HMENU(buttons[i].id), HINSTANCE(),
                          nullptr))
            return false;
    }
    // The WM_INITDIALOG branch of the procedure reads this id back to place the focus, so it must
    // be set before that message is sent.
    SendMessage(box, DM_SETDEFID, buttons[defaultIndex].id, 0);
    // Closing gives Cancel, or OK in a box without Cancel; a box with neither cannot be closed.
    if (!GetDlgItem(box, IDCANCEL) && !GetDlgItem(box, IDOK))
        EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_GRAYED);
    return true;
}

} // namespace
} // namespace platform::user

using namespace platform::user;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    LPCSTR icon = iconOf(type);
    // An icon that does not load is dropped before the layout, so no room is kept for it.
    if (icon && !LoadIcon(HINSTANCE(), icon))
        icon = nullptr;
    // Must come before layOut, whose string_view cannot be made from a null pointer.
    text = text ? text : "";
    BoxLayout layout = layOut(text, icon != nullptr, buttonsOf(type).size());
    Window* ownerRecord = findWindow(owner);
    // A child given as owner is replaced by its top-level window; an unknown handle leaves the box
    // without an owner.
    HWND topOwner = ownerRecord ? topLevelOf(*ownerRecord).handle : HWND();
    HWND box = createDialogWindow(DialogFrame{.kind = DialogKind::MessageBox,
                                              .style = style,
                                              .rect = centredWindow(layout, style),
                                              .caption = caption ? caption : "Error",
                                              .owner = topOwner,
                                              .procedure = messageBoxProcedure});
    if (!box)
        return 0;
    if (!addControls(box, layout, text, icon, type)) {
        DestroyWindow(box);
        return 0;
    }
    // A negative result from the modal loop becomes 0, the same value that the failures above
    // return.
    return std::max(0, runModal(box, topOwner, 0, MSGF_MESSAGEBOX));
}
