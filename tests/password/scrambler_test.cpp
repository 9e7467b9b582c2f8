// The password scramble: worked cases, every step exhaustively, and properties over many random
// texts of every byte value, the profile round trip included. Failures name a case or an index,
// never the text: a scrambled password is as secret as the password.
#include "host/host.h"
#include "kernel/profile_document.h"
#include "password/scrambler.h"
#include "platform/kernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// What no step may produce whatever the refused set is: control codes, the blank, DEL, and the
// quote marks that the profile strips from around a value.
bool mustNeverBeProduced(BYTE value) { return value <= 0x20 || value == 0x7F || value == '"' || value == '\''; }

struct WorkedCase {
    const char* name;
    // The password as typed, in any letter case, of at most 20 characters so that it fits the
    // test's buffer with its zero.
    std::string text;
    // The exact bytes expected. A hex escape runs on through every hex digit after it, so a byte
    // followed by a character such as 9 has to be split into two adjacent literals.
    std::string scrambled;
};

// Worked by hand through the two passes.
const WorkedCase workedCases[] = {
    {"empty", "", ""},
    {"one_character_takes_the_length_then_the_edge_value", "1", "\xF4"},
    {"two_characters_each_pass_takes_the_new_neighbour", "ab", "A\xC4"},
    {"a_byte_whose_every_step_is_refused_is_kept", "!99",
     "\xDF"
     "9\xE4"},
    {"a_typed_quote_in_the_middle_stays", "|;\"yd", "\xB8\xA4\"\x82\xF9"},
};

// A failing case shows its name only.
void PrintTo(const WorkedCase& c, std::ostream* out) { *out << c.name; }

class Worked : public ::testing::TestWithParam<WorkedCase> { };

TEST_P(Worked, ScramblesAsWorkedByHand)
{
    char buffer[21] = {};
    std::strcpy(buffer, GetParam().text.c_str());
    scramblePassword(buffer);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts on a failure.
    EXPECT_TRUE(buffer == GetParam().scrambled);
}

INSTANTIATE_TEST_SUITE_P(Scrambler, Worked, ::testing::ValuesIn(workedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MixStep, TakesTheResultUnlessItIsRefusedAndNeverProducesWhatMustNotBe)
{
    for (int c = 0; c < 256; ++c)
        for (int v = 0; v < 256; ++v) {
            // mixStep changes its first argument in place and returns nonzero when it took the
            // result, so each pair starts from a fresh copy.
            BYTE working = static_cast<BYTE>(c);
            BYTE probe = 0;
            const BYTE result = static_cast<BYTE>(c ^ v);
            const std::int16_t taken = mixStep(working, static_cast<WORD>(v | 0x1200)); // only the low 8 bits count
            // For c = 0x41 and v = 0x01 the result is 0x40: the working byte must become 0x40 if
            // the step was taken and stay 0x41 if it was refused.
            ASSERT_EQ(working, taken ? result : c) << c << " ^ " << v;
            // The probe starts at zero, and 0 ^ result is the result itself, so the same value is
            // reached from another starting byte and must meet the same answer.
            ASSERT_EQ(taken, mixStep(probe, result)) << "refusal depends on the result alone: " << c << " ^ " << v;
            // Checked in one direction only: mixStep may refuse more values than this list holds.
            if (mustNeverBeProduced(result)) {
                ASSERT_EQ(taken, 0) << c << " ^ " << v;
            }
        }
}

TEST(MixStep, RefusesThreeRangesAndThreeCharactersOfTheProfile)
{
    std::vector<std::pair<int, int>> runs;
    for (int value = 0; value < 256; ++value) {
        // With a working byte of zero the step's result is the value itself, so the loop asks
        // about each of the 256 values once.
        BYTE probe = 0;
        if (mixStep(probe, static_cast<WORD>(value)))
            continue;
        // A refused value next to the last one lengthens that run, and any other starts a new one,
        // so 0 to 0x20 ends as the single pair (0, 32).
        if (!runs.empty() && runs.back().second == value - 1)
            runs.back().second = value;
        else
            runs.emplace_back(value, value);
    }
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front(), std::make_pair(0, 0x20)) << "the low range: every control code and the blank";
    int characters = 0;
    // Counts the runs of one value that are characters with a meaning in a profile. strchr would
    // also find the terminating zero for value 0, but that value belongs to the long low run and
    // is not tested here.
    for (const auto& run : runs)
        if (run.first == run.second && std::strchr("[]=;\"'", run.first))
            ++characters;
    EXPECT_EQ(characters, 3);
    EXPECT_EQ(runs.size(), 6u) << "three ranges and three characters";
}

