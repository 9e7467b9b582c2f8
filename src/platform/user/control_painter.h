// The one painter of the dialog look: flat fills, black outlines, the raised and sunken
// bevels of push buttons, check marks and radio dots, group frames, the dotted focus
// rectangle and text in the dialog font with its mnemonic underlines. Every control, the
// window chrome and the message box draw through it, so the look lives in one place.
#pragma once

#include "platform/gdi.h"
#include "platform/user.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::user::painter {

// The system's colours of the dialog look.
COLORREF face();      // button faces
COLORREF shadow();    // bevel shadows and grey text
COLORREF highlight(); // bevel highlights
COLORREF windowBackground();
COLORREF text();

// The font every dialog and control draws in: the system face at the 8 x 16 cell that makes
// the dialog base units. Permanent; made on first use.
HFONT dialogFont();
// The same face in its regular weight, for running text (the help topics).
HFONT regularFont();
int lineHeight();

void fill(HDC dc, const RECT& rect, COLORREF colour);
// A one-pixel outline just inside the rectangle.
void outline(HDC dc, const RECT& rect, COLORREF colour);
void dottedFocus(HDC dc, const RECT& rect);

struct ButtonLook {
    bool pressed = false;
    bool thickOutline = false; // the default button, or a push button with the focus
    bool focused = false;
    bool enabled = true;
};
void pushButton(HDC dc, const RECT& rect, std::string_view label, const ButtonLook& look);
// A button face with its bevel in a black outline, without a label: scroll-bar arrows and thumb.
void raisedBox(HDC dc, const RECT& rect);
// The square of a check box or the circle of a radio button, in a 13 x 13 cell at (x, y).
void checkMark(HDC dc, int x, int y, bool checked, bool pressed);
void radioMark(HDC dc, int x, int y, bool checked, bool pressed);
void groupFrame(HDC dc, const RECT& rect, std::string_view label, bool enabled);

// Text with '&' marking the mnemonic ("&&" is a plain '&'), as laid out in a rectangle.
enum class Align { Left, Centre, Right };
struct TextLayout {
    Align align = Align::Left;
    bool wrap = true;     // break between words at the rectangle's width, and at line breaks
    bool prefixes = true; // '&' underlines the next character
    bool enabled = true;  // grey text when not
    COLORREF colour = RGB(0, 0, 0);
    HFONT font{}; // none: the dialog font
};
// Returns the bottom of the last line drawn.
int drawText(HDC dc, const RECT& rect, std::string_view text, const TextLayout& layout);
// The lines the text takes at this width (no wrap: only its line breaks), without prefixes.
std::vector<std::string> layoutLines(std::string_view text, int width, const TextLayout& layout);
int textWidth(std::string_view text);
// The width of a label as drawn: its '&' prefixes take no room.
int labelWidth(std::string_view label);
// The marks of a password field, one asterisk a cell, the cells starting at (x, top of a line).
void passwordMarks(HDC dc, int x, int top, std::size_t count, COLORREF colour);
int passwordMarkWidth();
// The mnemonic character of a label ('&x'), in upper case, or 0.
char mnemonicOf(std::string_view label);

} // namespace platform::user::painter
