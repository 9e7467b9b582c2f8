// Windows-1252 case pairs: a-z, the accented letters 0xE0-0xFE (not 0xF7, the division sign)
// with 0xC0-0xDE (not 0xD7), and the four pairs outside those ranges. 0xDF has no capital.
#include "kernel/ansi_case.h"

#include <algorithm>

namespace platform {
namespace {

struct CasePair {
    unsigned char lower;
    unsigned char upper;
};

constexpr CasePair scatteredPairs[] = {{0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};

} // namespace

unsigned char ansiUpper(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<unsigned char>(c - 0x20);
    for (CasePair pair : scatteredPairs)
        if (c == pair.lower)
            return pair.upper;
    return c;
}

unsigned char ansiLower(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    for (CasePair pair : scatteredPairs)
        if (c == pair.upper)
            return pair.lower;
    return c;
}

std::string ansiUpperCased(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return static_cast<char>(ansiUpper(static_cast<unsigned char>(c))); });
    return out;
}

int ansiCompareIgnoringCase(std::string_view a, std::string_view b)
{
    std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        int difference = ansiUpper(static_cast<unsigned char>(a[i])) - ansiUpper(static_cast<unsigned char>(b[i]));
        if (difference != 0)
            return difference;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace platform