// Random texts of 0 to 20 characters over every byte value but the terminating zero.
std::vector<std::string> randomTexts(unsigned seed, int count)
{
    // The seed is fixed, so the index in a failure message is enough to find the text again
    // without printing it.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> length(0, 20), byte(1, 255);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        std::string text(static_cast<std::size_t>(length(random)), ' ');
        for (char& c : text)
            c = static_cast<char>(byte(random));
        texts.push_back(text);
    }
    return texts;
}

std::string scrambled(std::string text)
{
    // Room for 20 characters and the zero, with four more bytes to catch a write past the end.
    char buffer[21 + 4];
    std::memset(buffer, 0x5A, sizeof buffer);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    scramblePassword(buffer);
    std::string result(buffer);
    // For a text of 3 characters, bytes 0 to 3 hold it and its zero, and bytes 4 to 24 must still
    // be 0x5A.
    EXPECT_TRUE(std::all_of(buffer + text.size() + 1, buffer + sizeof buffer, [](char c) { return c == 0x5A; }))
        << "nothing written past the terminating zero";
    return result;
}

std::string upperCased(std::string text)
{
    AnsiUpper(text.data());
    return text;
}

bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

TEST(ScramblePassword, KeepsTheLengthAndChangesNoByteIntoARefusedOne)
{
    const auto texts = randomTexts(20261220, 100000);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The scramble ignores letter case, so a byte left alone comes out as its capital, and
        // that is what the output is compared with.
        const std::string upper = upperCased(texts[i]);
        const std::string out = scrambled(texts[i]);
        ASSERT_EQ(out.size(), texts[i].size()) << "text " << i;
        for (std::size_t at = 0; at < out.size(); ++at) {
            const BYTE byte = static_cast<BYTE>(out[at]);
            // A byte that was kept may be one of the refused values, as the quote in the middle of
            // a worked case is; only a changed byte is held to the rule.
            if (byte != static_cast<BYTE>(upper[at])) {
                ASSERT_FALSE(mustNeverBeProduced(byte)) << "text " << i << " position " << at;
            }
        }
        if (!out.empty()) {
            // The two ends are held to more than the middle: even a typed blank or quote must not
            // remain there, since reading the profile would strip it from the value.
            ASSERT_FALSE(mustNeverBeProduced(static_cast<BYTE>(out.front()))) << "first byte of text " << i;
            ASSERT_FALSE(mustNeverBeProduced(static_cast<BYTE>(out.back()))) << "last byte of text " << i;
        }
        // A typed line break may be kept, so only texts without one are required to come out
        // without one.
        if (!hasLineBreak(texts[i])) {
            ASSERT_FALSE(hasLineBreak(out)) << "text " << i;
        }
    }
}

TEST(ScramblePassword, LetterCaseDoesNotMatter)
{
    const auto texts = randomTexts(7, 50000);
    std::mt19937 random(8);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string lower = texts[i], upper = upperCased(texts[i]), mixed = texts[i];
        AnsiLower(lower.data());
        // Each position takes the small or the capital form at random; both strings have the same
        // length, so one index serves them all.
        for (std::size_t at = 0; at < mixed.size(); ++at)
            mixed[at] = random() & 1 ? lower[at] : upper[at];
        const std::string expected = scrambled(upper);
        ASSERT_TRUE(scrambled(texts[i]) == expected) << "text " << i;
        ASSERT_TRUE(scrambled(lower) == expected) << "text " << i << " in small letters";
        ASSERT_TRUE(scrambled(mixed) == expected) << "text " << i << " in mixed case";
    }
}

