// The "button" class: push buttons, check boxes, radio buttons, group boxes and owner-drawn
// buttons. A press by the mouse captures it; a click counts only when the button is let go
// over it. Space presses the focused button as the mouse would.
#include "user/control_painter.h"
#include "user/controls.h"
#include "user/dialog_manager.h"
#include "user/window.h"

namespace platform::user {
namespace {

// The button's state word: the check in the low two bits, then these.
constexpr WORD pushedBit = 0x0004;
constexpr WORD mouseDownBit = 0x0010; // the mouse holds it (captured)
// Space has its own bit so that release() ends only the hold that began the press.
constexpr WORD spaceDownBit = 0x0020;
// A check of 0, 1 or 2: clear, checked, and the third state of the 3-state kinds.
constexpr WORD checkBits = 0x0003;
constexpr int markGap = 5;

// The state lives in the window's extra bytes at offset 0, so the class has to reserve a word
// there.
WORD stateOf(HWND button) { return GetWindowWord(button, 0); }
void setState(HWND button, WORD state) { SetWindowWord(button, 0, state); }

// Read from the style on every call, so a kind changed by BM_SETSTYLE counts from the next message
// on.
DWORD kindOf(HWND button) { return controlKind(static_cast<DWORD>(GetWindowLong(button, GWL_STYLE))); }

// BS_OWNERDRAW is in none of these three groups, so code that treats it specially has to test for
// it by name.
bool isPush(DWORD kind) { return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_USERBUTTON; }
bool isCheck(DWORD kind)
{
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}
bool isRadio(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

// Returns a copy; a handle that no longer names a window gives an empty label.
std::string textOf(HWND button)
{
    const Window* window = findWindow(button);
    return window ? window->text : std::string();
}

// Sends the parent WM_DRAWITEM and waits for it. The item sits on this stack frame, so the parent
// may use it only while it handles the message.
void drawOwnerDrawn(HWND button, HDC dc, UINT action)
{
    WORD state = stateOf(button);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(button));
    item.itemAction = action;
    // The flags add up: a pushed, focused, enabled button gives ODS_SELECTED | ODS_FOCUS. The
    // pushed bit is read from the state word, so callers must store a new state before they ask
    // for the drawing.
    item.itemState = ((state & pushedBit) ? ODS_SELECTED : 0) | (GetFocus() == button ? ODS_FOCUS : 0) |
                     (IsWindowEnabled(button) ? 0 : ODS_DISABLED);
    item.hwndItem = button;
    item.hDC = dc;
    GetClientRect(button, &item.rcItem);
    SendMessage(GetParent(button), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void drawMarked(HWND button, HDC dc, const RECT& client, DWORD kind)
{
    WORD state = stateOf(button);
    bool enabled = IsWindowEnabled(button) != FALSE;
    painter::fill(dc, client, painter::windowBackground());
    // The mark is 13 pixels high: a client 21 high puts it at row 4. The radio circle has only 12
    // rows and starts one lower. The label is centred by its own line height, apart from the mark.
    int markTop = (client.bottom - 13) / 2;
    bool pressed = (state & pushedBit) != 0;
    if (isRadio(kind))
        painter::radioMark(dc, 0, markTop + 1, (state & checkBits) != 0, pressed);
    else
        painter::checkMark(dc, 0, markTop, (state & checkBits) != 0, pressed);
    int textTop = (client.bottom - painter::lineHeight()) / 2;
    // The label starts at column 18, after the mark and its gap, so the focus rectangle below
    // starts at 16.
    RECT textRect{std::int16_t(13 + markGap), std::int16_t(textTop), client.right, client.bottom};
    painter::drawText(dc, textRect, textOf(button), painter::TextLayout{.wrap = false, .enabled = enabled});
    if (GetFocus() == button) {
        // The focus rectangle hugs the label: a pixel of space on either side.
        int width = painter::labelWidth(textOf(button));
        painter::dottedFocus(dc, RECT{std::int16_t(textRect.left - 2), std::int16_t(textTop - 1),
                                      std::int16_t(std::min<int>(textRect.left + width + 2, client.right)),
                                      std::int16_t(textTop + painter::lineHeight() + 1)});
    }
}

// BeginPaint and EndPaint must enclose every branch: without them the area stays invalid and
// WM_PAINT comes again.
void paint(HWND button)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(button, &ps);
    RECT client;
    GetClientRect(button, &client);
    DWORD kind = kindOf(button);
    bool enabled = IsWindowEnabled(button) != FALSE;
    if (kind == BS_OWNERDRAW)
        drawOwnerDrawn(button, dc, ODA_DRAWENTIRE);
    else if (kind == BS_GROUPBOX)
        painter::groupFrame(dc, client, textOf(button), enabled);
    else if (isCheck(kind) || isRadio(kind))
        drawMarked(button, dc, client, kind);
    else
        painter::pushButton(dc, client, textOf(button),
                            painter::ButtonLook{.pressed = (stateOf(button) & pushedBit) != 0,
                                                .thickOutline = showsDefaultLook(button),
                                                .focused = GetFocus() == button,
                                                .enabled = enabled});
    EndPaint(button, &ps);
}

// A change of the pushed look: an owner-drawn button is asked to draw it at once.
void showPushed(HWND button, bool pushed)
{
    // An unchanged look ends here, so moving the mouse about inside a held button redraws nothing.
    WORD state = stateOf(button);
    if (((state & pushedBit) != 0) == pushed)
        return;
    // Stored before any drawing, because both drawOwnerDrawn() and the later WM_PAINT read the
    // look back from the state word.
    setState(button, static_cast<WORD>(pushed ? state | pushedBit : state & ~pushedBit));
    if (kindOf(button) == BS_OWNERDRAW) {
        HDC dc = GetDC(button);
        drawOwnerDrawn(button, dc, ODA_SELECT);
        ReleaseDC(button, dc);
    } else {
        InvalidateRect(button, nullptr, FALSE);
    }
}

// A radio group is one tab stop, at its checked button: Tab enters the group there.
void moveTabStop(HWND button, bool checked)
{
    DWORD style = static_cast<DWORD>(GetWindowLong(button, GWL_STYLE));
    SetWindowLong(button, GWL_STYLE, static_cast<LONG>(checked ? style | WS_TABSTOP : style & ~WS_TABSTOP));
}

// Replaces the check bits and keeps the others: state 0x0014 with check 1 becomes 0x0015. The tab
// stop of a radio button is set even if its check does not change, so the style always follows the
// last request.
void setCheck(HWND button, WPARAM check)
{
    if (isRadio(kindOf(button)))
        moveTabStop(button, (check & checkBits) != 0);
    WORD state = stateOf(button);
    WORD next = static_cast<WORD>((state & ~checkBits) | (check & checkBits));
    if (next != state) {
        setState(button, next);
        InvalidateRect(button, nullptr, FALSE);
    }
}

// An automatic radio button checks itself and clears the others of its group.
void checkRadioInGroup(HWND button)
{
    // The walk goes round the group and ends back at this button, or at once if there is no other
    // item. Items that do not report DLGC_RADIOBUTTON are passed over. Clearing goes by message,
    // so each other radio button also gives up its tab stop in its own setCheck(); this one is
    // checked last.
    HWND parent = GetParent(button);
    for (HWND other = GetNextDlgGroupItem(parent, button, FALSE); other && other != button;
         other = GetNextDlgGroupItem(parent, other, FALSE))
        if (SendMessage(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
            SendMessage(other, BM_SETCHECK, 0, 0);
    setCheck(button, 1);
}

// The automatic kinds change their check before the parent hears BN_CLICKED, so its handler reads
// the new value. BS_AUTO3STATE goes 0, 1, 2, 0. Plain check boxes and radio buttons only notify
// and leave the check to the parent.
void click(HWND button)
{
    DWORD kind = kindOf(button);
    WORD check = stateOf(button) & checkBits;
    if (kind == BS_AUTOCHECKBOX)
        setCheck(button, check ? 0 : 1);
    else if (kind == BS_AUTO3STATE)
        setCheck(button, static_cast<WPARAM>((check + 1) % 3));
    else if (kind == BS_AUTORADIOBUTTON)
        checkRadioInGroup(button);
    notifyParent(button, BN_CLICKED);
}

// Ends one kind of hold. Without that hold nothing happens, so a button-up whose press began
// elsewhere is no click. A click needs both `counts` and the pushed look: dragging off the button
// has already taken the look away.
void release(HWND button, WORD holdBit, bool counts)
{
    WORD state = stateOf(button);
    if (!(state & holdBit))
        return;
    // The hold bit goes before the capture does, so a release() reached from within
    // ReleaseCapture() finds no hold and returns.
    setState(button, state & ~holdBit);
    if (holdBit == mouseDownBit && GetCapture() == button)
        ReleaseCapture();
    // Kept from before showPushed(), which clears the bit. The button is drawn up again before
    // click() tells the parent.
    bool wasPushed = (state & pushedBit) != 0;
    showPushed(button, false);
    if (counts && wasPushed)
        click(button);
}

// The coordinates are signed words: a captured mouse one pixel left of the button reports 0xFFFF,
// which must read as -1. The right and bottom edges lie outside.
bool inside(HWND button, LPARAM point)
{
    RECT client;
    GetClientRect(button, &client);
    auto x = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(point)));
    auto y = static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(point)));
    return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

// These answers steer the dialog code: checkRadioInGroup() finds its group by DLGC_RADIOBUTTON,
// and only push buttons say whether they are the default one.
LRESULT dialogCodeOf(HWND button)
{
    DWORD kind = kindOf(button);
    if (kind == BS_GROUPBOX)
        return DLGC_STATIC;
    if (isRadio(kind))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (isPush(kind))
        return DLGC_BUTTON | (kind == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    return DLGC_BUTTON;
}

// The capture keeps moves and the button-up coming here even when the mouse leaves the button,
// which the later inside() tests depend on.
void pressByMouse(HWND button)
{
    SetCapture(button);
    setState(button, stateOf(button) | mouseDownBit);
    if (GetFocus() != button)
        SetFocus(button);
    showPushed(button, true);
}

// A held key repeats WM_KEYDOWN; the hold bit lets only the first one through. Space is also
// ignored while the mouse holds the button.
void pressBySpace(HWND button)
{
    if ((stateOf(button) & (mouseDownBit | spaceDownBit)) || kindOf(button) == BS_GROUPBOX)
        return;
    setState(button, stateOf(button) | spaceDownBit);
    showPushed(button, true);
}

// Only the low four style bits, the kind, are replaced: turning BS_DEFPUSHBUTTON (1) into
// BS_PUSHBUTTON (0) keeps WS_VISIBLE, WS_TABSTOP and the rest. The state word is not touched.
void setStyle(HWND button, WPARAM kind, bool redraw)
{
    SetWindowLong(button, GWL_STYLE, (GetWindowLong(button, GWL_STYLE) & ~0x0F) | (kind & 0x0F));
    if (redraw)
        InvalidateRect(button, nullptr, FALSE);
}

} // namespace

LRESULT buttonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: return dialogCodeOf(button);
    case WM_PAINT: paint(button); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    // The second press of a fast pair arrives as a double click; treating it as a press makes both
    // clicks count.
    case WM_LBUTTONDBLCLK:
        if (kindOf(button) != BS_GROUPBOX)
            pressByMouse(button);
        return 0;
    case WM_MOUSEMOVE:
        if (stateOf(button) & mouseDownBit)
            showPushed(button, inside(button, lParam));
        return 0;
    case WM_LBUTTONUP: release(button, mouseDownBit, inside(button, lParam)); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            pressBySpace(button);
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE)
            release(button, spaceDownBit, true);
        return 0;
    case WM_CANCELMODE:
    case WM_KILLFOCUS:
        // Both holds are dropped without a click; the one that is not in force returns at once.
        release(button, mouseDownBit, false);
        release(button, spaceDownBit, false);
        InvalidateRect(button, nullptr, FALSE);
        return 0;
    case WM_SETFOCUS:
    case WM_ENABLE: InvalidateRect(button, nullptr, FALSE); return 0;
    case WM_SETTEXT:
        // The default procedure stores the text first, since the repaint takes the label from the
        // window.
        DefWindowProc(button, message, wParam, lParam);
        InvalidateRect(button, nullptr, FALSE);
        return TRUE;
    case BM_GETCHECK: return stateOf(button) & checkBits;
    case BM_SETCHECK:
        // Other kinds ignore the request.
        if (isCheck(kindOf(button)) || isRadio(kindOf(button)))
            setCheck(button, wParam);
        return 0;
    // The two hold bits stay private to the button.
    case BM_GETSTATE: return stateOf(button) & (checkBits | pushedBit);
    // Sets the look without a hold bit, so no click can follow from it.
    case BM_SETSTATE: showPushed(button, wParam != 0); return 0;
    case BM_SETSTYLE: setStyle(button, wParam, LOWORD(static_cast<DWORD>(lParam)) != 0); return 0;
    }
    return DefWindowProc(button, message, wParam, lParam);
}

// The code travels in the high word of lParam and the control's handle in the low word. The parent
// handles it before this returns and may do anything meanwhile, so callers do it last.
void notifyParent(HWND control, WORD code)
{
    HWND parent = GetParent(control);
    if (parent)
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)), MAKELPARAM(control.value(), code));
}

} // namespace platform::user
