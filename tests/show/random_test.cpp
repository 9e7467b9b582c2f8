#include "host/shared/clock_start.h"
#include "show/director.h"
#include "show/random.h"
#include "show/show_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

namespace {

// The classic linear congruential sequence: seeded with 1, its first 15-bit values are these.
TEST(Random, FollowsTheLinearCongruentialSequence)
{
    seedRandom(1);
    for (int expected : {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358})
        EXPECT_EQ(randomBelow(32767), expected * 32767 / 32768);
}

TEST(Random, ScalesByMultiplyingThenDividing)
{
    struct Case {
        std::uint16_t seed;
        std::int16_t n;
    };
    for (Case c : {Case{1, 2}, Case{1, 10}, Case{7, 12}, Case{65535, 6}}) {
        seedRandom(c.seed);
        std::uint32_t state = c.seed;
        for (int draw = 0; draw < 100; ++draw) {
            state = state * 214013u + 2531011u;
            int r = int((state >> 16) & 0x7FFF);
            std::int16_t value = randomBelow(c.n);
            ASSERT_EQ(value, r * c.n / 32768);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, c.n);
        }
    }
}

TEST(Random, ShuffledOrderIsAlwaysAPermutation)
{
    for (std::uint32_t seed = 0; seed < 65536; seed += 97) {
        resetShowState();
        seedRandom(static_cast<std::uint16_t>(seed));
        fillShuffledOrder();
        std::array<std::int16_t, 12> order;
        std::copy(std::begin(show.shuffledOrder), std::end(show.shuffledOrder), order.begin());
        std::sort(order.begin(), order.end());
        for (std::int16_t id = 0; id < 12; ++id)
            ASSERT_EQ(order[id], id) << "seed " << seed;
    }
}

// The first part of a show started at this clock value: the director takes the order's first.
std::int16_t firstPartAt(DWORD clock)
{
    resetShowState();
    seedRandom(static_cast<std::uint16_t>(clock & 0xFFFF));
    fillShuffledOrder();
    return show.shuffledOrder[0];
}

// Savers that xscreensaver starts together, one per screen, milliseconds apart: on the machine's
// clock alone they begin with one or two parts between them; each with a clock start of its own,
// their first parts spread over the twelve as if they had started at any time.
TEST(Random, SaversStartedTogetherBeginWithPartsOfTheirOwn)
{
    constexpr DWORD sinceBoot = 5'000'000;
    std::set<std::int16_t> onTheMachinesClock, withClockStarts;
    for (DWORD saver = 0; saver < 48; ++saver) {
        DWORD clock = sinceBoot + saver % 4; // four screens within 4 ms
        onTheMachinesClock.insert(firstPartAt(clock));
        withClockStarts.insert(firstPartAt(platform::host::randomClockStart() + clock));
    }
    EXPECT_LE(onTheMachinesClock.size(), 2u);
    // 48 independent draws cover fewer than 6 of the 12 parts about once in 10^15 runs.
    EXPECT_GE(withClockStarts.size(), 6u);
}

} // namespace
