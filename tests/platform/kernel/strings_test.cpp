// Windows-1252 case rules in AnsiUpper, AnsiLower and lstrcmpi, the other string helpers,
// and wsprintf's format subset.
#include "low_memory.h"
#include "platform/kernel.h"
#include "platform/support/case_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Checks the string helpers against the Windows-1252 code page and 16-bit integer rules. Tables
// feed single letters through AnsiUpper and AnsiLower and pairs of strings through the
// comparisons; further tests cover copying, measuring and wsprintf. The conversions work in place
// and also accept one character carried in the pointer itself, so the tests use writable arrays
// and check which of the two came back.
struct CaseMapping {
    unsigned char lower;
    unsigned char upper;
};

// The distance between the cases is not constant: 0xE0 and 0xC0 are 0x20 apart, 0x9A and 0x8A are
// 0x10 apart, and 0xFF goes with 0x9F.
const CaseMapping casePairs[] = {
    {'a', 'A'},   {'z', 'Z'},   {0xE0, 0xC0}, {0xE9, 0xC9}, {0xFE, 0xDE},
    {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F},
};

class CasePairs : public ::testing::TestWithParam<CaseMapping> { };

TEST_P(CasePairs, MapBothWays)
{
    char lower[] = {static_cast<char>(GetParam().lower), 0};
    char upper[] = {static_cast<char>(GetParam().upper), 0};
    // Plain char may be signed, and 0xC0 would then compare as a negative number.
    EXPECT_EQ(static_cast<unsigned char>(AnsiUpper(lower)[0]), GetParam().upper);
    EXPECT_EQ(static_cast<unsigned char>(AnsiLower(upper)[0]), GetParam().lower);
}

INSTANTIATE_TEST_SUITE_P(Table, CasePairs, ::testing::ValuesIn(casePairs), [](const auto& info) {
    return casename::spelled(std::string{char(info.param.lower), ' ', char(info.param.upper)});
});

TEST(AnsiCase, CharactersWithoutAPairStay)
{
    // 0xF7 and 0xD7 are signs that lie 0x20 apart like a letter pair, and 0xDF lies 0x20 below
    // 0xFF without being its capital. '@' and '[' are the neighbours of A to Z and catch a range
    // that is one too wide.
    for (int c : {0xF7, 0xD7, 0xDF, 0xB5, int('1'), int('@'), int('['), 0x80, 0xAA}) {
        char text[] = {static_cast<char>(c), 0};
        EXPECT_EQ(static_cast<unsigned char>(AnsiUpper(text)[0]), c) << c;
        EXPECT_EQ(static_cast<unsigned char>(AnsiLower(text)[0]), c) << c;
    }
}

TEST(AnsiCase, WholeStringInPlaceAndSingleCharacterInThePointer)
{
    char text[] = "ossivant \xE9t\xE9 \x9Cuvre";
    LPSTR result = AnsiUpper(text);
    EXPECT_EQ(result, text);
    EXPECT_STREQ(text, "OSSIVANT \xC9T\xC9 \x8CUVRE");
    // Packs a character code into a pointer, the second form that the conversions accept.
    auto character = [](unsigned char c) { return const_cast<LPSTR>(platform::numberInPointer(c)); };
    // A result that is a real pointer becomes 0xFFFF, which matches no expected character.
    auto single = [](LPSTR p) { return IS_INTRESOURCE(p) ? platform::numberOfPointer(p) : WORD(0xFFFF); };
    EXPECT_EQ(single(AnsiUpper(character('q'))), WORD('Q'));
    EXPECT_EQ(single(AnsiUpper(character(0xFF))), WORD(0x9F));
    EXPECT_EQ(single(AnsiLower(character(0xC0))), WORD(0xE0));
}

TEST(AnsiCase, StringAtALowAddressIsConvertedInPlace)
{
    // The address is low enough to look like a carried character, but the text behind it must be
    // converted.
    char* text = kerneltest::lowAddressCopy("kardax");
    if (!text)
        GTEST_SKIP() << "nothing can be placed below 0x10000 here";
    EXPECT_EQ(AnsiUpper(text), text);
    EXPECT_STREQ(text, "KARDAX");
}

// Two strings and the sign each comparison must give for them.
struct CompareCase {
    const char* first;
    const char* second;
    int ignoringCase; // sign of lstrcmpi
    int exact;        // sign of lstrcmp
};

// Where the cases differ, the exact comparison goes by byte: 's' is 0x73 and 'S' 0x53, so "/s" is
// the greater. Bytes count as unsigned, which puts 0xFF above 0x9F and 0xDF above 'S'. 0xDF is not
// spread out to "SS", and a string that is the start of another is the smaller.
const CompareCase compareCases[] = {
    {"/s", "/S", 0, 1},
    {"control.INI", "CONTROL.ini", 0, 1},
    {"\xE9t\xE9", "\xC9T\xC9", 0, 1},
    {"\xFF", "\x9F", 0, 1},
    {"abc", "abd", -1, -1},
    {"ab", "abc", -1, -1},
    {"abc", "ab", 1, 1},
    {"", "", 0, 0},
    {"\xDF", "SS", 1, 1},
};

