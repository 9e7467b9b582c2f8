// Finding resources by name or number and type, loading them as counted objects, and the
// string table through LoadString.
#include "host/host.h"
#include "kernel_fixture.h"
#include "low_memory.h"
#include "platform/support/case_name.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using kerneltest::fixtureFile;
using kerneltest::fixtureInstance;

// Looks up, loads and frees the resources of a fixture module, and reads its string table. A
// resource goes from FindResource to a found handle, from LoadResource to a loaded object, from
// LockResource to its bytes, and ends with FreeResource; the tests check each step with good and
// bad handles. Faults such as hidden resources or failed creations are process-wide, so the tests
// that set them call clearFaults before they end.
struct LookupCase {
    const char* what;
    LPCSTR name;
    LPCSTR type;
    bool found;
};

// A name or type may be text, a number made by MAKEINTRESOURCE, or '#' and digits, which stands
// for the number: "#5" is the dialog type. "#2001x" has a letter after the digits and so is not
// 2001. Name and type must both match, hence the miss for Tiny as a dialog.
const LookupCase lookupCases[] = {
    {"name as stored", "TINY", RT_BITMAP, true},
    {"name in another case", "tiny", RT_BITMAP, true},
    {"user type in any case", "sound00", "wave", true},
    {"numbered dialog", MAKEINTRESOURCE(2001), RT_DIALOG, true},
    {"numbered dialog by #text", "#2001", RT_DIALOG, true},
    {"type by #text", "About", "#5", true},
    {"icon group", "kardaxmain", RT_GROUP_ICON, true},
    {"wrong type", "Tiny", RT_DIALOG, false},
    {"absent name", "Tiny2", RT_BITMAP, false},
    {"number where a name is stored", MAKEINTRESOURCE(1), RT_BITMAP, false},
    {"name that looks numeric", "#2001x", RT_DIALOG, false},
    {"null name", nullptr, RT_BITMAP, false},
};

class Lookup : public ::testing::TestWithParam<LookupCase> { };

TEST_P(Lookup, FindsByNameOrNumberWithoutRegardToCase)
{
    HRSRC found = FindResource(fixtureInstance(), GetParam().name, GetParam().type);
    EXPECT_EQ(static_cast<bool>(found), GetParam().found) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Table, Lookup, ::testing::ValuesIn(lookupCases),
                         [](const auto& info) { return casename::spelled(info.param.what); });

// Names and types spelled out at low addresses, as wasm32 keeps its static strings, are
// names: a number travels only as MAKEINTRESOURCE makes it.
TEST(Resources, NamesAtLowAddressesAreNamesNotNumbers)
{
    // The copy may fail to find a low address, and then the test has nothing to show.
    char* wave = kerneltest::lowAddressCopy("WAVE");
    if (!wave)
        GTEST_SKIP() << "nothing can be placed below 0x10000 here";
    EXPECT_TRUE(FindResource(fixtureInstance(), kerneltest::lowAddressCopy("Sound00"), wave));
    EXPECT_TRUE(FindResource(fixtureInstance(), kerneltest::lowAddressCopy("ABOUT"), RT_DIALOG));
    EXPECT_TRUE(FindResource(fixtureInstance(), kerneltest::lowAddressCopy("#2001"), kerneltest::lowAddressCopy("#5")));
    // The address is below 0x10000, yet it is not a number: the test cannot be a plain comparison
    // of the address, as it would be on Windows.
    EXPECT_FALSE(IS_INTRESOURCE(wave));
    // 0xFFFF is the largest number that fits and must come back whole.
    EXPECT_TRUE(IS_INTRESOURCE(MAKEINTRESOURCE(0xFFFF)));
    EXPECT_EQ(platform::numberOfPointer(MAKEINTRESOURCE(0xFFFF)), 0xFFFF);
    EXPECT_EQ(MAKEINTRESOURCE(0), nullptr);
}

