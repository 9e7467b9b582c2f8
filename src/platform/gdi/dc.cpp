// Creating, finding and deleting contexts; their colours, background mode and clip.
#include "gdi/dc.h"

#include "gdi/display.h"
#include "gdi/font.h"
#include "gdi/stock.h"
#include "platform/gdi.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace platform::gdi {

namespace {

// Every live context, so that a selected object can be found before it is deleted. Never
// destroyed: contexts still alive at exit leave it while the handle table is torn down.
std::vector<DeviceContext*>& liveContexts()
{
    static auto* contexts = new std::vector<DeviceContext*>;
    return *contexts;
}

} // namespace

// Takes the context off the live list, so selectedAnywhere never follows a dangling pointer. A
// context the handle table refused was never listed, and the erase then removes nothing.
DeviceContext::~DeviceContext()
{
    auto& contexts = liveContexts();
    contexts.erase(std::remove(contexts.begin(), contexts.end(), this), contexts.end());
}

DeviceContext* findDC(HDC dc) { return handles().get<DeviceContext>(dc.value(), ObjectKind::DC); }

const Surface* sourceSurface(DeviceContext& dc)
{
    if (dc.kind == DcKind::Window)
        return &drawableScreen();
    auto* bitmap = handles().get<BitmapObject>(dc.bitmap.value(), ObjectKind::Bitmap);
    return bitmap ? &bitmap->surface : nullptr;
}

// Reuses the lookup of sourceSurface. Casting const away is sound because both the screen and the
// bitmap object are reached there as non-const. Expanding first lets drawing code write 32-bit
// colours into a bitmap that was held as one-byte indices.
Surface* targetSurface(DeviceContext& dc)
{
    auto* target = const_cast<Surface*>(sourceSurface(dc));
    if (target)
        target->expandColours();
    return target;
}

HDC createContext(DcKind kind)
{
    auto context = std::make_unique<DeviceContext>();
    context->kind = kind;
    if (kind == DcKind::Memory)
        context->bitmap = defaultBitmap();
    context->font = systemFont();
    context->brush = HBRUSH(stockObject(WHITE_BRUSH));
    context->palette = HPALETTE(stockObject(DEFAULT_PALETTE));
    // Taken before the move, which leaves the unique_ptr empty. The context is listed only once it
    // has a handle; on refusal it must not stay in the list.
    DeviceContext* raw = context.get();
    HDC handle(handles().add(ObjectKind::DC, std::move(context)));
    if (handle)
        liveContexts().push_back(raw);
    return handle;
}

// Compares bare handle values against all four selectable slots of each context, so the caller
// need not say what kind of object it holds. The cost grows with the number of live contexts.
bool selectedAnywhere(HGDIOBJ object)
{
    WORD value = object.value();
    return std::any_of(liveContexts().begin(), liveContexts().end(), [value](const DeviceContext* dc) {
        return dc->bitmap.value() == value || dc->brush.value() == value || dc->font.value() == value ||
               dc->palette.value() == value;
    });
}

} // namespace platform::gdi

using platform::gdi::BackgroundMode;
using platform::gdi::DcKind;
using platform::gdi::findDC;

HDC CreateCompatibleDC(HDC dc)
{
    // A zero handle is accepted, but any other must name a live context. The given context is only
    // checked: none of its state is copied into the new one.
    if (dc && !findDC(dc))
        return HDC();
    return platform::gdi::createContext(DcKind::Memory);
}

BOOL DeleteDC(HDC dc)
{
    auto* context = findDC(dc);
    // Window contexts are refused here and go through releaseWindowDC, which in turn refuses
    // memory ones.
    if (!context || context->kind != DcKind::Memory)
        return FALSE;
    return platform::handles().remove(dc.value(), platform::ObjectKind::DC) ? TRUE : FALSE;
}

// Stores the colour without its top byte and returns the previous one. A bad handle gives 0, which
// is also the value of black, so the result alone does not tell the two apart.
COLORREF SetTextColor(HDC dc, COLORREF colour)
{
    auto* context = findDC(dc);
    return context ? std::exchange(context->textColour, colour & 0xFFFFFF) : 0;
}

COLORREF GetTextColor(HDC dc)
{
    auto* context = findDC(dc);
    return context ? context->textColour : 0;
}

COLORREF SetBkColor(HDC dc, COLORREF colour)
{
    auto* context = findDC(dc);
    return context ? std::exchange(context->backgroundColour, colour & 0xFFFFFF) : 0;
}

COLORREF GetBkColor(HDC dc)
{
    auto* context = findDC(dc);
    return context ? context->backgroundColour : 0;
}

int SetBkMode(HDC dc, int mode)
{
    auto* context = findDC(dc);
    // Checked before the cast below, so the enum only ever holds one of its two named values. Both
    // are non-zero, which leaves 0 free to mean failure.
    if (!context || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return static_cast<int>(std::exchange(context->backgroundMode, static_cast<BackgroundMode>(mode)));
}

int GetBkMode(HDC dc)
{
    auto* context = findDC(dc);
    return context ? static_cast<int>(context->backgroundMode) : 0;
}

int SelectClipRgn(HDC dc, HRGN region)
{
    auto* context = findDC(dc);
    if (!context)
        return ERROR;
    // No region means no clipping, unlike an empty region, which is stored further down and clips
    // everything away. Only the flag changes, so the old region's memory stays for reuse.
    if (!region) {
        context->clipped = false;
        return SIMPLEREGION;
    }
    auto* shape = platform::gdi::regionFromHandle(region);
    if (!shape)
        return ERROR;
    // The context keeps its own copy, so later changes to the caller's region do not move the
    // clip. A bad region handle has already returned, leaving the former clip in force.
    context->clip = *shape;
    context->clipped = true;
    if (shape->empty())
        return NULLREGION;
    return shape->rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
