// The topic view of the help window: the title in the dialog's bold face, a blank line, then
// the text in the regular face, wrapped at the view's width and scrolled a line at a time.
#include "user/control_painter.h"
#include "user/help_viewer.h"
#include "user/window.h"

#include <algorithm>
#include <map>

namespace platform::user {
namespace {

// Keeps a title and a first visible line for each topic view, and breaks the title and the
// window's text into lines afresh whenever it paints, scrolls or sets the scroll range. No wrapped
// text is stored, so a new width or text leaves nothing stale. Keys and scroll-bar codes both pass
// through scrollTopic to scrollTo, which clamps the line, updates the sibling scroll bar and
// invalidates the view. A view's state begins at WM_NCCREATE and is erased at WM_NCDESTROY.
constexpr int margin = 8;

struct ViewState {
    std::string title;
    int firstLine = 0;
};

std::map<WORD, ViewState>& views()
{
    static std::map<WORD, ViewState> table;
    return table;
}

// The lookup adds an empty state for an unknown handle, so setTopicTitle and scrollTopic check
// that the window exists before they come here.
ViewState& stateOf(HWND view) { return views()[view.value()]; }

struct Line {
    std::string text;
    bool bold = false;
};

std::vector<Line> linesOf(HWND view)
{
    RECT client;
    GetClientRect(view, &client);
    // A client 200 wide leaves 200 - 16 = 184 for text; a view narrower than its margins still
    // gets a width of 1.
    int width = std::max(1, client.right - 2 * margin);
    std::vector<Line> lines;
    for (std::string& text : painter::layoutLines(stateOf(view).title, width, painter::TextLayout{.prefixes = false}))
        lines.push_back(Line{std::move(text), true});
    // The blank line scrolls with the rest and counts in the range, even under an empty title.
    lines.push_back(Line{});
    const Window* window = findWindow(view);
    painter::TextLayout regular{.prefixes = false, .font = painter::regularFont()};
    for (std::string& text : painter::layoutLines(window ? window->text : "", width, regular))
        lines.push_back(Line{std::move(text), false});
    return lines;
}

int visibleLines(HWND view)
{
    RECT client;
    GetClientRect(view, &client);
    // Counts whole lines only: with a client 100 high and lines of 16, (100 - 4) / 16 = 6. The
    // minimum of 1 keeps a page step from being zero.
    return std::max(1, (client.bottom - margin / 2) / painter::lineHeight());
}

// The first line that puts the last one at the bottom: 20 lines with 6 visible give 14, and 0 when
// everything fits.
int lastFirstLine(HWND view) { return std::max(0, int(linesOf(view).size()) - visibleLines(view)); }

void updateBar(HWND view)
{
    HWND bar = GetDlgItem(GetParent(view), helpScrollBarId);
    ViewState& state = stateOf(view);
    int last = lastFirstLine(view);
    // A wider view or a shorter text shrinks the range, so the kept line is pulled back before the
    // bar gets it.
    state.firstLine = std::clamp(state.firstLine, 0, last);
    SetScrollRange(bar, SB_CTL, 0, last, FALSE);
    SetScrollPos(bar, SB_CTL, state.firstLine, TRUE);
}

void scrollTo(HWND view, int line)
{
    ViewState& state = stateOf(view);
    line = std::clamp(line, 0, lastFirstLine(view));
    if (line == state.firstLine)
        return;
    state.firstLine = line;
    updateBar(view);
    InvalidateRect(view, nullptr, FALSE);
}

void paint(HWND view)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(view, &ps);
    RECT client;
    GetClientRect(view, &client);
    painter::fill(dc, client, painter::windowBackground());
    std::vector<Line> lines = linesOf(view);
    int y = margin / 2;
    // Goes on to a row only partly in view, which visibleLines leaves out of its count.
    for (std::size_t i = std::size_t(stateOf(view).firstLine); i < lines.size() && y < client.bottom; ++i) {
        RECT row{std::int16_t(margin), std::int16_t(y), std::int16_t(client.right - margin), client.bottom};
        painter::TextLayout layout{.wrap = false, .prefixes = false};
        if (!lines[i].bold)
            layout.font = painter::regularFont();
        painter::drawText(dc, row, lines[i].text, layout);
        y += painter::lineHeight();
    }
    EndPaint(view, &ps);
}

void key(HWND view, WPARAM vk)
{
    switch (vk) {
    case VK_UP: scrollTopic(view, SB_LINEUP, 0); break;
    case VK_DOWN: scrollTopic(view, SB_LINEDOWN, 0); break;
    case VK_PRIOR: scrollTopic(view, SB_PAGEUP, 0); break;
    case VK_NEXT: scrollTopic(view, SB_PAGEDOWN, 0); break;
    case VK_HOME: scrollTopic(view, SB_TOP, 0); break;
    case VK_END: scrollTopic(view, SB_BOTTOM, 0); break;
    }
}

} // namespace

LRESULT helpTopicProcedure(HWND view, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: views()[view.value()] = ViewState{}; break;
    case WM_NCDESTROY: views().erase(view.value()); break;
    // Asks for the arrow keys, which would otherwise move the focus among the dialog's controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_PAINT: paint(view); return 0;
    // Reports the background as erased, since paint fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_KEYDOWN: key(view, wParam); return 0;
    case WM_LBUTTONDOWN: SetFocus(view); return 0;
    case WM_SIZE:
        updateBar(view);
        InvalidateRect(view, nullptr, FALSE);
        return 0;
    case WM_SETTEXT:
        // The new text must be stored first, because updateBar counts its lines.
        DefWindowProc(view, message, wParam, lParam);
        stateOf(view).firstLine = 0;
        updateBar(view);
        InvalidateRect(view, nullptr, FALSE);
        return TRUE;
    }
    return DefWindowProc(view, message, wParam, lParam);
}

void setTopicTitle(HWND view, const std::string& title)
{
    if (!findWindow(view))
        return;
    stateOf(view).title = title;
    updateBar(view);
    InvalidateRect(view, nullptr, FALSE);
}

void scrollTopic(HWND view, WPARAM code, int thumb)
{
    if (!findWindow(view))
        return;
    int first = stateOf(view).firstLine;
    int page = visibleLines(view);
    // Steps past either end are left to scrollTo: a line up from 0 asks for -1 and stays at 0.
    // Codes not listed scroll nothing.
    switch (code) {
    case SB_LINEUP: scrollTo(view, first - 1); break;
    case SB_LINEDOWN: scrollTo(view, first + 1); break;
    case SB_PAGEUP: scrollTo(view, first - page); break;
    case SB_PAGEDOWN: scrollTo(view, first + page); break;
    case SB_TOP: scrollTo(view, 0); break;
    case SB_BOTTOM: scrollTo(view, lastFirstLine(view)); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: scrollTo(view, thumb); break;
    }
}

int topicFirstLine(HWND view)
{
    auto found = views().find(view.value());
    return found == views().end() ? 0 : found->second.firstLine;
}

} // namespace platform::user
