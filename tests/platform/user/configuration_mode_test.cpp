// Dialogs on the headless host in configuration mode: the clock in steps of 100 ms, the input
// script counted in steps, a trace line a step with the open windows (a password field by its
// length alone), captures, and the end of the run cancelling the dialogs from the top down.
#include "dialog_fixture.h"

#include "gdi/display.h"
#include "host/headless/headless_backend.h"
#include "host/host.h"
#include "user/message_queue.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace usertest {
namespace {

using platform::host::HeadlessBackend;
using platform::host::HeadlessConfig;

// Runs modal dialogs on a HeadlessBackend fed by a text script, and reads what happened from the
// trace file it leaves behind. Each test calls runDialog, which returns the dialog's result once
// the run is over, and then searches the lines that traceLines gives back, where the line of step
// n has the index n - 1. The folder, the backend pointer and dialogAnswer are state shared between
// the steps of a test, set up afresh before it and cleared after it. The chrome cases put the same
// path in a table: a script, a step to look at, and the texts its line must and must not hold.
class ConfigurationMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder =
            std::filesystem::temp_directory_path() / ("ossivant-steps-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder is emptied first, because process ids come round again and an earlier run may
        // have left files under the same name.
        std::filesystem::remove_all(folder);
        // A parameterised test has a slash in its name, so its folder lies a level deeper and the
        // parents have to be made as well.
        std::filesystem::create_directories(folder);
        platform::clearFaults();
        platform::gdi::initDisplay(640, 480, 24);
        platform::resetWindowing();
        dialogAnswer = nullptr;
        dialogMessages.clear();
    }
    void TearDown() override
    {
        // The handler may hold references to locals of the test body, which are gone by now, so it
        // is dropped before the windows are reset.
        dialogAnswer = nullptr;
        platform::resetWindowing();
        platform::host::setBackend(nullptr);
        std::filesystem::remove_all(folder);
    }

    // Runs the dialog on a headless host of `steps` steps with the script.
    int runDialog(LPCSTR name, std::int64_t steps, const std::string& script, std::vector<std::int64_t> captureAt = {})
    {
        std::istringstream in(script);
        auto parsed = platform::host::parseInputScript(in);
        // A script that does not parse is reported here; the std::get below would then throw, so
        // no dialog runs on half a script.
        EXPECT_TRUE(std::holds_alternative<std::vector<platform::host::ScriptedEvent>>(parsed));
        HeadlessBackend backend(HeadlessConfig{.startMs = 1000,
                                               .ticks = steps,
                                               .input = std::get<std::vector<platform::host::ScriptedEvent>>(parsed),
                                               .captureDir = (folder / "captures").string(),
                                               .captureAt = captureAt,
                                               .traceFile = (folder / "trace.jsonl").string(),
                                               .audio = false,
                                               .steps = true},
                                nullptr);
        EXPECT_TRUE(backend.open());
        // The backend is a local of this call, so the pointer registered here has to be cleared
        // again before the function returns.
        platform::host::setBackend(&backend);
        HINSTANCE instance = platform::registerModule(userFixtureResources(), "DIALOGS");
        int result = DialogBox(instance, name, HWND(), testDialogProcedure);
        platform::user::presentDamage();
        backend.finish(result, 0);
        platform::host::setBackend(nullptr);
        return result;
    }

    // Reads the whole trace, one string a line. A missing file gives an empty list, which the
    // tests catch by asserting the number of lines before they index into it.
    std::vector<std::string> traceLines() const
    {
        std::ifstream in(folder / "trace.jsonl");
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }

    std::filesystem::path folder;
};

TEST_F(ConfigurationMode, TheClockRunsInStepsAndTheLastStepCancelsTheDialog)
{
    int result = runDialog(MAKEINTRESOURCE(101), 4, "");
    EXPECT_EQ(result, IDCANCEL);
    std::vector<std::string> lines = traceLines();
    ASSERT_EQ(lines.size(), 5u) << "four steps and the exit";
    for (int step = 1; step <= 4; ++step) {
        EXPECT_NE(lines[step - 1].find("\"step\": " + std::to_string(step) + ","), std::string::npos);
        // The run starts at 1000 ms and a step takes 100 ms, so step 1 reads 1100 and step 4 reads
        // 1400.
        EXPECT_NE(lines[step - 1].find("\"ms\": " + std::to_string(1000 + 100 * step)), std::string::npos);
        EXPECT_EQ(lines[step - 1].find("\"tick\""), std::string::npos);
    }
    EXPECT_NE(lines[0].find("{\"kind\": \"dialog\", \"template\": \"101\", \"caption\": \"Keys\""), std::string::npos);
    EXPECT_NE(lines[0].find("\"active\": true, \"focus\": 21, \"default\": 1"), std::string::npos);
}