TEST(Resources, UnknownInstanceFindsNothing)
{
    // Called for its effect: the module is present, so the misses below are due to the handles.
    fixtureInstance();
    EXPECT_FALSE(FindResource(HINSTANCE(0x7777), "Tiny", RT_BITMAP));
    EXPECT_FALSE(FindResource(HINSTANCE(), "Tiny", RT_BITMAP));
}

TEST(Resources, RegisteringAgainGivesTheSameInstance)
{
    EXPECT_EQ(fixtureInstance(), fixtureInstance());
    // Registering twice must not make a second module, and asking by name gives that same handle.
    EXPECT_EQ(GetModuleHandle("fixture"), fixtureInstance());
    EXPECT_FALSE(GetModuleHandle("PENWIN"));
    EXPECT_EQ(GetProcAddress(fixtureInstance(), "RegisterPenApp"), nullptr);
}

TEST(Resources, HiddenResourceIsNotFound)
{
    // Hiding goes by name in any case, and the other resources stay visible until clearFaults
    // brings this one back.
    platform::hideResource("tiny");
    EXPECT_FALSE(FindResource(fixtureInstance(), "Tiny", RT_BITMAP));
    EXPECT_TRUE(FindResource(fixtureInstance(), "Sound00", "WAVE"));
    platform::clearFaults();
    EXPECT_TRUE(FindResource(fixtureInstance(), "Tiny", RT_BITMAP));
}

TEST(Resources, BitmapIsTheFileWithoutItsFileHeader)
{
    HINSTANCE instance = fixtureInstance();
    HRSRC found = FindResource(instance, "Tiny", RT_BITMAP);
    std::string file = fixtureFile("tiny.bmp");
    // A bitmap resource starts at the info header; the 14 bytes left out are the file header in
    // front of it.
    ASSERT_EQ(SizeofResource(instance, found), file.size() - 14);
    HGLOBAL loaded = LoadResource(instance, found);
    const char* data = static_cast<const char*>(LockResource(loaded));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(data, file.size() - 14), file.substr(14));
    // FALSE means here that the last lock is gone, not that the call failed.
    EXPECT_FALSE(GlobalUnlock(loaded));
    // FreeResource also returns FALSE on success.
    EXPECT_FALSE(FreeResource(loaded));
}

TEST(Resources, EachLoadIsACountedObjectUntilFreed)
{
    HINSTANCE instance = fixtureInstance();
    HRSRC found = FindResource(instance, "Sound00", "WAVE");
    // Other tests may share the process, so the count is compared with this start and not with
    // zero.
    int before = platform::liveObjects(platform::ObjectKind::Resource);
    HGLOBAL first = LoadResource(instance, found);
    HGLOBAL second = LoadResource(instance, found);
    ASSERT_TRUE(first && second);
    // Loading the same resource twice gives two objects, each to be freed on its own.
    EXPECT_NE(first, second);
    EXPECT_EQ(platform::liveObjects(platform::ObjectKind::Resource), before + 2);
    auto* bytes = static_cast<char*>(LockResource(first));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, "RIFF", 4), 0);
    bytes[0] = 'X'; // a private copy: the other load and the module keep their bytes
    EXPECT_EQ(std::memcmp(LockResource(second), "RIFF", 4), 0);
    // Unlike the bitmap, the sound is kept as the whole file.
    EXPECT_EQ(GlobalSize(first), fixtureFile("click.wav").size());
    EXPECT_TRUE(GlobalUnlock(first) == FALSE);
    EXPECT_FALSE(FreeResource(first));
    EXPECT_TRUE(FreeResource(first)); // already freed
    EXPECT_FALSE(FreeResource(second));
    EXPECT_EQ(platform::liveObjects(platform::ObjectKind::Resource), before);
    // A freed handle gives no bytes, even though its address was valid before.
    EXPECT_EQ(LockResource(first), nullptr);
}

