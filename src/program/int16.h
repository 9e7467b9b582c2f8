// The program computes in 16-bit values: a result of wider arithmetic is cut back to 16 bits.
#pragma once

#include <cstdint>

template <class Value>
constexpr std::int16_t int16(Value value)
{
    return static_cast<std::int16_t>(value);
}
