// The string helpers of the kernel and the case conversions, by the Windows-1252 rules. A
// null pointer does nothing and compares before any string.
#include "kernel/ansi_case.h"
#include "platform/kernel.h"

#include <cstring>

namespace {

// AnsiUpper/AnsiLower given a number in the pointer (its high word 0) convert the character
// in its low byte.
LPSTR convertCase(LPSTR text, unsigned char (*convert)(unsigned char))
{
    if (platform::isNumberInPointer(text)) {
        auto c = static_cast<unsigned char>(platform::numberOfPointer(text) & 0xFF);
        return const_cast<LPSTR>(platform::numberInPointer(convert(c)));
    }
    for (char* p = text; *p; ++p)
        *p = static_cast<char>(convert(static_cast<unsigned char>(*p)));
    return text;
}

int nullOrder(LPCSTR first, LPCSTR second) { return (first ? 1 : 0) - (second ? 1 : 0); }

} // namespace

LPSTR lstrcpy(LPSTR destination, LPCSTR source)
{
    if (!destination || !source)
        return nullptr;
    std::memmove(destination, source, std::strlen(source) + 1);
    return destination;
}

LPSTR lstrcat(LPSTR destination, LPCSTR source)
{
    if (!destination || !source)
        return nullptr;
    std::memmove(destination + std::strlen(destination), source, std::strlen(source) + 1);
    return destination;
}

int lstrlen(LPCSTR text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

// Byte order of the unsigned characters; the shorter of two otherwise equal strings sorts first.
int lstrcmp(LPCSTR first, LPCSTR second)
{
    if (!first || !second)
        return nullOrder(first, second);
    int order = std::strcmp(first, second);
    return (order > 0) - (order < 0);
}

int lstrcmpi(LPCSTR first, LPCSTR second)
{
    if (!first || !second)
        return nullOrder(first, second);
    int order = platform::ansiCompareIgnoringCase(first, second);
    return (order > 0) - (order < 0);
}

LPSTR AnsiUpper(LPSTR text) { return convertCase(text, platform::ansiUpper); }
LPSTR AnsiLower(LPSTR text) { return convertCase(text, platform::ansiLower); }
