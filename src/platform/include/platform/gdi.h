// The drawing service: contexts, bitmaps and device-independent bitmaps, block transfers,
// brushes, palettes and the display's capabilities. Regions and text have headers of their own,
// included here so that one include gives the whole service.
#pragma once

#include "platform/gdi_region.h"
#include "platform/gdi_text.h"
#include "platform/types.h"

// Raster operations: the high word's low byte is the operation's truth table over pattern
// (0xF0), source (0xCC) and destination (0xAA); the low word is its classic encoding.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int DEFAULT_PALETTE = 15;
constexpr int SYSTEM_FIXED_FONT = 16;

// GetDeviceCaps indices and raster capability bits.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int SIZEPALETTE = 104;
constexpr int NUMRESERVED = 106;
constexpr int RC_BITBLT = 0x0001;
constexpr int RC_PALETTE = 0x0100;
constexpr int RC_DI_BITMAP = 0x0080;

// Device-independent bitmaps.
constexpr DWORD CBM_INIT = 4;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;
constexpr DWORD BI_RGB = 0;

#pragma pack(push, 1)
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct BITMAPCOREHEADER {
    DWORD bcSize;
    WORD bcWidth;
    WORD bcHeight;
    WORD bcPlanes;
    WORD bcBitCount;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct RGBTRIPLE {
    BYTE rgbtBlue;
    BYTE rgbtGreen;
    BYTE rgbtRed;
};

// The colour table follows the header; it has as many entries as the colour count says.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct BITMAPCOREINFO {
    BITMAPCOREHEADER bmciHeader;
    RGBTRIPLE bmciColors[1];
};
#pragma pack(pop)

static_assert(sizeof(BITMAPINFOHEADER) == 40 && sizeof(BITMAPCOREHEADER) == 12);

// What GetObject gives for a bitmap. bmBits is always null: the pixels stay inside the service.
struct BITMAP {
    std::int16_t bmType;
    std::int16_t bmWidth;
    std::int16_t bmHeight;
    std::int16_t bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
};

constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;

// What GetObject gives for a brush.
struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    std::int16_t lbHatch;
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

// palNumEntries entries follow in place of the one declared.
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};

// Contexts.
HDC CreateCompatibleDC(HDC dc);
// Only for memory contexts; window contexts go back through ReleaseDC.
BOOL DeleteDC(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
// Copies the region into the context (later changes to it do not count); 0 removes the clip.
// Gives the clip's region type, or ERROR.
int SelectClipRgn(HDC dc, HRGN region);
int GetDeviceCaps(HDC dc, int index);

// Objects. SelectObject gives the object replaced, or 0 when the selection is refused (a
// bitmap into a window context, or one already selected into another context).
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HFONT SelectObject(HDC dc, HFONT font);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// FALSE for a stock object, a bad handle or an object selected into a live context.
BOOL DeleteObject(HGDIOBJ object);
// Copies up to size bytes of the object's record (BITMAP, LOGBRUSH, LOGFONT, or a WORD
// palette entry count) and gives the bytes copied; with no record, the record's size; 0 for a
// bad handle.
int GetObject(HGDIOBJ object, int size, void* record);
HGDIOBJ GetStockObject(int index);
HBRUSH CreateSolidBrush(COLORREF colour);
// Fills with the brush; the right and bottom edges are excluded.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// Bitmaps. A compatible bitmap has the format of the context's device: colour for a window
// context or a memory context holding a colour bitmap, monochrome for a memory context that
// holds a monochrome one. A zero size gives a 1 x 1 monochrome bitmap.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// Monochrome only (1 plane of 1 bit); bits, when given, are rows top-down padded to 2 bytes.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
// A raster operation that uses no source, with the context's brush as the pattern.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);

// A bitmap in the format of the context's device (as CreateCompatibleBitmap), from a DIB of
// 1, 4, 8 or 24 bits with either header kind; with CBM_INIT its pixels come from bits and the
// colours from info (DIB_RGB_COLORS only). 0 for a malformed header.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);
// A bitmap resource: a two-colour one as a monochrome bitmap, others in the screen's format.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);

// Palettes.
HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background);
// Realises the context's palette. On a palette display: the number of system entries that
// changed (0 when it was realised already); 0 on other displays.
UINT RealizePalette(HDC dc);
// The entries copied (0 on a display without a palette); with no buffer, the palette's size.
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);
