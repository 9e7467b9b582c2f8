// Region algebra against a pixel grid: seeded random operands, every set operation, and the
// exact banded list that the grid's rows call for.
#include "box_printing.h"
#include "gdi/region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <climits>
#include <functional>
#include <random>
#include <vector>

namespace platform::gdi {
namespace {

// The grid covers [-4, 28) in both directions; operands live inside it.
constexpr int gridMin = -4;
// Leaves a margin of four pixels around operands in [0, 24), just enough for the offset test: a
// move by -4 reaches column -4, and a move by 4 ends at 28.
constexpr int gridSize = 32;

// A plain model of a region with one bit per pixel, in which set operations are too simple to
// share the banding logic of Region. Neither at nor set checks its range, so callers must keep
// coordinates inside the grid.
class PixelGrid {
public:
    bool at(int x, int y) const { return rows_[y - gridMin][x - gridMin]; }
    void set(int x, int y, bool value) { rows_[y - gridMin][x - gridMin] = value; }

    void paint(const Box& box)
    {
        // Right and bottom are exclusive. An empty or inverted box runs neither loop to a pixel
        // and paints nothing, which is what a Region made from such a box is expected to hold.
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                set(x, y, true);
    }

    static PixelGrid of(const Region& region)
    {
        PixelGrid grid;
        for (const Box& box : region.rects())
            grid.paint(box);
        return grid;
    }

    // The rule gets this grid's pixel first and the other's second, an order that matters for
    // subtraction.
    PixelGrid combine(const PixelGrid& other, const std::function<bool(bool, bool)>& rule) const
    {
        PixelGrid out;
        forEachPixel([&](int x, int y) { out.set(x, y, rule(at(x, y), other.at(x, y))); });
        return out;
    }

    static void forEachPixel(const std::function<void(int, int)>& visit)
    {
        for (int y = gridMin; y < gridMin + gridSize; ++y)
            for (int x = gridMin; x < gridMin + gridSize; ++x)
                visit(x, y);
    }

    // The one banded list these pixels have: each row split into maximal runs, and runs of
    // equal rows merged into one band.
    std::vector<Box> bandedList() const
    {
        std::vector<Box> out;
        // Index of the first box of the latest band; the boxes from here to the end of the list
        // share one top and bottom.
        std::size_t bandStart = 0;
        for (int y = gridMin; y < gridMin + gridSize; ++y) {
            std::vector<Box> row = runsOfRow(y);
            // A row extends the band only if there is one, it ends right at this row, and its runs
            // are the same. Pixels [0, 4) in rows 0 to 3 and [0, 8) in rows 4 to 7 thus give (0,
            // 0, 4, 4) and (0, 4, 8, 8).
            bool continues = bandStart < out.size() && out.back().bottom == y &&
                             sameRuns(std::vector<Box>(out.begin() + bandStart, out.end()), row);
            if (continues) {
                // All boxes of the band grow together, or they would stop sharing one bottom edge.
                for (std::size_t i = bandStart; i < out.size(); ++i)
                    out[i].bottom = y + 1;
                continue;
            }
            // For a row without pixels this leaves bandStart at the end of the list, so the next
            // row with pixels opens a new band even if its runs equal those above the gap.
            bandStart = out.size();
            out.insert(out.end(), row.begin(), row.end());
        }
        return out;
    }

    friend bool operator==(const PixelGrid&, const PixelGrid&) = default;

private:
    std::vector<Box> runsOfRow(int y) const
    {
        std::vector<Box> runs;
        for (int x = gridMin; x < gridMin + gridSize; ++x) {
            if (!at(x, y))
                continue;
            // The last run ends at x just when the pixel before was set too. Pixels 2, 3 and 5
            // give the runs [2, 4) and [5, 6).
            if (!runs.empty() && runs.back().right == x)
                ++runs.back().right;
            else
                runs.push_back(Box{x, y, x + 1, y + 1});
        }
        return runs;
    }

