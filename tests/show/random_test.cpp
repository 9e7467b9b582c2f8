#include "show/director.h"
#include "show/random.h"
#include "show/show_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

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

} // namespace
