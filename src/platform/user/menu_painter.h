// How menus look and where their items lie: popups (a white box in a black line, items in
// the dialog font, the selected one in the highlight colours, greyed text for those that
// cannot be chosen, separators as a line) and the menu bar under the caption.
#pragma once

#include "user/menu.h"

namespace platform::user {

// The popup's window size for its items, frame included.
SIZE popupSize(const MenuRecord& menu);
// The item under a point of the popup's client area, -1 for none.
int popupItemAt(const MenuRecord& menu, POINT point);
void paintPopup(HDC dc, const MenuRecord& menu, int selected, const RECT& client);

// The menu bar's items, in screen pixels.
std::vector<Box> barItemBoxes(const Window& window);
// The bar across the top of the client area's frame, drawn through a context on the window.
void paintMenuBar(HDC dc, const Window& window, const RECT& bar);

// The popup window class: it shows the menu whose handle is its word 0, the item of word 2
// selected, and never takes the activation.
constexpr const char* popupMenuClassName = "#32768";
constexpr int popupMenuExtraBytes = 4;
LRESULT popupMenuProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace platform::user
