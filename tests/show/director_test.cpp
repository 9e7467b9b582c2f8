/*
 * Calls choosePart from prepared states and checks whether it starts a warning, a sweep or a part,
 * and how many random draws it makes. A local copy of the generator finds a seed whose first
 * values lead to the wanted branch; the show's generator gets the same seed, and its later values
 * are compared with the copy's to count the draws. The catalogue, the layout and the show state
 * are global, so the fixture rebuilds them before a test. The last test repeats the choice
 * thousands of times and checks the resulting order and spacing.
 */
#include "assets/catalogue.h"
#include "assets/loader.h"
#include "compose/layout.h"
#include "compose/show_canvas.h"
#include "shell/frame_tick.h"
#include "show/director.h"
#include "show/random.h"
#include "show/show_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

// The show's generator, stepped by hand: the 15-bit values a seed gives.
struct Sequence {
    std::uint32_t state;
    int next()
    {
        // The product wraps at 32 bits, which the generator relies on. Bits 16 to 30 form the
        // value: seed 0 gives state 2531011 and so the value 38.
        state = state * 214013u + 2531011u;
        return int((state >> 16) & 0x7FFF);
    }
};

// The first seed whose leading values pass the test.
std::uint16_t seedWhere(const std::function<bool(Sequence&)>& wanted)
{
    // The whole 16-bit seed range is searched. A seed gets a fresh sequence because the test
    // advances the one it is given.
    for (std::uint32_t seed = 0; seed < 65536; ++seed) {
        Sequence values{seed};
        if (wanted(values))
            return std::uint16_t(seed);
    }
    // The failure is not fatal, so the caller goes on with seed 0.
    ADD_FAILURE() << "no seed fits";
    return 0;
}

// A draw v below n is v * n / 32768, rounded down, so below 2 the lower half of the values gives
// 0.
constexpr int warningBelow = 16384; // randomBelow(2) is 0
// 3276 * 10 is 32760 and still gives 0; 3277 * 10 is 32770 and gives 1.
constexpr int sweepBelow = 3277;    // randomBelow(10) is 0

// The catalogue with the sizes the loader gives the pieces and the two tiles the layout
// reads, laid out on 640 x 480, and every part with a first frame.
class Director : public ::testing::Test {
protected:
    // The order matters: the catalogue must exist before sizes are put into it, and the layout is
    // computed from those sizes and the screen.
    void SetUp() override
    {
        resetLoader();
        buildCatalogue();
        // One size per piece in table order. The loop below runs to the table's count, so a piece
        // added to the catalogue needs a size here.
        const SIZE pieceSizes[] = {{27, 41}, {5, 12},   {66, 66},  {60, 46}, {9, 22},  {9, 22},
                                   {5, 19},  {55, 175}, {19, 139}, {5, 19},  {14, 36}, {22, 70},
                                   {15, 79}, {34, 22},  {14, 64},  {13, 56}, {19, 26}};
        for (std::int16_t i = 0; i < SchematicTable.count; ++i) {
            SchematicTable.pieces[i].width = pieceSizes[i].cx;
            SchematicTable.pieces[i].height = pieceSizes[i].cy;
        }
        DecorationTable[slotButton].width = DecorationTable[slotButton].height = 24;
        DecorationTable[slotRightTriangle].width = 20;
        setShowScreen(RECT{0, 0, 640, 480});
        computeLayout();
        // A made-up handle that is not null is enough for a part to count as having a picture.
        for (std::int16_t i = 0; i < PartTable.count; ++i)
            PartTable.parts[i].frames[0].image = HBITMAP(1);
        resetShowState();
        // Rotates the ids so that the order starts with part 6; a position taken for an id then
        // gives a wrong result.
        for (std::int16_t i = 0; i < partCapacity; ++i)
            show.shuffledOrder[i] = std::int16_t((i + 6) % partCapacity);
    }

    void TearDown() override
    {
        // Takes the made-up handles out of the global table, so that later code does not find them
        // there.
        for (std::int16_t i = 0; i < PartTable.count; ++i)
            PartTable.parts[i].frames[0].image = HBITMAP();
    }

    // True when the generator has made exactly DRAWS draws since it was seeded with SEED.
    static bool drawsMade(std::uint16_t seed, int draws)
    {
        // Runs the copy past the expected draws and then compares four further values with the
        // real generator. One draw too many or too few shifts the two sequences apart. A value of
        // 38 becomes 38 * 1000 / 32768 = 1. The check itself uses up to four draws, so it belongs
        // after the call under test.
        Sequence expected{seed};
        for (int i = 0; i < draws; ++i)
            expected.next();
        for (int i = 0; i < 4; ++i)
            if (randomBelow(1000) != expected.next() * 1000 / 32768)
                return false;
        return true;
    }
};

enum class Choice { Warning, Sweep, Part };