    static bool sameRuns(const std::vector<Box>& upper, const std::vector<Box>& lower)
    {
        if (upper.size() != lower.size())
            return false;
        // Only left and right are compared, because the two rows differ in top and bottom by
        // nature.
        for (std::size_t i = 0; i < upper.size(); ++i)
            if (upper[i].left != lower[i].left || upper[i].right != lower[i].right)
                return false;
        return true;
    }

    std::array<std::bitset<gridSize>, gridSize> rows_{};
};

// All draws come from one engine, so the shapes depend on the seed and on the order of calls; an
// extra draw changes every shape after it.
class RandomShapes {
public:
    explicit RandomShapes(unsigned seed) : engine_(seed) { }

    // Any box in the operand space [0, 24), sometimes empty or inverted.
    Box box()
    {
        // Both ends are included: 24 can be an exclusive right or bottom edge, which makes 23 the
        // last pixel an operand can cover.
        std::uniform_int_distribution<int> coordinate(0, 24);
        return Box{coordinate(engine_), coordinate(engine_), coordinate(engine_), coordinate(engine_)};
    }

    // A union of a few boxes, with the same boxes painted on the reference grid.
    std::pair<Region, PixelGrid> region()
    {
        // A count of zero is allowed, so empty regions also turn up as operands.
        std::uniform_int_distribution<int> count(0, 6);
        Region shape;
        PixelGrid grid;
        for (int n = count(engine_); n > 0; --n) {
            Box next = box();
            shape = shape.unite(Region(next));
            grid.paint(next);
        }
        return {shape, grid};
    }

