// The menu look, drawn with the dialog painter's fills and text in the system's menu colours.
#include "user/menu_painter.h"

#include "core/int16.h"
#include "user/control_painter.h"

#include <algorithm>

namespace platform::user {
namespace {

// A popup row is, from the left, the check column, the label, the gap and key column when some
// item has a key, then the right pad. popupSize adds these up and drawItemText insets by the same
// constants, so a width changed in one place must still match the other.
constexpr int checkColumn = 14; // room for a check mark before the text
constexpr int rightPad = 14;
constexpr int keyGap = 16; // between an item's text and the key after it
constexpr int barPad = 8;  // on either side of a bar item's text
constexpr int frameWidth = 1;

// popupSize, popupItemAt and paintPopup all stack rows by this height. A row height worked out
// anywhere else would put clicks on a different item from the one drawn.
int itemHeight(const MenuItem& item)
{
    return (item.flags & MF_SEPARATOR) ? painter::lineHeight() / 2 : painter::lineHeight() + 2;
}

// Without a tab, find gives npos and substr returns the whole text. "&Close\tAlt+F4" gives
// "&Close" here and "Alt+F4" from keyPart.
std::string_view labelPart(std::string_view text) { return text.substr(0, text.find('\t')); }

std::string_view keyPart(std::string_view text)
{
    std::size_t tab = text.find('\t');
    return tab == std::string_view::npos ? std::string_view() : text.substr(tab + 1);
}

void drawItemText(HDC dc, const RECT& row, const MenuItem& item, COLORREF colour)
{
    int top = row.top + (row.bottom - row.top - painter::lineHeight()) / 2;
    // Label and key share this rectangle, one drawn from its left edge and the other against its
    // right, so the keys of all rows line up. Only popupSize, which reserves both columns, keeps
    // them from overlapping.
    RECT text{int16(row.left + checkColumn), int16(top), int16(row.right - rightPad), row.bottom};
    painter::TextLayout layout{.wrap = false, .colour = colour};
    painter::drawText(dc, text, labelPart(item.text), layout);
    std::string_view key = keyPart(item.text);
    if (!key.empty())
        painter::drawText(
            dc, text, key,
            painter::TextLayout{.align = painter::Align::Right, .wrap = false, .prefixes = false, .colour = colour});
}

void drawCheck(HDC dc, const RECT& row, COLORREF colour)
{
    // A tick of two strokes in the check column.
    int x = row.left + 3;
    int y = row.top + (row.bottom - row.top) / 2;
    // Three columns go down and five go up. The last of the first stroke and the first of the
    // second both cover y + 1 to y + 3, which joins them. The tick takes 8 pixels from row.left +
    // 3 and so stays inside the 14-pixel check column.
    for (int i = 0; i < 3; ++i)
        painter::fill(dc, RECT{int16(x + i), int16(y + i - 1), int16(x + i + 1), int16(y + i + 1)}, colour);
    for (int i = 0; i < 5; ++i)
        painter::fill(dc, RECT{int16(x + 3 + i), int16(y + 1 - i), int16(x + 4 + i), int16(y + 3 - i)}, colour);
}

void drawItem(HDC dc, const RECT& row, const MenuItem& item, bool selected)
{
    // A separator returns before the highlight is filled, so it looks the same even when it is the
    // selected index.
    if (item.flags & MF_SEPARATOR) {
        int middle = row.top + (row.bottom - row.top) / 2;
        painter::fill(dc, RECT{row.left, int16(middle), row.right, int16(middle + 1)}, GetSysColor(COLOR_MENUTEXT));
        return;
    }
    // An item that cannot be chosen stays grey when selected, but still gets the highlight behind
    // it.
    COLORREF colour = isEnabledItem(item) ? GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT)
                                          : GetSysColor(COLOR_GRAYTEXT);
    if (selected)
        painter::fill(dc, row, GetSysColor(COLOR_HIGHLIGHT));
    if (item.flags & MF_CHECKED)
        drawCheck(dc, row, colour);
    drawItemText(dc, row, item, colour);
}

} // namespace

SIZE popupSize(const MenuRecord& menu)
{
    int labels = 0;
    int keys = 0;
    int height = 0;
    for (const MenuItem& item : menu.items) {
        // The widest label and the widest key may come from different items, as each column is
        // sized on its own. With 60 and 40 the width is 14 + 60 + 16 + 40 + 14 + 2 = 146; with
        // keys at 0 the gap goes too, leaving 90.
        labels = std::max(labels, painter::labelWidth(labelPart(item.text)));
        keys = std::max(keys, painter::textWidth(keyPart(item.text)));
        height += itemHeight(item);
    }
    int width = checkColumn + labels + (keys ? keyGap + keys : 0) + rightPad;
    return SIZE{int16(width + 2 * frameWidth), int16(height + 2 * frameWidth)};
}

