// Without a display the saver does not run unseen: SDL may use a real display's video driver
// only, so no display, or a display that is not there, ends every mode with one line and exit 3.
#include "platform/support/run_support.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace hosttest;

namespace {

struct NoDisplayCase {
    const char* name;
    const char* display; // nullptr: DISPLAY unset
    const char* arguments;
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

const NoDisplayCase noDisplayCases[] = {
    {"full_screen_without_display", nullptr, "/s"},
    {"full_screen_on_a_display_that_is_not_there", ":4093", "/s"},
    {"configuration_without_display", nullptr, "/c"},
    {"window_without_display", nullptr, "--window"},
    {"window_on_a_display_that_is_not_there", ":4093", "--window"},
};

class NoDisplay : public testing::TestWithParam<NoDisplayCase> { };

} // namespace

TEST_P(NoDisplay, EndsWithOneLineAndCode3)
{
    const NoDisplayCase& c = GetParam();
    auto binary = ossivantBinary();
    if (!binary)
        GTEST_SKIP() << "the ossivant binary is not built yet";
    ScratchFolder scratch(std::string("no_display_") + c.name);
    // A saver that runs on unseen is ended by timeout (124).
    std::string environment = std::string("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u DISPLAY ") +
                              (c.display ? std::string("DISPLAY=") + c.display + " " : std::string()) +
                              "XDG_RUNTIME_DIR=" + scratch.path().string();
    int code = run("timeout 30 " + environment + " " + binary->string() + " --profile-dir " +
                   (scratch / "profile").string() + " " + c.arguments + " 2>" + (scratch / "err").string());
    std::string errors = readText(scratch / "err");
    EXPECT_EQ(code, 3) << errors;
    EXPECT_TRUE(errors.starts_with("ossivant: ")) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

INSTANTIATE_TEST_SUITE_P(Table, NoDisplay, testing::ValuesIn(noDisplayCases),
                         [](const auto& info) { return std::string(info.param.name); });