TEST_F(ConfigurationMode, ScriptedInputArrivesAtItsStepAndTheTraceShowsWhatItDid)
{
    // In step 3 the Tab key (9) comes before the click. The focus therefore ends at the control
    // clicked, 24, and not at the one Tab went to.
    runDialog(MAKEINTRESOURCE(101), 4, "2 type Hi there\n3 key 9\n3 click 40 124\n");
    std::vector<std::string> lines = traceLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[0].find("{\"id\": 21, \"class\": \"edit\", \"text\": \"\""), std::string::npos);
    EXPECT_NE(lines[1].find("{\"id\": 21, \"class\": \"edit\", \"text\": \"Hi there\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"focus\": 21"), std::string::npos);
    EXPECT_NE(lines[2].find("\"focus\": 24"), std::string::npos) << "the click checked and focused Red";
    EXPECT_NE(
        lines[2].find("{\"id\": 24, \"class\": \"button\", \"text\": \"&Red\", \"enabled\": true, \"checked\": 1}"),
        std::string::npos);
}

TEST_F(ConfigurationMode, APasswordFieldIsTracedByItsLengthAndWhatIsTypedIsWrittenNowhere)
{
    // The click of step 1 gives the password field the focus, so the seven characters typed in
    // step 2 go into it and the line of step 3 shows a length of 7.
    runDialog(MAKEINTRESOURCE(100), 3, "1 click 300 110\n2 type Zebra42\n", {3});
    std::vector<std::string> lines = traceLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[2].find("{\"id\": 16, \"class\": \"edit\", \"length\": 7, \"enabled\": true}"), std::string::npos)
        << lines[2];
    // Every line is searched, as the text could also slip out in a step other than the one that
    // typed it.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("Zebra"), std::string::npos);
    // The number in the file name is the step, padded to six digits, although the name says tick.
    EXPECT_TRUE(std::filesystem::exists(folder / "captures" / "tick-000003.png"));
}

TEST_F(ConfigurationMode, ClosingCancelsNestedDialogsFromTheTopDown)
{
    std::vector<int> cancelled; // templates, in the order their Cancel came
    dialogAnswer = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (message == WM_COMMAND && wParam == 29) { // Help opens a nested dialog
            // This call returns only when the nested dialog has ended, so the outer dialog is
            // still inside its own WM_COMMAND while both are open.
            DialogBox(HINSTANCE(GetWindowWord(dialog, GWW_HINSTANCE)), MAKEINTRESOURCE(102), dialog,
                      testDialogProcedure);
            return TRUE;
        }
        if (message == WM_COMMAND && wParam == IDCANCEL)
            cancelled.push_back(GetDlgItem(dialog, 29) ? 101 : 102);
        return std::nullopt;
    };
    // 72 is the key H, struck with Alt for the Help button. It comes in step 2 of 3, so both
    // dialogs are open when the steps run out.
    int result = runDialog(MAKEINTRESOURCE(101), 3, "2 syskey 72\n");
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(cancelled, (std::vector<int>{102, 101}));
}

// The system menu and moving a window, as the script and the trace see them, on the dialog of
// every control (its window at 16, 0 to 424, 267; the system-menu box at 20, 4; the caption
// beside it).
struct ChromeCase {
    const char* name;
    std::string script;
    long step;                         // the step whose trace line is looked at, or `ends`
    std::vector<std::string> shown;    // in that line's windows
    std::vector<std::string> notShown; // and not
    // The cases all keep this default: a dialog closed by the user and one closed by the end of
    // the run both give IDCANCEL. The result alone cannot tell the two apart.
    int result = IDCANCEL;
};

// GoogleTest finds this by the type's namespace and prints the case's name in a failure, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const ChromeCase& c, std::ostream* out) { *out << c.name; }

const std::string atRest = "\"rect\": [16,0,424,267]";
// The text stops before the index of the selected item, so that a case can add its own: "0}" for
// Move, "-1}" for nothing selected.
const std::string systemMenu = "{\"kind\": \"menu\", \"system\": true, \"items\": [{\"text\": \"&Move\", \"enabled\": "
                               "true}, {\"text\": \"&Close\\tAlt+F4\", \"enabled\": true}], \"selected\": ";
