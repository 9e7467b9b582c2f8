// The change-password dialog end to end, opened from the configuration dialog: what each way
// out of it leaves stored, compared as stored forms and never shown.
#include "settings/program_run.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using dialogtest::at;
using dialogtest::ProgramRun;

constexpr POINT configuration = {14, 32};
const std::string setPassword = at(configuration, 116, 16, 66, 16);
constexpr POINT change = {30, 64};
const std::string newField = at(change, 84, 21, 80, 14);
const std::string cancelButton = at(change, 124, 59, 40, 14);

std::string scrambled(std::string text)
{
    scramblePassword(text.data());
    return text;
}

std::string protectedProfile(const char* stored)
{
    std::string profile = "[ScreenSaver.Ossivant]\nPWProtected=1\n";
    if (stored)
        profile += "[ScreenSaver]\nPassword=" + scrambled(stored) + "\n";
    return profile;
}

struct ChangeCase {
    const char* name;
    const char* stored; // none when no password is stored
    std::vector<std::string> typed;
    std::optional<std::string> storedAfter; // none: the key stays as it was
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

const ChangeCase changeCases[] = {
    {"none_stored_new_twice_in_other_case", nullptr, {"type Kardax7", "key 9", "type kARDAX7", "key 13"}, "KARDAX7"},
    {"none_stored_enter_on_an_empty_new_is_cancel", nullptr, {"key 13"}, std::nullopt},
    {"none_stored_new_and_retype_differ",
     nullptr,
     {"type a", "key 9", "type b", "key 13", "key 13", "key 27"},
     std::nullopt},
    {"stored_right_old_then_new_twice", "one", {"type ONE", "key 9", "type two", "key 9", "type two", "key 13"}, "two"},
    {"stored_right_old_and_empty_new_stores_empty", "one", {"type one", "key 13"}, ""},
    {"stored_escape_keeps_it", "one", {"type one", "key 9", "type two", "key 27"}, std::nullopt},
    {"stored_cancel_button_keeps_it", "one", {"type one", "click " + cancelButton}, std::nullopt},
    {"stored_new_field_takes_nothing_until_old_has_text",
     "one",
     {"click " + newField, "type two", "key 9", "type two", "key 9", "type two", "key 13", "key 13", "key 27"},
     std::nullopt},
    {"twenty_characters_at_most",
     nullptr,
     {"type abcdefghijklmnopqrstuvwxyz", "key 9", "type abcdefghijklmnopqrst", "key 13"},
     "abcdefghijklmnopqrst"},
};

class Change : public ::testing::TestWithParam<ChangeCase> { };

// Each case ends the configuration dialog with Esc: the password is written by the change
// dialog alone, whatever the configuration's outcome.
TEST_P(Change, StoresThePasswordTheMomentOkSucceeds)
{
    const ChangeCase& c = GetParam();
    ProgramRun program(std::string("change-") + c.name);
    program.writeProfile(protectedProfile(c.stored));
    std::vector<std::string> input = {"2 click " + setPassword};
    int step = 3;
    for (const std::string& line : c.typed)
        input.push_back(std::to_string(step++) + " " + line);
    input.push_back(std::to_string(step + 1) + " key 27");
    EXPECT_EQ(program.run("/c", input, step + 10), 1);
    EXPECT_LT(program.trace.size(), std::size_t(step + 10)) << "the configuration dialog ended by Esc";
    if (c.storedAfter)
        EXPECT_TRUE(program.storedPasswordIs(*c.storedAfter));
    else if (c.stored)
        EXPECT_TRUE(program.storedPasswordIs(c.stored));
    else
        EXPECT_EQ(program.value("ScreenSaver", "Password"), "<absent>");
    EXPECT_EQ(program.option("PWProtected"), "1") << "Esc in the configuration wrote nothing";
}

INSTANTIATE_TEST_SUITE_P(ChangePassword, Change, ::testing::ValuesIn(changeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
