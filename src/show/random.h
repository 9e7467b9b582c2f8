// The show's one random generator, a linear congruential sequence of 15-bit values.
#pragma once

#include <cstdint>

void seedRandom(std::uint16_t seed);
// A random integer 0 to n - 1: (r * n) div 32768 for the next value r.
std::int16_t randomBelow(std::int16_t n);
