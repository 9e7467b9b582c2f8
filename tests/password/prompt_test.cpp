// The password prompt end to end: the saver runs on the headless host, a key opens the prompt
// over the show, and whether the run ends before its last tick says whether the saver closed.
#include "platform/user.h"
#include "program/resource_ids.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

namespace {

using dialogtest::ProgramRun;

constexpr int lastTick = 120;

std::string profile(int protection, const char* stored)
{
    std::string text = "[ScreenSaver.Ossivant]\nPWProtected=" + std::to_string(protection) + "\n";
    if (stored) {
        std::string scrambled = stored;
        scramblePassword(scrambled.data());
        text += "[ScreenSaver]\nPassword=" + scrambled + "\n";
    }
    return text;
}

struct PromptCase {
    const char* name;
    int protection;
    const char* stored;
    std::vector<std::string> input;
    int endsAt; // the tick of the input that closes the saver; 0: it keeps running
    const char* options = "";
    bool oversized = false; // a Password value that takes the file past what the layer reads
};

void PrintTo(const PromptCase& c, std::ostream* out) { *out << c.name; }

const PromptCase promptCases[] = {
    {"off_a_key_ends_it_even_with_a_password_stored", 0, "one", {"60 key 65"}, 60},
    {"on_with_none_stored_an_empty_entry_ends_it", 1, nullptr, {"60 key 65", "62 key 13"}, 62},
    {"on_with_none_stored_any_other_entry_is_wrong",
     1,
     nullptr,
     {"60 key 65", "62 type zq9x", "63 key 13", "65 key 13"},
     0},
    {"the_right_password_in_other_letter_case_ends_it", 1, "Secret", {"60 key 65", "62 type sECRET", "63 key 13"}, 63},
    {"a_mouse_button_opens_the_prompt_too", 1, "Secret", {"60 button left", "62 type secret", "63 key 13"}, 63},
    {"a_wrong_password_is_reported_and_the_saver_runs_on",
     1,
     "Secret",
     {"60 key 65", "62 type secrets", "63 key 13", "66 key 13", "70 key 66"},
     0},
    {"after_a_wrong_password_the_next_key_opens_a_fresh_prompt",
     1,
     "Secret",
     {"60 key 65", "62 type wrong", "63 key 13", "66 key 13", "70 key 66", "72 type secret", "73 key 13"},
     73},
    {"escape_cancels_the_prompt", 1, "Secret", {"60 key 65", "62 key 27", "64 type secret", "65 key 13"}, 0},
    {"alt_f4_and_alt_escape_are_refused_at_the_prompt",
     1,
     "Secret",
     {"60 key 65", "61 syskey 115", "62 syskey 27", "63 type secret", "64 key 13"},
     64},
    {"a_prompt_that_cannot_be_made_keeps_the_saver_running",
     1,
     nullptr,
     {"60 key 65", "62 key 13"},
     0,
     "--hide-resource '#2001'"},
    // Protection may be on in a file that cannot be read, and no password can be checked.
    {"a_profile_too_large_to_read_keeps_the_saver_running",
     1,
     nullptr,
     {"60 key 65", "62 key 13", "64 key 13", "66 type secret", "67 key 13", "70 button left", "72 key 13"},
     0,
     "",
     true},
};

class Prompt : public ::testing::TestWithParam<PromptCase> { };

TEST_P(Prompt, EndsTheSaverOnlyOnTheRightPassword)
{
    const PromptCase& c = GetParam();
    ProgramRun program(std::string("prompt-") + c.name);
    std::string text = profile(c.protection, c.stored);
    if (c.oversized)
        text += "[ScreenSaver]\nPassword=" + std::string(std::size_t(1) << 20, 'x') + "\n";
    program.writeProfile(text);
    EXPECT_EQ(program.run("/s", c.input, lastTick, c.options), 0);
    const std::size_t ticks = program.trace.empty() ? 0 : program.trace.size() - 1; // the last line is the exit's
    if (c.endsAt) { // a tick's input comes before its timer message, so that tick never runs
        EXPECT_EQ(ticks, std::size_t(c.endsAt - 1)) << "the saver closes on the input that ends it";
    } else {
        EXPECT_EQ(ticks, std::size_t(lastTick)) << "the saver runs to the end";
    }
    for (const std::string& line : c.input)
        if (auto typed = line.find(" type "); typed != std::string::npos) {
            EXPECT_TRUE(program.neverShows(line.substr(typed + 6))) << "a typed password reached the trace";
        }
}

INSTANTIATE_TEST_SUITE_P(Password, Prompt, ::testing::ValuesIn(promptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PromptWindows, TheBoxOfAWrongPasswordOpensOverThePromptAndBothClose)
{
    ProgramRun program("prompt-windows");
    program.writeProfile(profile(1, "Secret"));
    program.run("/s", {"60 key 65", "62 type wrong1", "63 key 13", "66 key 13"}, 70);
    const std::string prompt = program.windowsAt(62);
    EXPECT_EQ(dialogtest::dialogsIn(program.windowsAt(61)), std::vector<std::string>{"2001*"});
    EXPECT_EQ(dialogtest::dialogField(prompt, "2001", "caption"), "\"Ossivant\"");
    EXPECT_EQ(dialogtest::dialogField(prompt, "2001", "focus"), "107");
    EXPECT_EQ(dialogtest::controlField(prompt, "2001", IDC_PASSWORD, "length"), "6");
    EXPECT_EQ(dialogtest::dialogsIn(program.windowsAt(64)), (std::vector<std::string>{"2001", "2002*"}));
    EXPECT_EQ(dialogtest::dialogField(program.windowsAt(64), "2002", "caption"), "\"Ossivant\"");
    EXPECT_TRUE(dialogtest::dialogsIn(program.windowsAt(67)).empty());
    EXPECT_EQ(program.trace.size(), 71u) << "the saver runs on";
    int presenting = 0; // ticks that presented show pictures while the prompt was open
    for (const std::string& line : program.trace)
        if (auto tick = hosttest::field(line, "tick"); tick && std::stoi(*tick) >= 61 && std::stoi(*tick) <= 66)
            presenting += hosttest::field(line, "presented").value_or("null") != "null";
    EXPECT_GT(presenting, 2) << "the show goes on beneath the prompt";
    EXPECT_TRUE(program.neverShows("wrong1") && program.neverShows("WRONG1"));
}

} // namespace
