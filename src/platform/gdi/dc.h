// Device contexts: the drawing state (colours, mode, selected objects, clip) and the target
// a context draws on, which is a bitmap for a memory context and the screen for a window one.
#pragma once

#include "core/handle_table.h"
#include "core/surface.h"
#include "gdi/region.h"
#include "platform/types.h"

#include <vector>

namespace platform::gdi {

// What the handle table keeps behind an HBITMAP (ObjectKind::Bitmap).
struct BitmapObject : Object {
    explicit BitmapObject(Surface pixels) : surface(std::move(pixels)) { }
    Surface surface;
};

enum class DcKind { Memory, Window };

// Background modes, as the facade numbers them.
enum class BackgroundMode { Transparent = 1, Opaque = 2 };

// What the handle table keeps behind an HDC (ObjectKind::DC). Coordinates of the context
// map to target pixels by adding (originX, originY); a window context's visible rectangles
// and every clip are applied on top of the target's own bounds.
struct DeviceContext : Object {
    DcKind kind = DcKind::Memory;
    // Memory contexts: the selected bitmap (a fresh context holds the stock 1 x 1 monochrome one).
    HBITMAP bitmap;
    // Window contexts: the part of the screen the window may draw on, in screen pixels.
    Region visible;
    int originX = 0;
    int originY = 0;

    COLORREF textColour = RGB(0, 0, 0);
    COLORREF backgroundColour = RGB(255, 255, 255);
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    HFONT font;
    HBRUSH brush;
    HPALETTE palette;
    // Selected as a background palette: realising it takes only entries still free.
    bool paletteInBackground = false;
    // In context coordinates, when clipped; else the whole target. The region keeps its memory
    // while unclipped, since the show clips the same contexts again tick after tick.
    bool clipped = false;
    Region clip;

    ~DeviceContext() override;
};

// The context behind a handle, or null for a stale or wrong-kind one.
DeviceContext* findDC(HDC dc);

// The pixels a context draws on: the selected bitmap or the screen, a bitmap held at one byte
// a pixel brought to Colour32 first. Null only when a memory context's bitmap has gone, which
// selection rules prevent.
Surface* targetSurface(DeviceContext& dc);
// The same pixels to read, in the form they are held.
const Surface* sourceSurface(DeviceContext& dc);

// Whether drawing on this context lands on the screen (and must be reported as damage).
inline bool drawsOnScreen(const DeviceContext& dc) { return dc.kind == DcKind::Window; }

// A new context with the documented defaults, registered for selection checks; 0 when the
// handle table refuses it.
HDC createContext(DcKind kind);

// Whether any live context has this object selected (such an object is not deleted).
bool selectedAnywhere(HGDIOBJ object);

} // namespace platform::gdi
