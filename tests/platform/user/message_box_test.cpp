// Message boxes and the help viewer: sized to the text and centred, Enter and Esc, the icon,
// the filter code of their loop; help shown from the program's help file, or refused.
#include "dialog_fixture.h"

#include "host/host.h"
#include "user/dialog_manager.h"

#include <array>

namespace usertest {
namespace {

using MessageBoxTest = DialogTest;
using platform::user::dialogInfo;
using platform::user::DialogKind;

// Opens message boxes and help windows, presses keys in them, and checks what the calls return and
// what is on the screen. MessageBox does not return while its box is open, so one step calls it
// and the next looks at the box and closes it; what a step sees goes into captured locals,
// compared once runSteps is back. WinHelp returns with its viewer still open, so outside a modal
// loop the help tests call it directly and look through openDialogs.
std::array<int, 4> windowRect(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right, r.bottom};
}

// One row: the box's type flags, the key pressed in it and the button MessageBox must return. The
// name becomes part of the test's name, so it has to be unique.
struct BoxCase {
    const char* name;
    UINT type;
    int key;
    int result;
};

const BoxCase boxCases[] = {
    {"EnterGivesOk", MB_OK, VK_RETURN, IDOK},
    {"EscClosesABoxOfOneButtonWithOk", MB_OK | MB_ICONHAND, VK_ESCAPE, IDOK},
    {"EscGivesCancelWhenThereIsOne", MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
    {"EnterGivesTheSecondButtonWhenItIsTheDefault", MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO},
};

class MessageBoxKeys : public DialogTest, public ::testing::WithParamInterface<BoxCase> { };

TEST_P(MessageBoxKeys, CloseTheBoxWithTheirButton)
{
    const BoxCase& c = GetParam();
    HWND owner = popup(0, 0, 640, 480);
    // No button has this value, so a box that was never answered cannot pass.
    int result = -5;
    BOOL ownerEnabled = TRUE;
    // The first step stays inside MessageBox until the second step's key closes the box, so the
    // owner is asked about while the box is still open.
    auto steps = std::vector<Step>{[&] { result = MessageBox(owner, "Proceed?", "Question", c.type); },
                                   [&] {
                                       ownerEnabled = IsWindowEnabled(owner);
                                       key(c.key);
                                   }};
    runSteps(std::move(steps));
    EXPECT_EQ(result, c.result);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

INSTANTIATE_TEST_SUITE_P(Keys, MessageBoxKeys, ::testing::ValuesIn(boxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, TheBoxIsSizedToItsTextAndCentredOnTheScreen)
{
    std::array<int, 4> small{};
    std::array<int, 4> wide{};
    bool smallHasIcon = false;
    bool wideHasIcon = true;
    DialogKind kind{};
    runSteps({[&] { MessageBox(HWND(), "Short.", "Box", MB_OK | MB_ICONHAND); },
              [&] {
                  small = windowRect(top());
                  // Control 20 is the icon: the box with MB_ICONHAND has it, the one with MB_OK
                  // alone does not.
                  smallHasIcon = GetDlgItem(top(), 20) != HWND();
                  kind = dialogInfo(top())->kind;
                  capture("message-box");
                  key(VK_RETURN);
              },
              [&] {
                  MessageBox(HWND(),
                             "A much longer text that takes a good part of the screen's width to say what it "
                             "has to say.",
                             "Box", MB_OK);
              },
              [&] {
                  wide = windowRect(top());
                  wideHasIcon = GetDlgItem(top(), 20) != HWND();
                  key(VK_RETURN);
              }});
    EXPECT_EQ(kind, DialogKind::MessageBox);
    EXPECT_TRUE(smallHasIcon);
    EXPECT_FALSE(wideHasIcon);
    EXPECT_GT(wide[2] - wide[0], small[2] - small[0]);
    EXPECT_LE(wide[2] - wide[0], 640);
    for (const auto& r : {small, wide}) {
        // Left plus right is twice the centre, so a centred box gives the screen's width, 640. The
        // tolerance of 1 is for odd sizes: a box 201 wide at 219 ends at 420, and the sum is 639.
        EXPECT_NEAR(r[0] + r[2], 640, 1) << "centred across";
        EXPECT_NEAR(r[1] + r[3], 480, 1) << "centred down";
    }
}

// A text that ends with a line break is one line: it sits centred on the icon as without it.
TEST_F(MessageBoxTest, ATrailingLineBreakStartsNoFurtherLine)
{
    std::array<int, 4> plain{};
    std::array<int, 4> broken{};
    runSteps({[&] { MessageBox(HWND(), "Short.", "Box", MB_OK | MB_ICONHAND); },
              [&] {
                  // The text control has the ID 0xFFFF, which is -1 as a 16-bit word.
                  plain = windowRect(GetDlgItem(top(), 0xFFFF));
                  key(VK_RETURN);
              },
              [&] { MessageBox(HWND(), "Short.\n", "Box", MB_OK | MB_ICONHAND); },
              [&] {
                  broken = windowRect(GetDlgItem(top(), 0xFFFF));
                  key(VK_RETURN);
              }});
    EXPECT_EQ(broken, plain);
    EXPECT_EQ(plain[3] - plain[1], 16) << "one line of the dialog font";
}

TEST_F(MessageBoxTest, ItsLoopRunsTheFilterHookWithTheMessageBoxCode)
{
    // Static because the hook must be a plain function pointer, which only a lambda without
    // captures converts to. It outlives the test body, hence the clear before use.
    static std::vector<int> codes;
    codes.clear();
    auto hook = [](int code, WPARAM, LPARAM) -> LRESULT {
        codes.push_back(code);
        // Zero lets the message go on to the box; another value would swallow the Enter that has
        // to close it.
        return 0;
    };
    SetWindowsHook(WH_MSGFILTER, hook);
    runSteps({[&] { MessageBox(HWND(), "Text", "Box", MB_OK); }, [&] { key(VK_RETURN); }});
    UnhookWindowsHook(WH_MSGFILTER, hook);
    // all_of is true for an empty list, so the hook must first be shown to have run.
    ASSERT_FALSE(codes.empty());
    EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [](int code) { return code == MSGF_MESSAGEBOX; }));
}

using HelpTest = DialogTest;

TEST_F(HelpTest, AContextShowsItsTopicUntilQuit)
{
    HWND owner =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, HWND(), HMENU(), instance(), nullptr);
    BOOL shown = WinHelp(owner, "guide.hlp", HELP_CONTEXT, 12);
    std::vector<HWND> open = platform::user::openDialogs();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(dialogInfo(open[0])->kind, DialogKind::Help);
    char caption[32] = {};
    char text[64] = {};
    GetWindowText(open[0], caption, sizeof caption);
    GetDlgItemText(open[0], 100, text, sizeof text);
    // No message loop runs here, so the viewer has to be painted explicitly before its picture is
    // taken.
    UpdateWindow(open[0]);
    capture("help-viewer");
    EXPECT_TRUE(shown);
    EXPECT_STREQ(caption, "Guide") << "the help file's title";
    EXPECT_STREQ(text, "A lamp that blinks wants attention.");
    EXPECT_TRUE(WinHelp(owner, "GUIDE.HLP", HELP_CONTEXT, 7)) << "the file's name in any case";
    EXPECT_EQ(platform::user::openDialogs().size(), 1u) << "one viewer at a time";
    EXPECT_TRUE(WinHelp(owner, "guide.hlp", HELP_QUIT, 0));
    EXPECT_TRUE(platform::user::openDialogs().empty());
}

TEST_F(HelpTest, AMissingFileOrTopicGivesZeroAndNoWindow)
{
    HWND owner =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, HWND(), HMENU(), instance(), nullptr);
    EXPECT_FALSE(WinHelp(owner, "guide.hlp", HELP_CONTEXT, 9000));
    EXPECT_FALSE(WinHelp(owner, "other.hlp", HELP_CONTEXT, 7));
    // Only the directory part is wrong here, as guide.hlp and topic 7 are accepted in the other
    // tests. Likewise the last call can fail only through the hidden resource.
    EXPECT_FALSE(WinHelp(owner, "../guide.hlp", HELP_CONTEXT, 7));
    platform::hideResource("GUIDE");
    EXPECT_FALSE(WinHelp(owner, "guide.hlp", HELP_CONTEXT, 7));
    platform::clearFaults();
    EXPECT_TRUE(platform::user::openDialogs().empty());
}

TEST_F(HelpTest, EscClosesTheViewerInsideAModalLoop)
{
    std::size_t openWithHelp = 0;
    // The viewer opens over a running dialog, which makes two open dialogs. Esc is meant for the
    // viewer; the dialog is ended by the last step.
    run(MAKEINTRESOURCE(102), {[&] { WinHelp(top(), "guide.hlp", HELP_CONTEXT, 7); },
                               [&] {
                                   openWithHelp = platform::user::openDialogs().size();
                                   key(VK_ESCAPE);
                               },
                               [&] { EndDialog(top(), 0); }});
    EXPECT_EQ(openWithHelp, 2u);
    EXPECT_TRUE(platform::user::openDialogs().empty());
}

} // namespace
} // namespace usertest
