// Letter case by the Windows-1252 rules the platform uses for names, comparisons and
// AnsiUpper/AnsiLower.
#pragma once

#include <string>
#include <string_view>

namespace platform {

unsigned char ansiUpper(unsigned char c);
unsigned char ansiLower(unsigned char c);
std::string ansiUpperCased(std::string_view text);
// Negative, zero or positive as `a` sorts before, with or after `b` when case is ignored.
int ansiCompareIgnoringCase(std::string_view a, std::string_view b);
// Whether two names (sections, keys, file names) are the same when case is ignored.
inline bool sameName(std::string_view a, std::string_view b) { return ansiCompareIgnoringCase(a, b) == 0; }

} // namespace platform
