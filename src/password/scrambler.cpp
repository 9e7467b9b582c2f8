// The password scramble. A step never produces a control code, a blank or a character that the
// profile file could misread, so a stored password is a printable profile value.
#include "password/scrambler.h"

#include "platform/kernel.h"

namespace {

// The refused bytes: every control code and the blank, DEL, and the no-break space, a blank
// that does not look like one; of the profile's syntax, the two quote marks (a value between a
// pair of them loses them when read) and ';', which starts a comment. The set is kept small on
// purpose: a refused step leaves its byte as it was, so every refused value weakens the mix.
struct ByteRange {
    BYTE first, last;
};
constexpr ByteRange refusedRanges[] = {{0x00, 0x20}, {0x7F, 0x7F}, {0xA0, 0xA0}};
constexpr BYTE refusedCharacters[] = {'"', '\'', ';'};

bool isRefused(BYTE value)
{
    for (const ByteRange& range : refusedRanges)
        if (value >= range.first && value <= range.last)
            return true;
    for (BYTE character : refusedCharacters)
        if (value == character)
            return true;
    return false;
}

// Mixed into the first byte of each pass. It carries every refused byte out of the refused
// set, so the first and last bytes of a scrambled text are never refused and the profile has
// no blank or quote to strip from either end; it also carries letters into the upper half of
// the code, so that a password of letters does not stay letters.
constexpr BYTE edgeValue = 0xC4;

// The first byte of a pass has no byte written before it and takes the edge value instead.
BYTE mixedFirst(BYTE byte, WORD length)
{
    mixStep(byte, length);
    mixStep(byte, edgeValue);
    return byte;
}

BYTE mixedNext(BYTE byte, WORD length, WORD position, BYTE neighbour)
{
    mixStep(byte, length);
    mixStep(byte, position);
    mixStep(byte, neighbour);
    return byte;
}

} // namespace

std::int16_t mixStep(BYTE& working, WORD value)
{
    const BYTE result = static_cast<BYTE>(working ^ (value & 0xFF));
    if (isRefused(result))
        return 0;
    working = result;
    return 1;
}

void scrambleText(LPSTR text)
{
    BYTE* bytes = reinterpret_cast<BYTE*>(text);
    const WORD length = static_cast<WORD>(lstrlen(text));
    if (length == 0)
        return;
    bytes[0] = mixedFirst(bytes[0], length);
    for (WORD i = 1; i < length; ++i)
        bytes[i] = mixedNext(bytes[i], length, i, bytes[i - 1]);
    if (length < 2)
        return;
    bytes[length - 1] = mixedFirst(bytes[length - 1], length);
    for (WORD i = length - 1; i-- > 0;)
        bytes[i] = mixedNext(bytes[i], length, i, bytes[i + 1]);
}

void scramblePassword(LPSTR text)
{
    AnsiUpper(text);
    scrambleText(text);
}
