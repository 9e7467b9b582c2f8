// The string table: which show texts exist, the block of each part, the form every reader
// expects (lines, line lengths, capitals, the final line break), and the shell strings.
#include "resource_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace {

// LoadString's return value alone decides how much of the buffer counts. Zero or less gives an
// empty string, which is how the tests recognise an id without text.
std::string loadText(UINT id)
{
    char buffer[256];
    int length = LoadString(restest::programInstance(), id, buffer, sizeof buffer);
    return std::string(buffer, std::max(length, 0));
}

// A line counts once its '\n' is found, and text after the last break is dropped: "A\nB\n" and
// "A\nB\nC" both give A and B. The caller therefore checks the final break separately. Two breaks
// in a row give an empty line.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

enum class Form { Absent, Warning, Description, ComponentData, Information };

// The line limits are inclusive, and maxLength applies to one line without its break.
struct TextForm {
    Form form;
    std::size_t minLines, maxLines, maxLength;
};

// The blocks of part texts, in catalogue order: descriptions, then component data sheets.
struct PartBlock {
    // The first id is followed by two counts, not ids: "uarm" has descriptions 52 and 53 and data
    // sheets 54 and 55, so the next block starts at 56.
    const char* part;
    UINT first, descriptions, components;
};
const PartBlock partBlocks[] = {
    {"skull", 33, 2, 1},   {"chip", 36, 15, 1},  {"uarm", 52, 2, 2},  {"hand", 56, 2, 3},
    {"armflx", 61, 8, 8},  {"thigh", 77, 2, 6},  {"calf", 85, 2, 2},  {"foot", 89, 2, 1},
    {"legflx", 92, 6, 11}, {"torso", 109, 3, 9}, {"larm", 121, 2, 2}, {"pelvs", 125, 2, 3},
};

// The tests run in order of id, and the absent ids must go first because seven of them lie among
// the warnings. The eighth, 32, sits between the warnings and the first block at 33.
TextForm formOf(UINT id)
{
    static const std::set<UINT> absent = {2, 11, 14, 17, 20, 23, 29, 32};
    // Indexed by id - 130, so the six entries serve ids 130 to 135; a further information text
    // needs an entry here.
    static const std::size_t infoLines[] = {2, 1, 6, 4, 5, 7};
    if (absent.count(id))
        return {Form::Absent, 0, 0, 0};
    if (id < 32)
        return id == 7 ? TextForm{Form::Warning, 3, 3, 60} : TextForm{Form::Warning, 1, 1, 60};
    if (id >= 130)
        return {Form::Information, infoLines[id - 130], infoLines[id - 130], 41};
    for (const PartBlock& b : partBlocks)
        if (id >= b.first && id < b.first + b.descriptions + b.components)
            return id < b.first + b.descriptions ? TextForm{Form::Description, 3, 5, 46}
                                                 : TextForm{Form::ComponentData, 3, 4, 48};
    // Reached when the blocks leave a hole. The failure is not fatal, so a form still has to be
    // returned.
    ADD_FAILURE() << "id " << id << " lies in no block";
    return {Form::Absent, 0, 0, 0};
}

// Adds up the block sizes and expects the next block at the sum: 33 + 3 is 36 for "chip", and 36 +
// 16 is 52 for "uarm".
TEST(PartBlocks, LieBackToBackFrom33To129)
{
    UINT next = 33;
    for (const PartBlock& b : partBlocks) {
        EXPECT_EQ(b.first, next) << b.part;
        next += b.descriptions + b.components;
    }
    EXPECT_EQ(next, 130u);
}

class ShowText : public ::testing::TestWithParam<UINT> { };

TEST_P(ShowText, HasTheFormItsReaderExpects)
{
    UINT id = GetParam();
    TextForm form = formOf(id);
    std::string text = loadText(id);
    if (form.form == Form::Absent) {
        EXPECT_TRUE(text.empty());
        return;
    }
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // The limit counts the line breaks too. It lies below the 255 characters loadText can hold, so
    // a text cut short by the buffer still fails.
    EXPECT_LE(text.size(), 210u);
    std::vector<std::string> lines = linesOf(text);
    EXPECT_GE(lines.size(), form.minLines);
    EXPECT_LE(lines.size(), form.maxLines);
    for (const std::string& line : lines) {
        EXPECT_FALSE(line.empty()) << "empty line";
        EXPECT_LE(line.size(), form.maxLength) << line;
        EXPECT_EQ(line.find('\r'), std::string::npos);
        if (form.form == Form::Warning) {
            EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](unsigned char c) { return std::islower(c); }))
                << line;
        }
    }
}

// The end of the range is exclusive, so 135 is the last id tested.
INSTANTIATE_TEST_SUITE_P(Ids0To135, ShowText, ::testing::Range(UINT(0), UINT(136)),
                         [](const auto& info) { return "Text" + std::to_string(info.param); });

TEST(ShowTexts, AreAllDifferentAndNothingFollowsThem)
{
    std::set<std::string> seen;
    int present = 0;
    for (UINT id = 0; id < 136; ++id) {
        std::string text = loadText(id);
        if (text.empty())
            continue;
        ++present;
        // The insertion reports false when the same text came under a lower id.
        EXPECT_TRUE(seen.insert(text).second) << "id " << id << " repeats an earlier text";
    }
    // 136 ids less the eight absent ones.
    EXPECT_EQ(present, 128);
    // The gap ends at 999 because the shell strings begin at 1000.
    for (UINT id = 136; id < 1000; ++id)
        EXPECT_TRUE(loadText(id).empty()) << id;
}

// The first line of texts 130 and 133 must hold no lower-case letter. A text without a line break
// makes at(0) throw, which fails the test.
TEST(ShowTexts, InformationSetsOpenWithAHeading)
{
    for (UINT first : {UINT(130), UINT(133)}) {
        std::string heading = linesOf(loadText(first)).at(0);
        EXPECT_TRUE(std::none_of(heading.begin(), heading.end(), [](unsigned char c) { return std::islower(c); }))
            << heading;
    }
}

TEST(ShellStrings, AreExactly)
{
    const std::pair<UINT, const char*> expected[] = {
        {1000, "PWProtected"},
        {1001, "control.ini"},
        {1002, "ScreenSaver"},
        {1003, "Password"},
        {1004, "The values for New Password and Retype New Password do not match\n"},
        {1005, "Change Password"},
        {1006, "The value for Old Password is not correct.\n"},
        {1007, "ScreenSaver.Ossivant"},
        {1008, "Not enough memory to start help.\n"},
        {1009, "control.hlp"},
    };
    // The comparison is exact, so the line breaks that end three of the messages count as well.
    for (auto [id, text] : expected)
        EXPECT_EQ(loadText(id), text) << id;
    EXPECT_TRUE(loadText(1010).empty());
}

} // namespace
