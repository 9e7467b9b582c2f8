// The "edit" class, single line: typed characters at the caret, Backspace and Delete, the
// arrows, Home and End (with Shift to select), a length limit, a password style that shows
// one '*' a character, and EN_CHANGE to the parent after each change. The control has the
// system's caret while it has the focus; the text stands at the top of the field, a pixel in.
#include "user/caret.h"
#include "user/control_painter.h"
#include "user/controls.h"
#include "user/input.h"
#include "user/window.h"

#include <algorithm>
#include <map>

namespace platform::user {
namespace {

constexpr WORD defaultLimit = 30000;
constexpr int margin = 2;
constexpr int textTop = 1;

// The caret and anchor are offsets into the text, from 0 to its length, and are equal when nothing
// is selected. The text itself lives in the window's record, so code that shortens it must bring
// these offsets back into range.
struct EditState {
    std::size_t caret = 0;
    std::size_t anchor = 0;    // the other end of the selection
    WORD limit = defaultLimit; // so the text, and every place in it, fits a WORD
    std::size_t firstShown = 0;
    char passwordChar = 0;
    bool modified = false;
};

// Keyed by the handle's value. A map keeps its entries in place, so a reference from stateOf stays
// valid while other edits come and go, until this edit's own entry is erased.
std::map<WORD, EditState>& edits()
{
    static std::map<WORD, EditState> table;
    return table;
}

// Creates a default entry when the edit has none, so it is meant for live edit windows.
EditState& stateOf(HWND edit) { return edits()[edit.value()]; }

// The window must exist, as the record is used without a null test.
std::string& textOf(HWND edit) { return findWindow(edit)->text; }

std::size_t selectionStart(const EditState& state) { return std::min(state.caret, state.anchor); }
std::size_t selectionEnd(const EditState& state) { return std::max(state.caret, state.anchor); }

// Gives one shown character for each character of the text, so an offset into one is valid in the
// other.
std::string shownText(HWND edit)
{
    const EditState& state = stateOf(edit);
    const std::string& text = textOf(edit);
    return state.passwordChar ? std::string(text.size(), state.passwordChar) : text;
}

// A password field shows '*' as the painter's mark, one to a cell, so that the marks stay
// apart; any other text, the password character of EM_SETPASSWORDCHAR included, in the font.
bool markedField(HWND edit) { return stateOf(edit).passwordChar == '*'; }

// Needs from to be no greater than to, because the difference is unsigned. In a marked field, 2 to
// 5 measures three mark widths and the characters do not matter.
int widthUpTo(HWND edit, const std::string& shown, std::size_t from, std::size_t to)
{
    if (markedField(edit))
        return int(to - from) * painter::passwordMarkWidth();
    return painter::textWidth(std::string_view(shown).substr(from, to - from));
}

void drawShown(HWND edit, HDC dc, const RECT& rect, std::string_view shown, COLORREF colour, bool enabled)
{
    if (markedField(edit))
        painter::passwordMarks(dc, rect.left, rect.top, shown.size(), enabled ? colour : painter::shadow());
    else
        painter::drawText(dc, rect, shown,
                          painter::TextLayout{.wrap = false, .prefixes = false, .enabled = enabled, .colour = colour});
}

// Scrolls so that the caret stands inside the field.
void keepCaretShown(HWND edit)
{
    EditState& state = stateOf(edit);
    std::string shown = shownText(edit);
    RECT client;
    GetClientRect(edit, &client);
    // Takes off both margins and one pixel for the caret: a client 100 wide leaves 95.
    int room = client.right - 2 * margin - 1;
    // A caret left of the view pulls the view back to it. Otherwise the loop drops characters from
    // the left until the caret fits, ending at the latest when the view starts at the caret.
    state.firstShown = std::min(state.firstShown, state.caret);
    while (state.firstShown < state.caret && widthUpTo(edit, shown, state.firstShown, state.caret) > room)
        ++state.firstShown;
}

// The parent is told last, so that its EN_CHANGE handler finds the modified flag and the scroll
// position already up to date.
void changed(HWND edit)
{
    stateOf(edit).modified = true;
    keepCaretShown(edit);
    InvalidateRect(edit, nullptr, FALSE);
    notifyParent(edit, EN_CHANGE);
}

// Puts the new text in place of the selection, or at the caret when there is none, and leaves the
// caret after it. It does not repaint or send EN_CHANGE; callers follow it with changed.
void replaceSelection(HWND edit, std::string_view with)
{
    EditState& state = stateOf(edit);
    std::string& text = textOf(edit);
    std::size_t start = selectionStart(state);
    text.erase(start, selectionEnd(state) - start);
    // Measured after the erase, so the replaced characters make room. With limit 10, text of 8 and
    // 3 selected, 5 remain and 5 fit: inserting 7 keeps the first 5 and sends EN_MAXTEXT. The
    // comparison stops the unsigned subtraction from wrapping when the limit was lowered below the
    // text's length.
    std::size_t room = state.limit > text.size() ? state.limit - text.size() : 0;
    if (with.size() > room) {
        with = with.substr(0, room);
        notifyParent(edit, EN_MAXTEXT);
    }
    text.insert(start, with);
    state.caret = state.anchor = start + with.size();
}

void typeCharacter(HWND edit, char c)
{
    EditState& state = stateOf(edit);
    std::string& text = textOf(edit);
    if (c == '\b') {
        // Backspace without a selection first selects the character before the caret. With both
        // offsets at 3 the anchor goes to 2, and the replacement removes the character at 2. At
        // the start of the text nothing is selected, so it returns without EN_CHANGE.
        if (state.caret == state.anchor && state.caret > 0)
            --state.anchor;
        if (state.caret == state.anchor)
            return;
        replaceSelection(edit, "");
    } else {
        // Drops control characters such as Tab and Enter. The unsigned cast lets characters from
        // 0x80 up through, which would be negative as a signed char.
        if (static_cast<unsigned char>(c) < 0x20)
            return;
        // A full field refuses the character here and sends no EN_CHANGE. With a selection the
        // typing goes on, because erasing it can make room.
        if (selectionStart(state) == selectionEnd(state) && text.size() >= state.limit) {
            notifyParent(edit, EN_MAXTEXT);
            return;
        }
        replaceSelection(edit, std::string_view(&c, 1));
    }
    changed(edit);
}

// Positions past the end are cut to the length, which lets the Right key pass caret + 1 unchecked.
// While Shift is down the anchor stays behind, and that makes or extends the selection.
void moveCaret(HWND edit, std::size_t to)
{
    EditState& state = stateOf(edit);
    state.caret = std::min(to, textOf(edit).size());
    if (!keyIsDown(VK_SHIFT))
        state.anchor = state.caret;
    keepCaretShown(edit);
    InvalidateRect(edit, nullptr, FALSE);
}

void pressKey(HWND edit, WPARAM vk)
{
    EditState& state = stateOf(edit);
    std::size_t length = textOf(edit).size();
    switch (vk) {
    // The test keeps the unsigned offset from wrapping below zero.
    case VK_LEFT: moveCaret(edit, state.caret > 0 ? state.caret - 1 : 0); break;
    case VK_RIGHT: moveCaret(edit, state.caret + 1); break;
    case VK_HOME: moveCaret(edit, 0); break;
    case VK_END: moveCaret(edit, length); break;
    case VK_DELETE:
        // Delete without a selection takes in the character after the caret, then goes the same
        // way as a real selection. At the end of the text nothing happens.
        if (state.caret == state.anchor && state.caret < length)
            ++state.anchor;
        if (state.caret != state.anchor) {
            replaceSelection(edit, "");
            changed(edit);
        }
        break;
    }
}

void paint(HWND edit)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(edit, &ps);
    RECT client;
    GetClientRect(edit, &client);
    const EditState& state = stateOf(edit);
    bool focused = GetFocus() == edit;
    bool enabled = IsWindowEnabled(edit) != FALSE;
    // From here on shown starts at firstShown, so every offset used with it has firstShown taken
    // off.
    std::string shown = shownText(edit).substr(state.firstShown);
    painter::fill(dc, client, painter::windowBackground());
    int top = textTop;
    RECT textRect{std::int16_t(margin), std::int16_t(top), std::int16_t(client.right - margin), client.bottom};
    drawShown(edit, dc, textRect, shown, painter::text(), enabled);
    // Raising each end to firstShown before subtracting keeps the part scrolled out from wrapping.
    // A selection of 2 to 6 with firstShown 4 becomes 0 to 2; one wholly to the left becomes
    // empty.
    std::size_t start = std::max(selectionStart(state), state.firstShown) - state.firstShown;
    std::size_t end = std::max(selectionEnd(state), state.firstShown) - state.firstShown;
    if (focused && start < end) {
        int left = margin + widthUpTo(edit, shown, 0, start);
        RECT marked{std::int16_t(left), std::int16_t(top), std::int16_t(margin + widthUpTo(edit, shown, 0, end)),
                    std::int16_t(top + painter::lineHeight())};
        // The selected part is painted over the normal text: first the highlight bar, then the
        // same characters again in the highlight text colour.
        painter::fill(dc, marked, GetSysColor(COLOR_HIGHLIGHT));
        RECT markedText{marked.left, marked.top, textRect.right, marked.bottom};
        drawShown(edit, dc, markedText, std::string_view(shown).substr(start, end - start),
                  GetSysColor(COLOR_HIGHLIGHTTEXT), true);
    }
    if (focused)
        setCaretPosition(edit, margin + widthUpTo(edit, shown, 0, state.caret - state.firstShown), top);
    EndPaint(edit, &ps);
}

// Finds the character whose right edge lies beyond x. With characters 8 wide and the margin of 2,
// x 12 passes the first edge at 10, stops before the second at 18 and gives 1. A click beyond the
// text gives its length.
std::size_t characterAt(HWND edit, int x)
{
    const EditState& state = stateOf(edit);
    std::string shown = shownText(edit);
    std::size_t at = state.firstShown;
    while (at < shown.size() && margin + widthUpTo(edit, shown, state.firstShown, at + 1) <= x)
        ++at;
    return at;
}

// The low word is the anchor and the high word the caret, each cut to the length. An end of 0xFFFF
// means the end of the text, so 0 with 0xFFFF selects everything.
LRESULT setSelection(HWND edit, LPARAM range)
{
    EditState& state = stateOf(edit);
    std::size_t length = textOf(edit).size();
    WORD start = LOWORD(static_cast<DWORD>(range));
    WORD end = HIWORD(static_cast<DWORD>(range));
    state.anchor = std::min<std::size_t>(start, length);
    state.caret = end == 0xFFFF ? length : std::min<std::size_t>(end, length);
    keepCaretShown(edit);
    InvalidateRect(edit, nullptr, FALSE);
    return TRUE;
}

LRESULT setText(HWND edit, WPARAM wParam, LPARAM lParam)
{
    // The default procedure stores the new text first; the trimming and the reset of the offsets
    // work on what it stored.
    DefWindowProc(edit, WM_SETTEXT, wParam, lParam);
    EditState& state = stateOf(edit);
    if (textOf(edit).size() > state.limit)
        textOf(edit).resize(state.limit);
    state.caret = state.anchor = state.firstShown = 0;
    state.modified = false;
    InvalidateRect(edit, nullptr, FALSE);
    notifyParent(edit, EN_CHANGE);
    return TRUE;
}

void focusChange(HWND edit, WORD code)
{
    if (code == EN_SETFOCUS) {
        const EditState& state = stateOf(edit);
        std::string shown = shownText(edit);
        // The caret has to exist before it can be placed and shown.
        createCaret(edit, 1, painter::lineHeight());
        setCaretPosition(edit, margin + widthUpTo(edit, shown, state.firstShown, state.caret), textTop);
        showCaret(edit);
    } else {
        destroyCaret(edit);
    }
    // Repaints on both gain and loss, as the selection is highlighted only while the control has
    // the focus.
    InvalidateRect(edit, nullptr, FALSE);
    notifyParent(edit, code);
}

void create(HWND edit)
{
    EditState& state = stateOf(edit);
    // Starts afresh in case the table already has an entry under this handle value.
    state = EditState{};
    if (static_cast<DWORD>(GetWindowLong(edit, GWL_STYLE)) & ES_PASSWORD)
        state.passwordChar = '*';
}

} // namespace

