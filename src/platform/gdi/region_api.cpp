// The region operations by handle: the checks and documented results around Region.
#include "gdi/region.h"
#include "platform/gdi_region.h"

#include <memory>
#include <optional>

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

// The result of a CombineRgn mode, or nothing for a mode that does not exist.
std::optional<Region> combine(const Region& first, const Region* second, int mode)
{
    if (mode == RGN_COPY)
        return first;
    if (!second)
        return std::nullopt;
    switch (mode) {
    case RGN_AND: return first.intersect(*second);
    case RGN_OR: return first.unite(*second);
    case RGN_XOR: return first.exclusiveOr(*second);
    case RGN_DIFF: return first.subtract(*second);
    default: return std::nullopt;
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
    std::optional<Region> result = platform::gdi::combine(*first, regionFromHandle(src2), mode);
    if (!result)
        return ERROR;
    *target = std::move(*result);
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
