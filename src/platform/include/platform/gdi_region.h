// Rectangle regions of the drawing service: creation, combination and queries by handle.
// A bad handle gives ERROR or FALSE, never a crash.
#pragma once

#include "platform/types.h"

// Region types, returned by the operations that make or change a region.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// Modes of CombineRgn.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// Rectangles include their left and top edges and exclude the right and bottom ones; an
// empty or inverted rectangle makes an empty region. 0 when the region cannot be made.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
void SetRectRgn(HRGN region, int left, int top, int right, int bottom);

// dest becomes src1 <mode> src2 (src2 is ignored for RGN_COPY); dest may be either source.
// On ERROR dest is left as it was.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);

// The bounding rectangle (all zero for an empty region) and the region's type.
int GetRgnBox(HRGN region, RECT* box);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
// TRUE when any pixel of the rectangle lies in the region.
BOOL RectInRegion(HRGN region, const RECT* rect);
BOOL EqualRgn(HRGN first, HRGN second);
