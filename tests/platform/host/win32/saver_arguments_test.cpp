// The screen-saver command line as Windows and its settings dialog pass it, and what is refused.
#include "host/win32/saver_arguments.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::host::win32;

// Feeds argument lists to the screen-saver command line parser, which returns a variant holding
// either a command or an error. One table lists accepted lines with the mode and window number
// expected, the other lists lines that must be refused. Each table drives its own parameterized
// test, and its name column becomes the test's name.
struct Accepted {
    const char* name;
    std::vector<std::string> arguments;
    SaverCommand command;
};

// Has to stay in the same namespace as the struct, or GoogleTest's lookup does not find it.
void PrintTo(const Accepted& c, std::ostream* out) { *out << c.name; }

// The window may follow a blank or a colon, and 66406 is above 65535, so a value cut to 16 bits
// would fail. Where no window is given, 0 is expected.
const Accepted acceptedCases[] = {
    {"nothing_configures", {}, {SaverMode::Configure, 0}},
    {"slash_s_runs", {"/s"}, {SaverMode::Run, 0}},
    {"dash_s_runs", {"-s"}, {SaverMode::Run, 0}},
    {"upper_case_s_runs", {"/S"}, {SaverMode::Run, 0}},
    {"preview_window_after_a_blank", {"/p", "66406"}, {SaverMode::Preview, 66406}},
    {"preview_window_after_a_colon", {"/p:66406"}, {SaverMode::Preview, 66406}},
    {"upper_case_preview", {"-P", "12"}, {SaverMode::Preview, 12}},
    {"configure_alone", {"/c"}, {SaverMode::Configure, 0}},
    {"configure_owned_by_a_window", {"/c:3016"}, {SaverMode::Configure, 3016}},
    {"configure_owner_after_a_blank", {"/C", "3016"}, {SaverMode::Configure, 3016}},
    {"change_password", {"/a", "918"}, {SaverMode::ChangePassword, 918}},
    {"change_password_after_a_colon", {"/A:918"}, {SaverMode::ChangePassword, 918}},
};

class AcceptedLines : public testing::TestWithParam<Accepted> { };

TEST_P(AcceptedLines, GiveTheModeAndWindow)
{
    auto parsed = parseSaverArguments(GetParam().arguments);
    // The error message is read only when the assertion fails; std::get would throw on a variant
    // that holds a command.
    ASSERT_TRUE(std::holds_alternative<SaverCommand>(parsed)) << std::get<ArgumentError>(parsed).message;
    EXPECT_EQ(std::get<SaverCommand>(parsed), GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(Table, AcceptedLines, testing::ValuesIn(acceptedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct Refused {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const Refused& c, std::ostream* out) { *out << c.name; }

// Preview and password change need a window that is not zero, while the run mode must not have
// one. The long number exceeds what 64 bits hold, so the conversion has to notice overflow instead
// of wrapping to some other window.
const Refused refusedCases[] = {
    {"unknown_switch", {"/x"}},
    {"no_switch_character", {"s"}},
    {"bare_slash", {"/"}},
    {"longer_word", {"/save"}},
    {"preview_without_a_window", {"/p"}},
    {"preview_with_an_empty_window", {"/p:"}},
    {"preview_window_zero", {"/p", "0"}},
    {"preview_window_not_a_number", {"/p", "12ab"}},
    {"preview_window_negative", {"/p", "-5"}},
    {"preview_window_too_large", {"/p", "99999999999999999999999"}},
    {"change_password_without_a_window", {"/a"}},
    {"run_with_a_window", {"/s", "12"}},
    {"run_with_a_colon", {"/s:12"}},
    {"words_after_the_window", {"/p", "12", "more"}},
    {"two_switches", {"/s", "/c"}},
};

class RefusedLines : public testing::TestWithParam<Refused> { };

TEST_P(RefusedLines, SayWhatIsWrong)
{
    auto parsed = parseSaverArguments(GetParam().arguments);
    ASSERT_TRUE(std::holds_alternative<ArgumentError>(parsed));
    // Only the presence of a message is checked, so its wording can change freely.
    EXPECT_FALSE(std::get<ArgumentError>(parsed).message.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedLines, testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