// Steps count from 1, so 0 is free to mark these cases.
constexpr long ends = 0; // the dialog ends before the last step
// Alt (18) goes down, Space (32) is struck and Alt goes up, all within step 2.
const std::string openBySpace = "2 keydown 18\n2 key 32\n2 keyup 18\n";

// The keys are virtual key codes: 9 Tab, 13 Enter, 27 Esc, 39 Right, 40 Down, 67 C, 77 M. An arrow
// moves the outline by 8 pixels, so two Rights and a Down take the corner from 16, 0 to 32, 8. The
// caption drag from 200, 12 to 230, 32 moves it by 30 and 20 instead, which turns 16, 0, 424, 267
// into 46, 20, 454, 287.
const ChromeCase chromeCases[] = {
    {"alt_space_opens_the_system_menu_at_move", openBySpace, 2, {systemMenu + "0}"}, {}},
    {"a_click_on_the_box_opens_it_with_nothing_selected", "2 click 28 12\n", 2, {systemMenu + "-1}"}, {}},
    {"a_double_click_on_the_box_closes_the_dialog", "2 click 28 12\n2 click 28 12\n", ends, {}, {}},
    {"close_chosen_by_its_mnemonic_cancels", "2 syskey 32\n3 key 67\n", ends, {}, {}},
    {"esc_twice_leaves_the_menu_and_the_keys_work_again",
     "2 syskey 32\n3 key 27\n4 key 27\n5 key 9\n",
     5,
     {"\"focus\": 12"},
     {"\"kind\": \"menu\""}},
    {"move_shows_an_outline_that_the_arrows_move",
     "2 syskey 32\n3 key 77\n4 key 39\n4 key 39\n4 key 40\n",
     4,
     {atRest, "{\"kind\": \"outline\", \"rect\": [32,8,440,275]}"},
     {}},
    {"enter_moves_the_window_to_the_outline",
     "2 syskey 32\n3 key 77\n4 key 39\n4 key 39\n4 key 40\n5 key 13\n",
     5,
     {"\"rect\": [32,8,440,275]"},
     {"outline"}},
    {"esc_leaves_the_window_where_it_was", "2 syskey 32\n3 key 77\n4 key 39\n5 key 27\n", 5, {atRest}, {"outline"}},
    {"a_caption_drag_moves_an_outline_not_the_window",
     "2 move 200 12\n2 down left\n3 move 230 32\n",
     3,
     {atRest, "{\"kind\": \"outline\", \"rect\": [46,20,454,287]}"},
     {}},
    {"the_window_follows_when_the_button_is_let_go",
     "2 move 200 12\n2 down left\n3 move 230 32\n4 up left\n",
     4,
     {"\"rect\": [46,20,454,287]"},
     {"outline"}},
    {"esc_cancels_a_caption_drag",
     "2 move 200 12\n2 down left\n3 move 230 32\n4 key 27\n5 up left\n",
     5,
     {atRest},
     {"outline"}},
};

class Chrome : public ConfigurationMode, public ::testing::WithParamInterface<ChromeCase> { };

TEST_P(Chrome, TheTraceShowsTheMenuAndTheOutline)
{
    const ChromeCase& c = GetParam();
    // Seven steps reach past the last step a case looks at, which is 5, so the end of the run does
    // not disturb the line examined.
    EXPECT_EQ(runDialog(MAKEINTRESOURCE(100), 7, c.script), c.result);
    std::vector<std::string> lines = traceLines();
    if (c.step == ends) {
        // A run to the last step would leave eight lines, seven steps and the exit. Fewer than
        // five show that the script closed the dialog, in step 2 or 3.
        EXPECT_LT(lines.size(), 5u) << "the dialog ended at once";
        return;
    }
    ASSERT_GE(lines.size(), std::size_t(c.step));
    const std::string& line = lines[std::size_t(c.step - 1)];
    for (const std::string& text : c.shown)
        EXPECT_NE(line.find(text), std::string::npos) << text << "\n" << line;
    // A bare word such as "outline" is looked for in the whole line, so an outline at any place
    // counts as a failure.
    for (const std::string& text : c.notShown)
        EXPECT_EQ(line.find(text), std::string::npos) << text << "\n" << line;
}

INSTANTIATE_TEST_SUITE_P(ConfigurationMode, Chrome, ::testing::ValuesIn(chromeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace usertest