// Meant for the moment right after choosePart, while the phase and step still show what it began.
// A sweep and a part share the Scan phase and differ in the step.
Choice choiceMade()
{
    if (show.ShowPhase == Warning)
        return Choice::Warning;
    return show.scanStep == ScanSweepStart ? Choice::Sweep : Choice::Part;
}

// A lastPartId of -1 stands for no part since the start or the last sweep. The draws are the
// number choosePart must make, whatever they decide.
struct DecisionCase {
    const char* name;
    std::int16_t partsSinceWarning;
    std::int16_t lastPartId;
    std::function<bool(Sequence&)> values; // what the seed's leading values must be
    Choice choice;
    int draws;
};
void PrintTo(const DecisionCase& c, std::ostream* out) { *out << c.name; }

class Decision : public Director, public ::testing::WithParamInterface<DecisionCase> { };

TEST_P(Decision, ChoosesAndDrawsAsTheCountsAndValuesSay)
{
    const DecisionCase& c = GetParam();
    std::uint16_t seed = seedWhere(c.values);
    seedRandom(seed);
    show.partsSinceWarning = c.partsSinceWarning;
    show.lastPartId = c.lastPartId;
    // Recognisable values, so that the sweep case can show it leaves the current piece and part
    // alone.
    show.currentPiece = 5;
    show.currentPart = 4;
    choosePart(HDC());

    EXPECT_EQ(choiceMade(), c.choice);
    EXPECT_TRUE(drawsMade(seed, c.draws)) << "expected " << c.draws << " draws";
    switch (c.choice) {
    case Choice::Warning:
        EXPECT_EQ(show.partsSinceWarning, 0);
        EXPECT_EQ(show.nextInOrder, 0);
        // A warning keeps lastPartId and the place in the order, so the parts go on afterwards
        // where they stopped.
        EXPECT_EQ(show.lastPartId, c.lastPartId);
        EXPECT_EQ(show.warningStep, 0);
        break;
    case Choice::Sweep:
        EXPECT_EQ(show.ShowPhase, Scan);
        // The -1 keeps the next choice from being another sweep.
        EXPECT_EQ(show.lastPartId, -1);
        EXPECT_EQ(show.partsSinceWarning, c.partsSinceWarning);
        EXPECT_EQ(show.currentPiece, 5);
        EXPECT_EQ(show.currentPart, 4);
        EXPECT_EQ(show.nextInOrder, 0);
        break;
    case Choice::Part:
        EXPECT_EQ(show.ShowPhase, Scan);
        EXPECT_EQ(show.scanStep, ScanAim);
        EXPECT_EQ(show.partsSinceWarning, c.partsSinceWarning + 1);
        EXPECT_EQ(show.partsShown, 1);
        // The order is read at the old position 0, and nextInOrder then moves on to 1.
        EXPECT_EQ(show.lastPartId, show.shuffledOrder[0]);
        EXPECT_EQ(show.nextInOrder, 1);
        break;
    }
}

// For cases where the values do not matter; the search then ends at seed 0.
bool any(Sequence&) { return true; }

