// Regions as sorted, banded lists of disjoint rectangles: the shapes that clip drawing and
// collect what changed in a tick. One band sweep does union, intersection, difference and xor.
#pragma once

#include "core/handle_table.h"
#include "platform/types.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace platform::gdi {

// A rectangle in int coordinates: left and top included, right and bottom excluded.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr bool empty() const { return left >= right || top >= bottom; }
    friend constexpr bool operator==(const Box&, const Box&) = default;
};

// The pixels in both boxes (an empty box when they do not meet).
constexpr Box intersection(const Box& a, const Box& b)
{
    return Box{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
}

Box toBox(const RECT& rect);
// Coordinates beyond the 16-bit range are clamped to it.
RECT toRECT(const Box& box);

enum class SetRule { Union, Intersection, Difference, ExclusiveOr };

// A value type. The rectangles are kept in bands: rows of boxes that share top and bottom,
// ordered top to bottom, each row ordered left to right with no two boxes touching; no two
// vertically adjacent bands have the same boxes (they are merged). So two regions covering
// the same pixels have the same list, and == compares lists.
//
// The set operations return a new region and leave both operands alone; write
// `dirty = dirty.unite(band)` to change one in place.
class Region {
public:
    Region() = default;
    // An empty or inverted rectangle gives the empty region.
    explicit Region(const Box& box);
    explicit Region(const RECT& rect) : Region(toBox(rect)) { }
    Region(int left, int top, int right, int bottom) : Region(Box{left, top, right, bottom}) { }

    bool empty() const { return boxes_.empty(); }
    // The smallest box holding every pixel; all zero for the empty region.
    const Box& bounds() const { return bounds_; }
    RECT extents() const { return toRECT(bounds_); }
    // The banded list, top band first.
    std::span<const Box> rects() const { return boxes_; }
    std::size_t rectCount() const { return boxes_.size(); }

    bool contains(int x, int y) const;
    // Whether any pixel of the box lies in the region.
    bool intersects(const Box& box) const;
    bool intersects(const RECT& rect) const { return intersects(toBox(rect)); }

    void offset(int dx, int dy);

    Region unite(const Region& other) const;
    Region intersect(const Region& other) const;
    Region subtract(const Region& other) const;
    Region exclusiveOr(const Region& other) const;

    friend bool operator==(const Region& a, const Region& b) { return a.boxes_ == b.boxes_; }

    // Checks the banded invariant and the extents; operations assert it in debug builds.
    bool wellFormed() const;

    // The rule's set operation in place of what `into` held, which keeps its memory: results
    // combined into one region kept for them cost no allocation once it has held the largest.
    // `into` is neither operand.
    friend void combineInto(const Region& first, const Region& second, SetRule rule, Region& into);

private:
    friend class BandSweep;
    std::vector<Box> boxes_;
    Box bounds_;
};

// What the handle table keeps behind an HRGN (ObjectKind::Region).
struct RegionObject : Object {
    RegionObject() = default;
    explicit RegionObject(Region shape) : region(std::move(shape)) { }
    Region region;
};

// The region behind a handle, or null for a stale or wrong-kind one (clip selection uses it).
Region* regionFromHandle(HRGN handle);

} // namespace platform::gdi