    // A number from 0 to limit - 1; the limit must be at least 1.
    int below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(engine_); }

private:
    std::mt19937 engine_;
};

Box boundsOf(const PixelGrid& grid)
{
    // Starts inverted, so the first set pixel replaces all four edges. A left edge still at
    // INT_MAX afterwards means that no pixel was set, and the result is then the zero box.
    Box bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    PixelGrid::forEachPixel([&](int x, int y) {
        if (grid.at(x, y))
            bounds = Box{std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                         std::max(bounds.bottom, y + 1)};
    });
    return bounds.left == INT_MAX ? Box{} : bounds;
}

void expectMatches(const Region& region, const PixelGrid& expected, const char* what)
{
    // A malformed region ends this helper but not the test that called it, which is why the
    // callers look at HasFailure afterwards.
    ASSERT_TRUE(region.wellFormed()) << what;
    EXPECT_EQ(PixelGrid::of(region), expected) << what;
    std::vector<Box> list(region.rects().begin(), region.rects().end());
    // Stricter than the pixel check: the same pixels cut into other boxes, or listed in another
    // order, pass above and fail here.
    EXPECT_EQ(list, expected.bandedList()) << what;
    EXPECT_EQ(region.bounds(), boundsOf(expected)) << what;
}

// Pairs a Region method with the rule for one pixel. Both take their operands in the same order,
// so subtract means first without second in each.
struct SetOperation {
    const char* name;
    Region (Region::*apply)(const Region&) const;
    bool (*rule)(bool, bool);
};

const SetOperation setOperations[] = {
    {"unite", &Region::unite, [](bool a, bool b) { return a || b; }},
    {"intersect", &Region::intersect, [](bool a, bool b) { return a && b; }},
    {"subtract", &Region::subtract, [](bool a, bool b) { return a && !b; }},
    {"exclusiveOr", &Region::exclusiveOr, [](bool a, bool b) { return a != b; }},
};

TEST(RegionAlgebra, EveryOperationMatchesThePixelReference)
{
    RandomShapes random(20240611);
    for (int round = 0; round < 4000; ++round) {
        auto [first, firstGrid] = random.region();
        auto [second, secondGrid] = random.region();
        for (const SetOperation& operation : setOperations) {
            // The methods are const and leave both operands as they were, so one random pair
            // serves all the operations.
            Region result = (first.*operation.apply)(second);
            expectMatches(result, firstGrid.combine(secondGrid, operation.rule), operation.name);
            if (HasFailure())
                FAIL() << "round " << round << ", " << operation.name;
        }
    }
}

TEST(RegionAlgebra, ChainedOperationsKeepMatching)
{
    RandomShapes random(77);
    for (int round = 0; round < 300; ++round) {
        auto [region, grid] = random.region();
        for (int step = 0; step < 20; ++step) {
            auto [operand, operandGrid] = random.region();
            // The limit is the number of entries in setOperations and has to follow that table.
            const SetOperation& operation = setOperations[random.below(4)];
            // Each result becomes the first operand of the next step, with the grid kept in step
            // below. A wrong box can therefore spread through later steps before the one check at
            // the end of the chain.
            region = (region.*operation.apply)(operand);
            grid = grid.combine(operandGrid, operation.rule);
        }
        expectMatches(region, grid, "chain");
        if (HasFailure())
            FAIL() << "round " << round;
    }
}

TEST(RegionAlgebra, QueriesMatchThePixelReference)
{
    RandomShapes random(4242);
    for (int round = 0; round < 500; ++round) {
        auto [region, grid] = random.region();
        // A failed ASSERT inside the lambda leaves only the lambda, so the remaining pixels are
        // still visited.
        PixelGrid::forEachPixel([&region = region, &grid = grid](int x, int y) {
            ASSERT_EQ(region.contains(x, y), grid.at(x, y)) << x << "," << y;
        });
        for (int probe = 0; probe < 20; ++probe) {
            Box box = random.box();
            PixelGrid covered;
            covered.paint(box);
            // The box meets the region if they share at least one pixel, so the shared pixels must
            // have bounds other than the zero box. An empty or inverted probe paints nothing and
            // must give false.
            bool expected = boundsOf(covered.combine(grid, [](bool a, bool b) { return a && b; })) != Box{};
            ASSERT_EQ(region.intersects(box), expected)
                << box.left << "," << box.top << "," << box.right << "," << box.bottom;
        }
    }
}

TEST(RegionAlgebra, OffsetMovesEveryPixel)
{
    RandomShapes random(9);
    for (int round = 0; round < 300; ++round) {
        auto [region, grid] = random.region();
        // Each distance lies between -4 and 4, which keeps the moved shape inside the grid.
        int dx = random.below(9) - 4, dy = random.below(9) - 4;
        region.offset(dx, dy);
        PixelGrid moved;
        PixelGrid::forEachPixel([&, &grid = grid](int x, int y) {
            // Skips pixels whose origin lies outside the grid, where at would index out of range.
            // They stay clear, which is right because operands have no pixels there.
            if (x - dx >= gridMin && x - dx < gridMin + gridSize && y - dy >= gridMin && y - dy < gridMin + gridSize)
                moved.set(x, y, grid.at(x - dx, y - dy));
        });
        expectMatches(region, moved, "offset");
        if (HasFailure())
            FAIL() << "round " << round;
    }
}

TEST(RegionAlgebra, SamePixelsMakeEqualRegionsWhateverTheOrderOfUnion)
{
    // The pieces touch, overlap and stick out below one another, so the two orders go through
    // different intermediate lists.
    const Box pieces[] = {{0, 0, 4, 4}, {4, 0, 8, 4}, {0, 4, 8, 8}, {2, 2, 6, 10}};
    Region forward, backward;
    for (const Box& piece : pieces)
        forward = forward.unite(Region(piece));
    for (auto piece = std::rbegin(pieces); piece != std::rend(pieces); ++piece)
        backward = backward.unite(Region(*piece));
    EXPECT_EQ(forward, backward);
    // Takes away the single pixel (2, 9). The bounds stay the same, so the regions differ only in
    // their boxes.
    EXPECT_NE(forward, forward.subtract(Region(2, 9, 3, 10)));
}

} // namespace
} // namespace platform::gdi