// Walks the rows as paintPopup does. With 18-pixel items and an 8-pixel separator second, y 1 to
// 18 is item 0, 19 to 26 the separator and 27 onwards item 2. Separators are returned like other
// rows, and the right edge is not tested, so callers must check both.
int popupItemAt(const MenuRecord& menu, POINT point)
{
    int top = frameWidth;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        int bottom = top + itemHeight(menu.items[i]);
        if (point.y >= top && point.y < bottom && point.x >= frameWidth)
            return static_cast<int>(i);
        top = bottom;
    }
    return -1;
}

void paintPopup(HDC dc, const MenuRecord& menu, int selected, const RECT& client)
{
    painter::fill(dc, client, GetSysColor(COLOR_MENU));
    painter::outline(dc, client, GetSysColor(COLOR_WINDOWFRAME));
    int top = client.top + frameWidth;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        int bottom = top + itemHeight(menu.items[i]);
        RECT row{int16(client.left + frameWidth), int16(top), int16(client.right - frameWidth), int16(bottom)};
        drawItem(dc, row, menu.items[i], static_cast<int>(i) == selected);
        top = bottom;
    }
}

std::vector<Box> barItemBoxes(const Window& window)
{
    std::vector<Box> boxes;
    const MenuRecord* bar = findMenu(window.menuBar);
    int height = menuBarHeight(window);
    if (!bar || !height)
        return boxes;
    Box client = clientScreenBox(window);
    int x = client.left;
    for (const MenuItem& item : bar->items) {
        int width = painter::labelWidth(item.text) + 2 * barPad;
        // The box stops one row short of the client area, leaving the bar's last row to the line
        // paintMenuBar draws there. Boxes touch each other, so there is no dead space between
        // items.
        boxes.push_back(Box{x, client.top - height, x + width, client.top - 1});
        x += width;
    }
    return boxes;
}

void paintMenuBar(HDC dc, const Window& window, const RECT& bar)
{
    const MenuRecord* menu = findMenu(window.menuBar);
    if (!menu)
        return;
    painter::fill(dc, bar, GetSysColor(COLOR_MENU));
    painter::fill(dc, RECT{bar.left, int16(bar.bottom - 1), bar.right, bar.bottom}, GetSysColor(COLOR_WINDOWFRAME));
    BarHighlight highlight = barHighlight(window.handle);
    Box origin = windowScreenBox(window);
    std::vector<Box> boxes = barItemBoxes(window);
    for (std::size_t i = 0; i < boxes.size() && i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        // The boxes are in screen pixels for hit testing, while the context starts at the window's
        // corner, so the window's origin is taken off.
        RECT cell{int16(boxes[i].left - origin.left), int16(boxes[i].top - origin.top),
                  int16(boxes[i].right - origin.left), int16(boxes[i].bottom - origin.top)};
        bool selected = highlight.kind == BarSelection::Item && highlight.item == static_cast<int>(i);
        if (selected)
            painter::fill(dc, cell, GetSysColor(COLOR_HIGHLIGHT));
        COLORREF colour = isEnabledItem(item) ? GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT)
                                              : GetSysColor(COLOR_GRAYTEXT);
        RECT text{int16(cell.left + barPad), int16(cell.top + (cell.bottom - cell.top - painter::lineHeight()) / 2),
                  cell.right, cell.bottom};
        painter::drawText(dc, text, item.text, painter::TextLayout{.wrap = false, .colour = colour});
    }
}

LRESULT popupMenuProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        RECT client;
        GetClientRect(window, &client);
        // The selection of -1 is stored in the word as 0xFFFF, and the signed cast brings it back
        // to -1. BeginPaint and EndPaint run even when the handle finds no menu, because an update
        // region left in place would bring WM_PAINT again.
        if (const MenuRecord* menu = findMenu(HMENU(GetWindowWord(window, 0))))
            paintPopup(dc, *menu, static_cast<std::int16_t>(GetWindowWord(window, 2)), client);
        EndPaint(window, &ps);
        return 0;
    }
    // paintPopup fills the whole client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

} // namespace platform::user