TEST(ScramblePassword, APasswordOfLettersAndDigitsDoesNotStayAsTyped)
{
    std::mt19937 random(3);
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // 0 to 35 covers the 26 letters and 10 digits and leaves out the array's terminating zero. The
    // alphabet is in capitals already, so the output can be compared with the text directly.
    std::uniform_int_distribution<int> length(4, 20), pick(0, 35);
    std::size_t kept = 0, total = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text(static_cast<std::size_t>(length(random)), ' ');
        for (char& c : text)
            c = alphabet[pick(random)];
        const std::string out = scrambled(text);
        ASSERT_FALSE(out == text) << "text " << i;
        for (std::size_t at = 0; at < text.size(); ++at)
            kept += out[at] == text[at];
        total += text.size();
    }
    // Multiplying keeps the test in whole numbers. Lengths average 12, so total is near 240000 and
    // kept has to stay below about 4800.
    EXPECT_LT(kept * 50, total) << "fewer than one byte in fifty stays as typed";
}

class ProfileRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ =
            std::filesystem::temp_directory_path() / ("ossivant-scrambler-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        platform::setProfileDirectory(folder_.string());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

// The stored form goes between two other entries and two other sections, as in a shared
// control.ini, and must come back unchanged without disturbing any of them. Every write is
// synced to disk, so the files see a few hundred texts; the reader and editor behind them
// see many more in memory below.
TEST_F(ProfileRoundTrip, EveryScrambledTextWithoutALineBreakComesBackUnchanged)
{
    // The order of these writes sets the order of sections and keys that the checks in the loop
    // expect.
    ASSERT_TRUE(WritePrivateProfileString("Before", "Key", "1", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver", "Password", "x", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver", "After", "2", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Later", "Key", "3", "control.ini"));
    const auto texts = randomTexts(11, 500);
    int checked = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (hasLineBreak(texts[i]))
            continue;
        const std::string stored = scrambled(texts[i]);
        ASSERT_TRUE(WritePrivateProfileString("ScreenSaver", "Password", stored.c_str(), "control.ini")) << i;
        char back[21];
        // The default is one character long, so a lost key cannot pass for a stored empty
        // password, whose length is 0.
        ASSERT_EQ(GetPrivateProfileString("ScreenSaver", "Password", "-", back, sizeof back, "control.ini"),
                  static_cast<int>(stored.size()))
            << "text " << i;
        ASSERT_TRUE(stored == back) << "text " << i;
        char names[64];
        // Without a section name the call lists all sections, each ended by a zero. The expected
        // length is 7 + 12 + 6 = 25, and it has to be given because the literal's first inner zero
        // would otherwise end the string.
        int size = GetPrivateProfileString(nullptr, nullptr, "", names, sizeof names, "control.ini");
        ASSERT_TRUE(std::string(names, static_cast<std::size_t>(size)) ==
                    std::string("Before\0ScreenSaver\0Later\0", 25))
            << "sections after text " << i;
        // Without a key name the call lists the section's keys in the same form: 9 + 6 = 15 bytes.
        size = GetPrivateProfileString("ScreenSaver", nullptr, "", names, sizeof names, "control.ini");
        ASSERT_TRUE(std::string(names, static_cast<std::size_t>(size)) == std::string("Password\0After\0", 15))
            << "keys after text " << i;
        ++checked;
    }
    // About one text in thirteen holds a line break and is skipped, which leaves some 460 of the
    // 500; the bound shows that the loop did not pass by skipping nearly everything.
    EXPECT_GT(checked, 420);
}

TEST(ProfileDocumentRoundTrip, EveryScrambledTextWithoutALineBreakComesBackUnchanged)
{
    const auto texts = randomTexts(12, 50000);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (hasLineBreak(texts[i]))
            continue;
        const std::string stored = scrambled(texts[i]);
        platform::ProfileDocument document("[Before]\nKey=1\n[ScreenSaver]\nPassword=x\nAfter=2\n[Later]\nKey=3\n");
        document.setValue("ScreenSaver", "Password", stored);
        // A second document is parsed from the written text, so the value has gone through both
        // the editor and the reader and not merely stayed in memory.
        const platform::ProfileDocument reread(document.text());
        ASSERT_TRUE(reread.value("ScreenSaver", "Password") == stored) << "text " << i;
        ASSERT_TRUE(reread.value("ScreenSaver", "After") == "2") << "text " << i;
        // A value that broke out of its line could add a section or swallow the one after it, and
        // either would change this count.
        ASSERT_EQ(reread.sections().size(), 3u) << "text " << i;
    }
}

} // namespace
