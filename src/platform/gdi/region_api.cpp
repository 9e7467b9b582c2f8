// The region operations by handle: the checks and documented results around Region.
#include "gdi/region.h"
#include "platform/gdi_region.h"

#include <memory>

namespace platform::gdi {

Region* regionFromHandle(HRGN handle)
{
    RegionObject* object = handles().get<RegionObject>(handle.value(), ObjectKind::Region);
    return object ? &object->region : nullptr;
}

namespace {

int regionType(const Region& region)
{
    if (region.empty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

HRGN createRegion(Region shape)
{
    return HRGN(handles().add(ObjectKind::Region, std::make_unique<RegionObject>(std::move(shape))));
}

// The result of a CombineRgn mode in place of what `into` held; false for a mode that does
// not exist.
bool combine(const Region& first, const Region* second, int mode, Region& into)
{
    if (mode == RGN_COPY) {
        into = first;
        return true;
    }
    if (!second)
        return false;
    switch (mode) {
    case RGN_AND: combineInto(first, *second, SetRule::Intersection, into); return true;
    case RGN_OR: combineInto(first, *second, SetRule::Union, into); return true;
    case RGN_XOR: combineInto(first, *second, SetRule::ExclusiveOr, into); return true;
    case RGN_DIFF: combineInto(first, *second, SetRule::Difference, into); return true;
    default: return false;
    }
}

} // namespace
} // namespace platform::gdi

using platform::gdi::Region;
using platform::gdi::regionFromHandle;

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return platform::gdi::createRegion(Region(left, top, right, bottom));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    if (!rect)
        return HRGN();
    return platform::gdi::createRegion(Region(*rect));
}

void SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    if (Region* shape = regionFromHandle(region))
        *shape = Region(left, top, right, bottom);
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode)
{
    Region* target = regionFromHandle(dest);
    const Region* first = regionFromHandle(src1);
    if (!target || !first)
        return ERROR;
    // Kept from call to call (the target may be an operand): the show combines a few regions a
    // tick, which then allocate only when one grows.
    static Region combined;
    if (!platform::gdi::combine(*first, regionFromHandle(src2), mode, combined))
        return ERROR;
    *target = combined;
    return platform::gdi::regionType(*target);
}

int GetRgnBox(HRGN region, RECT* box)
{
    const Region* shape = regionFromHandle(region);
    if (!shape || !box)
        return ERROR;
    *box = shape->extents();
    return platform::gdi::regionType(*shape);
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    Region* shape = regionFromHandle(region);
    if (!shape)
        return ERROR;
    shape->offset(dx, dy);
    return platform::gdi::regionType(*shape);
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    const Region* shape = regionFromHandle(region);
    return shape && shape->contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect)
{
    const Region* shape = regionFromHandle(region);
    return shape && rect && shape->intersects(*rect) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN first, HRGN second)
{
    const Region* a = regionFromHandle(first);
    const Region* b = regionFromHandle(second);
    return a && b && *a == *b ? TRUE : FALSE;
}