LRESULT editProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Creation and destruction break out of the switch so that DefWindowProc handles them as well.
    case WM_NCCREATE: create(edit); break;
    case WM_NCDESTROY:
        destroyCaret(edit);
        edits().erase(edit.value());
        break;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_PAINT: paint(edit); return 0;
    // Claims the erase as done, since paint fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_CHAR: typeCharacter(edit, static_cast<char>(wParam)); return 0;
    case WM_KEYDOWN: pressKey(edit, wParam); return 0;
    case WM_LBUTTONDOWN:
        SetFocus(edit);
        // The signed cast keeps an x left of the window negative. Going through moveCaret makes a
        // click with Shift down extend the selection.
        moveCaret(edit, characterAt(edit, static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam)))));
        return 0;
    case WM_SETFOCUS: focusChange(edit, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: focusChange(edit, EN_KILLFOCUS); return 0;
    case WM_ENABLE: InvalidateRect(edit, nullptr, FALSE); return 0;
    case WM_SETTEXT: return setText(edit, wParam, lParam);
    // Zero restores the default limit. Text already longer is left as it is until the next edit.
    case EM_LIMITTEXT: stateOf(edit).limit = wParam ? wParam : defaultLimit; return 0;
    case EM_GETSEL: {
        const EditState& state = stateOf(edit);
        // Returns the ends in order, so the caller cannot tell which one is the caret.
        return static_cast<LRESULT>(
            MAKELONG(static_cast<WORD>(selectionStart(state)), static_cast<WORD>(selectionEnd(state))));
    }
    case EM_SETSEL: return setSelection(edit, lParam);
    case EM_REPLACESEL:
        // A null pointer counts as empty text, which deletes the selection.
        replaceSelection(edit, reinterpret_cast<LPCSTR>(lParam) ? reinterpret_cast<LPCSTR>(lParam) : "");
        changed(edit);
        return 0;
    case EM_GETMODIFY: return stateOf(edit).modified;
    case EM_SETMODIFY: stateOf(edit).modified = wParam != 0; return 0;
    case EM_SETPASSWORDCHAR:
        stateOf(edit).passwordChar = static_cast<char>(wParam);
        InvalidateRect(edit, nullptr, FALSE);
        return 0;
    // The BYTE cast keeps a character from 0x80 up from coming back negative.
    case EM_GETPASSWORDCHAR: return static_cast<BYTE>(stateOf(edit).passwordChar);
    }
    return DefWindowProc(edit, message, wParam, lParam);
}

// Looks up with find, not stateOf, so that asking about some other window does not add an entry
// for it.
bool isPasswordEdit(HWND edit)
{
    auto found = edits().find(edit.value());
    return found != edits().end() && found->second.passwordChar != 0;
}

} // namespace platform::user
