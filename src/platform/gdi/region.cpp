// The banded region: construction, queries, the self-check, and the one band sweep that
// makes every set operation from a rule saying which pixels of the two operands to keep.
#include "gdi/region.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>

namespace platform::gdi {
namespace {

// Coordinates stay within this range, so no sum or difference of two of them overflows.
constexpr int coordinateLimit = 1 << 29;

// Two clamped values differ by at most 2^30, which still fits an int.
int clampCoordinate(int value) { return std::clamp(value, -coordinateLimit, coordinateLimit); }

// Saturates instead of wrapping: an edge at 40000 becomes 32767, where a bare cast would give
// -25536.
std::int16_t clampToShort(int value)
{
    return static_cast<std::int16_t>(std::clamp(value, int{INT16_MIN}, int{INT16_MAX}));
}

// Every rule gives false when a pixel is in neither operand. combineSpans relies on this: its last
// open span closes at the final edge, before its loop ends.
bool keeps(SetRule rule, bool inFirst, bool inSecond)
{
    switch (rule) {
    case SetRule::Union: return inFirst || inSecond;
    case SetRule::Intersection: return inFirst && inSecond;
    case SetRule::Difference: return inFirst && !inSecond;
    case SetRule::ExclusiveOr: return inFirst != inSecond;
    }
    return false;
}

// Boxes that only share an edge do not overlap: for 0..10 and 10..20 the test 10 < 10 fails. An
// empty box lying inside another can still pass, so callers that care must test for emptiness
// themselves.
bool overlaps(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether the lower band continues the upper one with the same spans, so the two are one.
bool mergeable(std::span<const Box> upper, std::span<const Box> lower)
{
    return upper.front().bottom == lower.front().top &&
           std::equal(upper.begin(), upper.end(), lower.begin(), lower.end(),
                      [](const Box& a, const Box& b) { return a.left == b.left && a.right == b.right; });
}

// Walks the bands of one region from the top.
class BandCursor {
public:
    explicit BandCursor(std::span<const Box> boxes) : boxes_(boxes) { findBandEnd(); }

    bool done() const { return begin_ == boxes_.size(); }
    int top() const { return boxes_[begin_].top; }
    int bottom() const { return boxes_[begin_].bottom; }
    std::span<const Box> band() const { return boxes_.subspan(begin_, end_ - begin_); }

    // The x-spans of this region in the rows from y on (empty in a gap or past the end).
    std::span<const Box> spansAt(int y) const { return !done() && top() <= y ? band() : std::span<const Box>{}; }
    // The next y from y on where this region's spans change.
    int nextEdgeAfter(int y) const
    {
        // A finished region answers INT_MAX so that std::min picks the other operand's edge.
        if (done())
            return INT_MAX;
        // For a band from 10 to 20, y = 5 gives 10 and y = 10 gives 20.
        return top() > y ? top() : bottom();
    }
    void advancePast(int y)
    {
        // Bottoms are excluded, so a band whose bottom equals y is already behind the sweep.
        while (!done() && bottom() <= y) {
            begin_ = end_;
            findBandEnd();
        }
    }

private:
    void findBandEnd()
    {
        end_ = begin_;
        while (end_ < boxes_.size() && boxes_[end_].top == boxes_[begin_].top)
            ++end_;
    }

    std::span<const Box> boxes_;
    // The current band is the half-open index range from begin_ to end_; both equal the list size
    // once no band is left.
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

// Appends bands in order, merging a band into the one above when they touch and have the
// same spans.
class BandWriter {
public:
    explicit BandWriter(std::vector<Box>& out) : out_(out) { }

    // Each band is written as beginBand, then its spans from left to right, then endBand, which
    // decides whether the band stays separate.
    void beginBand(int top, int bottom)
    {
        bandStart_ = out_.size();
        top_ = top;
        bottom_ = bottom;
    }
    void addSpan(int left, int right) { out_.push_back(Box{left, top_, right, bottom_}); }
    void endBand()
    {
        // The rule may keep nothing of a slab. The previous band is then still remembered, but a
        // later band will not merge across the gap because mergeable requires touching edges.
        if (out_.size() == bandStart_)
            return;
        if (previousStart_ != noBand &&
            mergeable(bandAt(previousStart_, bandStart_), bandAt(bandStart_, out_.size()))) {
            // Stretches the upper band and drops the new one: 0..10 and 10..20 with equal spans
            // become 0..20. previousStart_ stays put, so a third matching band can join as well.
            for (std::size_t i = previousStart_; i < bandStart_; ++i)
                out_[i].bottom = bottom_;
            out_.resize(bandStart_);
            return;
        }
        previousStart_ = bandStart_;
    }

private:
    static constexpr std::size_t noBand = SIZE_MAX;
    std::span<const Box> bandAt(std::size_t begin, std::size_t end) const
    {
        // This view points into out_ and is good only until the vector next changes size.
        return std::span<const Box>(out_).subspan(begin, end - begin);
    }

    std::vector<Box>& out_;
    std::size_t previousStart_ = noBand;
    std::size_t bandStart_ = 0;
    int top_ = 0;
    int bottom_ = 0;
};

// Merges the x-spans of one row of both operands, keeping the stretches the rule selects.
void combineSpans(std::span<const Box> first, std::span<const Box> second, SetRule rule, BandWriter& writer)
{
    // Each index names the span being walked and its flag says whether x is inside it. An index
    // moves on only when its span is left, so every span contributes two edges.
    std::size_t i = 0, j = 0;
    bool inFirst = false, inSecond = false, open = false;
    int openedAt = 0;
    auto nextEdge = [](std::span<const Box> spans, std::size_t index, bool inside) {
        if (index == spans.size())
            return INT_MAX;
        return inside ? spans[index].right : spans[index].left;
    };
    while (i < first.size() || j < second.size()) {
        int x = std::min(nextEdge(first, i, inFirst), nextEdge(second, j, inSecond));
        // Edges of both operands at the same x are applied before the rule is asked. A union of
        // 0..5 and 5..9 therefore stays open across 5 and yields the single span 0..9.
        if (nextEdge(first, i, inFirst) == x) {
            i += inFirst ? 1 : 0;
            inFirst = !inFirst;
        }
        if (nextEdge(second, j, inSecond) == x) {
            j += inSecond ? 1 : 0;
            inSecond = !inSecond;
        }
        bool keep = keeps(rule, inFirst, inSecond);
        if (keep && !open)
            openedAt = x;
        else if (!keep && open)
            writer.addSpan(openedAt, x);
        open = keep;
    }
}

} // namespace

Box toBox(const RECT& rect) { return Box{rect.left, rect.top, rect.right, rect.bottom}; }

RECT toRECT(const Box& box)
{
    return RECT{clampToShort(box.left), clampToShort(box.top), clampToShort(box.right), clampToShort(box.bottom)};
}

// The sweep cuts the plane at every band edge of either operand; in each slab between two
// cuts both operands have fixed spans, which combineSpans merges into one output band.
class BandSweep {
public:
    static void run(const Region& first, const Region& second, SetRule rule, Region& result)
    {
        // The result is cleared before the operands are read, so it must not be one of them.
        result.boxes_.clear();
        BandWriter writer(result.boxes_);
        BandCursor a(first.boxes_), b(second.boxes_);
        int y = std::min(a.nextEdgeAfter(INT_MIN), b.nextEdgeAfter(INT_MIN));
        while (!a.done() || !b.done()) {
            // Both cursors have passed every band ending at or above y, so next is greater than y
            // and the sweep moves on. Rows 0..10 and 5..15 give the slabs 0..5, 5..10 and 10..15.
            int next = std::min(a.nextEdgeAfter(y), b.nextEdgeAfter(y));
            std::span<const Box> spansA = a.spansAt(y), spansB = b.spansAt(y);
            if (!spansA.empty() || !spansB.empty()) {
                writer.beginBand(y, next);
                combineSpans(spansA, spansB, rule, writer);
                writer.endBand();
            }
            y = next;
            a.advancePast(y);
            b.advancePast(y);
        }
        finish(result);
    }

    static void finish(Region& region)
    {
        region.bounds_ = Box{};
        if (!region.boxes_.empty()) {
            // Band order gives top and bottom directly from the first and last box, but left and
            // right can come from any band and need the scan.
            region.bounds_ = Box{INT_MAX, region.boxes_.front().top, INT_MIN, region.boxes_.back().bottom};
            for (const Box& box : region.boxes_) {
                region.bounds_.left = std::min(region.bounds_.left, box.left);
                region.bounds_.right = std::max(region.bounds_.right, box.right);
            }
        }
        assert(region.wellFormed());
    }
};

Region::Region(const Box& box)
{
    Box clamped{clampCoordinate(box.left), clampCoordinate(box.top), clampCoordinate(box.right),
                clampCoordinate(box.bottom)};
    // Tested after clamping, since a box wholly beyond the coordinate limit collapses to zero
    // width or height and must not be stored.
    if (!clamped.empty()) {
        boxes_.push_back(clamped);
        bounds_ = clamped;
    }
}

bool Region::contains(int x, int y) const
{
    // Bottoms never decrease along the list, so a binary search finds the first box that ends
    // below y. Only that box's band can hold y, and the loop stops at the next one.
    auto row = std::partition_point(boxes_.begin(), boxes_.end(), [y](const Box& box) { return box.bottom <= y; });
    for (; row != boxes_.end() && row->top <= y; ++row)
        if (row->left <= x && x < row->right)
            return true;
    return false;
}

bool Region::intersects(const Box& box) const
{
    // The emptiness test comes first because a zero-width box inside the bounds would pass
    // overlaps.
    if (box.empty() || !overlaps(box, bounds_))
        return false;
    auto row = std::partition_point(boxes_.begin(), boxes_.end(),
                                    [&box](const Box& candidate) { return candidate.bottom <= box.top; });
    for (; row != boxes_.end() && row->top < box.bottom; ++row)
        if (overlaps(*row, box))
            return true;
    return false;
}

void Region::offset(int dx, int dy)
{
    // An empty region must keep all-zero bounds, which wellFormed checks.
    if (empty())
        return;
    // Move as far as asked while the region stays within the coordinate range.
    dx = std::clamp(dx, -coordinateLimit - bounds_.left, coordinateLimit - bounds_.right);
    // The bounds already lie within the range, so the lower limit is never above the upper one.
    // With the bottom at coordinateLimit - 3, a move of 10 down becomes 3 for every box, and the
    // shape is unchanged.
    dy = std::clamp(dy, -coordinateLimit - bounds_.top, coordinateLimit - bounds_.bottom);
    for (Box& box : boxes_)
        box = Box{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
    bounds_ = Box{bounds_.left + dx, bounds_.top + dy, bounds_.right + dx, bounds_.bottom + dy};
    assert(wellFormed());
}

void combineInto(const Region& first, const Region& second, SetRule rule, Region& into)
{
    switch (rule) {
    case SetRule::Union:
        if (second.empty() || first.empty()) {
            // When both are empty this copies first, which is empty too.
            into = second.empty() ? first : second;
            return;
        }
        break;
    case SetRule::Intersection:
        // An empty operand has zero bounds, which may still pass as overlapping a region around
        // the origin; the sweep then keeps nothing, so the result is the same.
        if (!overlaps(first.bounds_, second.bounds_)) {
            into.boxes_.clear();
            into.bounds_ = Box{};
            return;
        }
        break;
    case SetRule::Difference:
        // With disjoint bounds there is nothing to cut away.
        if (!overlaps(first.bounds_, second.bounds_)) {
            into = first;
            return;
        }
        break;
    case SetRule::ExclusiveOr: break;
    }
    BandSweep::run(first, second, rule, into);
}

namespace {

Region combined(const Region& first, const Region& second, SetRule rule)
{
    // A fresh result can never be an operand, so `dirty = dirty.unite(band)` works although
    // combineInto forbids aliasing.
    Region result;
    combineInto(first, second, rule, result);
    return result;
}

} // namespace

Region Region::unite(const Region& other) const { return combined(*this, other, SetRule::Union); }

Region Region::intersect(const Region& other) const { return combined(*this, other, SetRule::Intersection); }

Region Region::subtract(const Region& other) const { return combined(*this, other, SetRule::Difference); }

Region Region::exclusiveOr(const Region& other) const { return combined(*this, other, SetRule::ExclusiveOr); }

bool Region::wellFormed() const
{
    if (boxes_.empty())
        return bounds_ == Box{};
    std::span<const Box> all(boxes_);
    Box seen{INT_MAX, boxes_.front().top, INT_MIN, boxes_.back().bottom};
    std::span<const Box> previousBand;
    std::size_t bandStart = 0;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const Box& box = boxes_[i];
        if (box.empty())
            return false;
        seen.left = std::min(seen.left, box.left);
        seen.right = std::max(seen.right, box.right);
        bool lastOfBand = i + 1 == boxes_.size() || boxes_[i + 1].top != box.top;
        if (!lastOfBand) {
            const Box& after = boxes_[i + 1];
            // Equality fails as well: boxes that touch within a row should have been a single
            // span.
            if (after.bottom != box.bottom || after.left <= box.right)
                return false;
            continue;
        }
        std::span<const Box> band = all.subspan(bandStart, i + 1 - bandStart);
        // Bands may touch vertically, but not with identical spans. Allowing that would give the
        // same pixels two different lists and break the comparison in ==.
        if (!previousBand.empty() && (band.front().top < previousBand.front().bottom || mergeable(previousBand, band)))
            return false;
        previousBand = band;
        bandStart = i + 1;
    }
    // The stored bounds must match those recomputed from the boxes, since intersects and the
    // shortcuts in combineInto decide by them alone.
    return seen == bounds_;
}

} // namespace platform::gdi
