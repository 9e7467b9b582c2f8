/*
 * Yields repeatable pseudo-random numbers: each draw advances one shared state, so equal seeds
 * give equal sequences.
 */
#include "show/random.h"
#include "program/int16.h"

namespace {
std::uint32_t randomState = 1;
}

void seedRandom(std::uint16_t seed) { randomState = seed; }

std::int16_t randomBelow(std::int16_t n)
{
    randomState = randomState * 214013u + 2531011u;
    std::int32_t r = static_cast<std::int32_t>((randomState >> 16) & 0x7FFF);
    return int16((r * n) / 32768);
}
