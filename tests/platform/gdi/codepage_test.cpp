/*
 * Checks the Windows-1252 to Unicode conversion twice: against sampled pairs from the whole byte
 * range, then by a sweep of 0x80 to 0x9F, where the code page departs from Latin-1.
 */
#include "gdi/text_codepage.h"

#include <gtest/gtest.h>

namespace platform::gdi {
namespace {

TEST(Windows1252, MapsBytesToTheirCharacters)
{
    struct Case {
        unsigned char byte;
        char32_t character;
    };
    const Case cases[] = {
        {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x82, 0x201A}, {0x85, 0x2026},
        {0x8A, 0x0160}, {0x8C, 0x0152}, {0x8E, 0x017D}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C},
        {0x94, 0x201D}, {0x96, 0x2013}, {0x97, 0x2014}, {0x99, 0x2122}, {0x9C, 0x0153}, {0x9F, 0x0178},
        {0xA0, 0x00A0}, {0xB0, 0x00B0}, {0xC4, 0x00C4}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    // The cast to int makes a failure print the byte as a number, not as a character.
    for (const Case& c : cases)
        EXPECT_EQ(unicodeFromWindows1252(c.byte), c.character) << std::hex << int(c.byte);
}

TEST(Windows1252, LeavesOnlyTheFiveUndefinedBytesWithoutACharacter)
{
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
        bool undefined = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        // A result of 0 means no character; a byte passed through unchanged, such as 0x85 instead
        // of 0x2026, would fail the test for values above 0xFF.
        char32_t character = unicodeFromWindows1252(static_cast<unsigned char>(byte));
        if (undefined)
            EXPECT_EQ(character, 0u) << std::hex << byte;
        else
            EXPECT_GT(character, 0xFFu) << "no control code passes through for " << std::hex << byte;
    }
}

} // namespace
} // namespace platform::gdi