class Comparisons : public ::testing::TestWithParam<CompareCase> { };

TEST_P(Comparisons, FollowTheCodePageCaseRules)
{
    // The size of the result is not fixed, so it is reduced to -1, 0 or 1.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    EXPECT_EQ(sign(lstrcmpi(GetParam().first, GetParam().second)), GetParam().ignoringCase);
    // Swapping the strings must turn the sign round.
    EXPECT_EQ(sign(lstrcmpi(GetParam().second, GetParam().first)), -GetParam().ignoringCase);
    EXPECT_EQ(sign(lstrcmp(GetParam().first, GetParam().second)), GetParam().exact);
}

INSTANTIATE_TEST_SUITE_P(Table, Comparisons, ::testing::ValuesIn(compareCases), [](const auto& info) {
    return casename::spelled(info.param.first) + "_vs_" + casename::spelled(info.param.second);
});

TEST(StringHelpers, CopyConcatenateMeasure)
{
    // Filled beforehand, so the closing zero after "Sound" has to come from lstrcpy.
    char buffer[32] = "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";
    EXPECT_EQ(lstrcpy(buffer, "Sound"), buffer);
    EXPECT_EQ(lstrcat(buffer, "00"), buffer);
    EXPECT_STREQ(buffer, "Sound00");
    EXPECT_EQ(lstrlen(buffer), 7);
    // Null is accepted: its length is 0, copying to it gives null back, and it sorts before "a".
    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_EQ(lstrcpy(nullptr, "a"), nullptr);
    EXPECT_EQ(lstrcmpi(nullptr, "a") < 0, true);
}

// A format with one integer argument, and the text it must give.
struct FormatCase {
    const char* format;
    int value;
    const char* expected;
};

// Without 'l' a value is cut to 16 bits, then read as signed or unsigned: 70000 - 65536 = 4464.
// With 'l' it keeps 32 bits, so 100000 passes whole. The width counts the sign: "%05d" turns -42
// into the five characters "-0042".
const FormatCase integerFormats[] = {
    {"%u", 2, "2"},
    {"Sound%02d", 1, "Sound01"},
    {"%d", -5, "-5"},
    {"%d", 0xFFFF, "-1"},  // a 16-bit int
    {"%u", -1, "65535"},   // a 16-bit unsigned
    {"%u", 70000, "4464"}, // only the low 16 bits travel
    {"%x", 0xBEEF, "beef"},
    {"%X", 0xBEEF, "BEEF"},
    {"%5d|", 42, "   42|"},
    {"%-5d|", 42, "42   |"},
    {"%05d", -42, "-0042"},
    {"%i%%", 7, "7%"},
    {"%c!", 'k', "k!"},
    {"%ld", -100000, "-100000"},
    {"%lu", 100000, "100000"},
    {"%lX", 0x12345678, "12345678"},
};

TEST(Wsprintf, IntegersAtTheirWin16Widths)
{
    for (const FormatCase& c : integerFormats) {
        char out[64];
        int length = wsprintf(out, c.format, c.value);
        EXPECT_STREQ(out, c.expected) << c.format;
        // The returned length leaves out the closing zero.
        EXPECT_EQ(length, static_cast<int>(std::strlen(c.expected))) << c.format;
    }
}

TEST(Wsprintf, StringsAndNames)
{
    char out[64];
    wsprintf(out, "m%s%02d", "armflx", 19);
    EXPECT_STREQ(out, "marmflx19");
    wsprintf(out, "[%-6s][%6s]", "ab", "cd");
    EXPECT_STREQ(out, "[ab    ][    cd]");
    // The cast makes the argument a char pointer; a null one prints as nothing.
    wsprintf(out, "%s", static_cast<const char*>(nullptr));
    EXPECT_STREQ(out, "");
}

TEST(Wsprintf, OutputStopsAt1024Bytes)
{
    std::string longText(2000, 'x');
    // Longer than the limit and filled with '#', so a write past it would show.
    std::string out(1100, '#');
    int length = wsprintf(out.data(), "%s%s", longText.c_str(), "tail");
    // The limit of 1024 includes the closing zero: 1023 characters, the zero at index 1023, and
    // index 1024 untouched. The first string alone fills it, so "tail" does not appear.
    EXPECT_EQ(length, 1023);
    EXPECT_EQ(out[1023], '\0');
    EXPECT_EQ(out[1024], '#');
}

} // namespace