// The warning draw comes first and needs at least two parts since the last warning; the sweep draw
// follows and needs a lastPartId other than -1. With ten parts the warning is certain, yet its
// draw is still made, which keeps the later random values in step.
INSTANTIATE_TEST_SUITE_P(
    Director, Decision,
    ::testing::Values(
        DecisionCase{"FirstCallChoosesWithoutDrawing", 0, -1, any, Choice::Part, 0},
        DecisionCase{"OnePartSoFarDrawsOnlyForTheSweep", 1, 3, [](Sequence& s) { return s.next() >= sweepBelow; },
                     Choice::Part, 1},
        DecisionCase{"OnePartSoFarLowDrawSweeps", 1, 3, [](Sequence& s) { return s.next() < sweepBelow; },
                     Choice::Sweep, 1},
        DecisionCase{"TwoPartsLowDrawWarns", 2, 3, [](Sequence& s) { return s.next() < warningBelow; }, Choice::Warning,
                     1},
        DecisionCase{"TwoPartsHighDrawThenTheSweepDraw", 2, 3,
                     [](Sequence& s) { return s.next() >= warningBelow && s.next() >= sweepBelow; }, Choice::Part, 2},
        DecisionCase{"HighDrawAfterASweepChoosesAPart", 2, -1, [](Sequence& s) { return s.next() >= warningBelow; },
                     Choice::Part, 1},
        DecisionCase{"NinePartsHighDrawNoWarning", 9, 3,
                     [](Sequence& s) { return s.next() >= warningBelow && s.next() >= sweepBelow; }, Choice::Part, 2},
        DecisionCase{"TenPartsWarnWhateverTheDraw", 10, 3, [](Sequence& s) { return s.next() >= warningBelow; },
                     Choice::Warning, 1},
        DecisionCase{"SweepAfterAHighWarningDraw", 5, 3,
                     [](Sequence& s) { return s.next() >= warningBelow && s.next() < sweepBelow; }, Choice::Sweep, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The piece is an index into the schematic table and the record one into the part table: part 6 is
// piece 2 and record 9.
struct TargetCase {
    std::int16_t partId;
    std::int16_t piece;
    std::int16_t record;
    POINT target;
};
void PrintTo(const TargetCase& c, std::ostream* out) { *out << "part " << c.partId; }

class PartTarget : public Director, public ::testing::WithParamInterface<TargetCase> { };

// The piece and the record are found by part id, which is neither's position.
TEST_P(PartTarget, FindsPieceRecordAndScanTargetByPartId)
{
    const TargetCase& c = GetParam();
    show.shuffledOrder[0] = c.partId;
    choosePart(HDC());
    EXPECT_EQ(show.currentPiece, c.piece);
    EXPECT_EQ(show.currentPart, c.record);
    EXPECT_EQ(layoutAnchors.scanTarget.x, c.target.x);
    EXPECT_EQ(layoutAnchors.scanTarget.y, c.target.y);
}

INSTANTIATE_TEST_SUITE_P(Director, PartTarget,
                         ::testing::Values(TargetCase{6, 2, 9, {107, 203}}, TargetCase{0, 0, 0, {107, 150}},
                                           TargetCase{3, 8, 4, {66, 250}}, TargetCase{7, 16, 3, {147, 305}},
                                           TargetCase{1, 1, 1, {107, 137}}),
                         [](const auto& info) { return "Part" + std::to_string(info.param.partId); });

TEST_F(Director, PartWithoutAFirstFrameIsSkippedWithTheCountsMoved)
{
    // Record 9 is the one that belongs to part 6, the id put first in the order.
    PartTable.parts[9].frames[0].image = HBITMAP();
    show.shuffledOrder[0] = 6;
    choosePart(HDC());
    // The phase stays at ChoosePart, so the next call tries the following part. The counts have
    // moved on, so this part is not tried again at once and still counts towards the next warning.
    EXPECT_EQ(show.ShowPhase, ChoosePart);
    EXPECT_EQ(show.partsShown, 1);
    EXPECT_EQ(show.partsSinceWarning, 1);
    EXPECT_EQ(show.nextInOrder, 1);
    EXPECT_EQ(show.lastPartId, 6);
}

// What a long run of choices looks like, each phase treated as run to its end: parts in
// the shuffled order around and around, warnings every 2 to 10 parts, never two sweeps in a
// row, and the choice of a part drawing only where the rules say.
TEST_F(Director, LongRunsKeepTheOrderTheWarningSpacingAndNoSweepTwice)
{
    for (std::uint16_t seed : {1, 77, 4242, 65535}) {
        resetShowState();
        // 7 and 12 share no factor, so the formula yields each id from 0 to 11 once: 5, 0, 7, 2
        // and so on.
        for (std::int16_t i = 0; i < 12; ++i)
            show.shuffledOrder[i] = std::int16_t((7 * i + 5) % 12);
        seedRandom(seed);
        int partsChosen = 0;
        int partsSinceWarning = 0;
        bool warned = false;
        bool lastWasSweep = false;
        for (int call = 0; call < 3000; ++call) {
            // Stands in for the phase having run to its end; choosePart would otherwise be called
            // in the middle of a warning or scan.
            show.ShowPhase = ChoosePart;
            show.scanStep = 0;
            choosePart(HDC());
            switch (choiceMade()) {
            case Choice::Warning:
                // Tested before the count is cleared, so it is the number of parts between two
                // warnings, or since the start for the first.
                ASSERT_GE(partsSinceWarning, 2) << "seed " << seed;
                ASSERT_LE(partsSinceWarning, 10) << "seed " << seed;
                // lastWasSweep stays as it is: a warning between two sweeps does not permit the
                // second, because a part must come first.
                partsSinceWarning = 0;
                warned = true;
                break;
            case Choice::Sweep:
                ASSERT_FALSE(lastWasSweep) << "seed " << seed << " call " << call;
                lastWasSweep = true;
                break;
            case Choice::Part:
                // The remainder brings the expected position back to 0 after twelve parts.
                ASSERT_EQ(show.lastPartId, show.shuffledOrder[partsChosen % 12]) << "seed " << seed;
                ++partsChosen;
                ++partsSinceWarning;
                lastWasSweep = false;
                break;
            }
        }
        // Without a warning in the run, the spacing checks above would pass untested.
        EXPECT_TRUE(warned);
        // More than 13 parts means that the order of twelve has wrapped around at least once.
        EXPECT_GT(partsChosen, 13);
    }
}

} // namespace