TEST(Resources, LoadFailsForAForeignOrStaleFoundHandle)
{
    HINSTANCE instance = fixtureInstance();
    EXPECT_FALSE(LoadResource(instance, HRSRC()));
    // A number that was not obtained from FindResource is refused like the empty handle.
    EXPECT_FALSE(LoadResource(instance, HRSRC(0xFFF0)));
    // The found handle is good here, but the instance is unknown, and both have to be right.
    EXPECT_FALSE(LoadResource(HINSTANCE(0x7777), FindResource(instance, "Tiny", RT_BITMAP)));
    EXPECT_EQ(SizeofResource(instance, HRSRC()), 0u);
}

TEST(Resources, ResourceCreationCanBeMadeToFail)
{
    HINSTANCE instance = fixtureInstance();
    HRSRC found = FindResource(instance, "Tiny", RT_BITMAP);
    // The count of 1 makes just the next creation fail; the load after it succeeds with the same
    // found handle.
    platform::failCreation(platform::ObjectKind::Resource, 1);
    EXPECT_FALSE(LoadResource(instance, found));
    HGLOBAL loaded = LoadResource(instance, found);
    EXPECT_TRUE(loaded);
    FreeResource(loaded);
    platform::clearFaults();
}

// A string number, the size the caller claims for its buffer, and the text that must arrive.
struct StringCase {
    UINT id;
    int bufferSize;
    const char* text;
};

// Strings are stored in blocks of 16, so 0 to 15 share the first block and 17 lies in the second.
// The size includes the closing zero: 9 leaves "A longer" with its eight characters, 13 leaves the
// twelve of "ScreenSaver.", and 1 leaves an empty string. A missing string gives empty text and a
// count of 0.
const StringCase stringCases[] = {
    {0, 256, "zero"},
    {1, 256, "A longer text to cut"},
    {1, 9, "A longer"},
    {1, 2, "A"},
    {1, 1, ""},
    {5, 256, "caf\xE9 \"quoted\"\n"},
    {17, 256, "block two"},
    {1007, 40, "ScreenSaver.Ossivant"},
    {1007, 13, "ScreenSaver."},
    {2, 256, ""},  // absent within a present block
    {16, 256, ""}, // absent at the start of a present block
    {40, 256, ""}, // in a block that does not exist
    {65535, 256, ""},
};

class Strings : public ::testing::TestWithParam<StringCase> { };

TEST_P(Strings, LoadStringCopiesAtMostTheBufferLessOne)
{
    // Larger than the biggest size in the table, 256, so the byte just past the claimed size can
    // be looked at.
    char buffer[300];
    std::memset(buffer, '#', sizeof buffer);
    int copied = LoadString(fixtureInstance(), GetParam().id, buffer, GetParam().bufferSize);
    EXPECT_STREQ(buffer, GetParam().text);
    EXPECT_EQ(copied, static_cast<int>(std::strlen(GetParam().text)));
    EXPECT_EQ(buffer[GetParam().bufferSize], '#'); // nothing written past the buffer
}

INSTANTIATE_TEST_SUITE_P(Table, Strings, ::testing::ValuesIn(stringCases), [](const auto& info) {
    // The number alone would not do as a name, since string 1 appears with four sizes.
    return "String" + std::to_string(info.param.id) + "_Buffer" + std::to_string(info.param.bufferSize);
});

TEST(Strings, NoBufferOrUnknownInstanceCopiesNothing)
{
    char buffer[4] = "xyz";
    // With size 0 there is no room even for the closing zero, so the buffer must keep "xyz".
    EXPECT_EQ(LoadString(fixtureInstance(), 0, buffer, 0), 0);
    EXPECT_STREQ(buffer, "xyz");
    EXPECT_EQ(LoadString(fixtureInstance(), 0, nullptr, 10), 0);
    // Here there is room, so the failure leaves an empty string and not the old text.
    EXPECT_EQ(LoadString(HINSTANCE(0x7777), 0, buffer, 4), 0);
    EXPECT_STREQ(buffer, "");
}

} // namespace
