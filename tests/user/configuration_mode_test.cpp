// Dialogs on the headless host in configuration mode: the clock in steps of 100 ms, the input
// script counted in steps, a trace line a step with the open windows (a password field by its
// length alone), captures, and the end of the run cancelling the dialogs from the top down.
#include "dialog_fixture.h"

#include "gdi/display.h"
#include "host/headless/headless_backend.h"
#include "platform/faults.h"
#include "user/message_queue.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace usertest {
namespace {

using platform::host::HeadlessBackend;
using platform::host::HeadlessConfig;

// Holds the scratch folder for the trace and the captures. A test may set dialogAnswer first, then
// calls runDialog, which returns when the dialog has ended, and then reads traceLines.
class ConfigurationMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder =
            std::filesystem::temp_directory_path() / ("ossivant-steps-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Faults, display, windows and the dialog hooks are shared by the whole process, so each
        // test puts them back to a known state before it begins.
        platform::clearFaults();
        platform::gdi::initDisplay(640, 480, 24);
        platform::resetWindowing();
        dialogAnswer = nullptr;
        dialogMessages.clear();
    }
    void TearDown() override
    {
        // The hook may hold references to locals of the test body, which are gone by now, so it is
        // dropped before the windows are reset.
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
        // An ASSERT cannot be used in a function that returns a value. If the script does not
        // parse, the std::get below throws, so no dialog runs on a bad script.
        EXPECT_TRUE(std::holds_alternative<std::vector<platform::host::ScriptedEvent>>(parsed));
        // The clock starts at 1000 ms, and the steps flag makes the tick count and the script's
        // times count steps.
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
        // The backend is a local that the host reaches through a pointer, so the pointer has to be
        // cleared again before this function returns.
        platform::host::setBackend(&backend);
        HINSTANCE instance = platform::registerModule(userFixtureResources(), "DIALOGS");
        // DialogBox is modal and comes back when the dialog has ended, so the whole script plays
        // inside this call.
        int result = DialogBox(instance, name, HWND(), testDialogProcedure);
        platform::user::presentDamage();
        backend.finish(result, 0);
        platform::host::setBackend(nullptr);
        return result;
    }

    std::vector<std::string> traceLines() const
    {
        // A file that is missing gives an empty list, so tests check the number of lines before
        // they index them.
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
    // Steps count from 1 and lines from 0. Step 1 must read 1100 ms and step 4 must read 1400. The
    // comma after the number keeps step 1 from matching 10 or more.
    for (int step = 1; step <= 4; ++step) {
        EXPECT_NE(lines[step - 1].find("\"step\": " + std::to_string(step) + ","), std::string::npos);
        EXPECT_NE(lines[step - 1].find("\"ms\": " + std::to_string(1000 + 100 * step)), std::string::npos);
        EXPECT_EQ(lines[step - 1].find("\"tick\""), std::string::npos);
    }
    EXPECT_NE(lines[0].find("{\"kind\": \"dialog\", \"template\": \"101\", \"caption\": \"Keys\""), std::string::npos);
    EXPECT_NE(lines[0].find("\"active\": true, \"focus\": 21, \"default\": 1"), std::string::npos);
}

TEST_F(ConfigurationMode, ScriptedInputArrivesAtItsStepAndTheTraceShowsWhatItDid)
{
    // A script line is a step, a command and its arguments. Key 9 is Tab. It and the click share
    // step 3, so that step's line shows the result of both.
    runDialog(MAKEINTRESOURCE(101), 4, "2 type Hi there\n3 key 9\n3 click 40 124\n");
    std::vector<std::string> lines = traceLines();
    ASSERT_GE(lines.size(), 3u);
    // The line of step 1 shows the field still empty, which proves that the typing did not come
    // early.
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
    // The click in step 1 puts the focus on field 16 and the typing follows in step 2, so the line
    // of step 3 must show the seven characters of Zebra42 as a length.
    runDialog(MAKEINTRESOURCE(100), 3, "1 click 300 110\n2 type Zebra42\n", {3});
    std::vector<std::string> lines = traceLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[2].find("{\"id\": 16, \"class\": \"edit\", \"length\": 7, \"enabled\": true}"), std::string::npos)
        << lines[2];
    // Every line is searched, not just that of step 3, since the typed text could also leak
    // through a record of the input.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("Zebra"), std::string::npos);
    // The picture is named by its step number in six digits, with the word tick in this mode too.
    EXPECT_TRUE(std::filesystem::exists(folder / "captures" / "tick-000003.png"));
}

TEST_F(ConfigurationMode, ClosingCancelsNestedDialogsFromTheTopDown)
{
    // The hook fills this list by reference, and it is read after runDialog has returned.
    std::vector<int> cancelled; // templates, in the order their Cancel came
    dialogAnswer = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (message == WM_COMMAND && wParam == 29) { // Help opens a nested dialog
            // The call does not return until the nested dialog has ended, so the outer dialog is
            // still handling its command when the run comes to its end.
            DialogBox(HINSTANCE(GetWindowWord(dialog, GWW_HINSTANCE)), MAKEINTRESOURCE(102), dialog,
                      testDialogProcedure);
            return TRUE;
        }
        // Cancel is noted and not answered here. Control 29 exists in the outer template, so
        // finding it tells 101 from 102.
        if (message == WM_COMMAND && wParam == IDCANCEL)
            cancelled.push_back(GetDlgItem(dialog, 29) ? 101 : 102);
        return std::nullopt;
    };
    // 72 is the letter H, sent with Alt to press Help in step 2. The run ends after step 3 with
    // both dialogs open, and the inner one must be cancelled first.
    int result = runDialog(MAKEINTRESOURCE(101), 3, "2 syskey 72\n");
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(cancelled, (std::vector<int>{102, 101}));
}

} // namespace
} // namespace usertest
