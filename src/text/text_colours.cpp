/*
 * Swaps a context's text and background colours, handing back the old pair so the caller can undo
 * it.
 */
#include "text/text_colours.h"

#include "platform/gdi.h"

TextColours setTextColours(HDC dc, COLORREF text, COLORREF back)
{
    TextColours kept;
    kept.text = SetTextColor(dc, text);
    kept.back = SetBkColor(dc, back);
    return kept;
}

void restoreTextColours(HDC dc, const TextColours& kept)
{
    SetTextColor(dc, kept.text);
    SetBkColor(dc, kept.back);
}
