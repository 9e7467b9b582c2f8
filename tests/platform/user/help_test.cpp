// The help window: a sizable window beside the dialog it helps, titled with the help file's
// title, with its menu bar, its Contents and Back buttons, a topic scrolled by its scroll bar
// (arrows, shaft, thumb) and by the keys, the topic copied to the clipboard, and its place
// kept while the program runs.
#include "dialog_fixture.h"

#include "platform/kernel.h"
#include "user/dialog_manager.h"
#include "user/help_viewer.h"

namespace usertest {
namespace {

using HelpWindow = DialogTest;

// Control ids inside the help window. helpWindow() recognises the window by the scroll bar's id,
// so a dialog opened by these tests must not have a control numbered 101.
constexpr int topicView = 100, scrollBar = 101, contentsButton = 102, backButton = 103;
// Context numbers given to WinHelp with HELP_CONTEXT. The gauges topic has to be longer than a
// page, because the scrolling tests assert it.
constexpr DWORD gauges = 20, lamps = 12;

// Searches the open dialogs for one that has the help scroll bar, which tells the help window from
// the dialog it helps. A null handle means no help window is open, and the test of File, Exit
// relies on that.
HWND helpWindow()
{
    for (HWND window : platform::user::openDialogs())
        if (GetDlgItem(window, scrollBar))
            return window;
    return HWND();
}

RECT rectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

bool overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Reads the items by position, so popups and separators are listed as well as commands. The texts
// keep their ampersands and are cut at 31 characters.
std::vector<std::string> itemsOf(HMENU menu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[32] = {};
        GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

// The buffer starts as zeros and holds 127 characters, so a text expected through this helper must
// be shorter than that. It reads the topic view as well as the buttons.
std::string textOf(HWND window, int id)
{
    char text[128] = {};
    GetDlgItemText(window, id, text, sizeof text);
    return text;
}

// The steps only gather values into locals. The checks come after run() because the last step
// closes both windows, and their handles say nothing by then.
TEST_F(HelpWindow, StandsBesideTheDialogTitledWithTheFilesTitleWithItsMenusAndButtons)
{
    RECT dialog{};
    RECT help{};
    DWORD style = 0;
    char caption[32] = {};
    std::vector<std::vector<std::string>> menus;
    std::vector<std::string> labels;
    run(MAKEINTRESOURCE(102), {[&] {
                                   dialog = rectOf(top());
                                   WinHelp(top(), "guide.hlp", HELP_CONTEXT, lamps);
                               },
                               [&] {
                                   HWND window = helpWindow();
                                   help = rectOf(window);
                                   style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
                                   GetWindowText(window, caption, sizeof caption);
                                   HMENU bar = GetMenu(window);
                                   menus.push_back(itemsOf(bar));
                                   // The bar's own titles are already the first row, so with its
                                   // three popups the list has four rows, in the order the
                                   // expectation gives them.
                                   for (int i = 0; i < 3; ++i)
                                       menus.push_back(itemsOf(GetSubMenu(bar, i)));
                                   labels = {textOf(window, contentsButton), textOf(window, backButton)};
                                   capture("help-window");
                                   WinHelp(window, "guide.hlp", HELP_QUIT, 0);
                                   EndDialog(top(), 0);
                               }});
    EXPECT_FALSE(overlap(dialog, help)) << "beside the dialog, not over it";
    EXPECT_TRUE(style & WS_THICKFRAME) << "sizable";
    EXPECT_STREQ(caption, "Guide");
    EXPECT_EQ(menus, (std::vector<std::vector<std::string>>{
                         {"&File", "&Edit", "&Help"}, {"E&xit"}, {"&Copy"}, {"&About Help..."}}));
    EXPECT_EQ(labels, (std::vector<std::string>{"&Contents", "&Back"}));
}

// Positions are named instead of numbered because the page and the last line depend on the size of
// the window and are known only once it is open.
enum class Expect { OneLine, OnePage, LastLine, FirstLine };

// One way of scrolling and where it should lead. The keys are pressed in order, before the mouse
// action if there is one.
struct ScrollCase {
    const char* name;
    std::vector<int> keys;
    const char* mouse; // "down arrow", "shaft", "thumb to the end", or none
    Expect position;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of its bytes.
void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.name; }

// Every case starts from a newly opened topic at its first line. Home is therefore pressed after
// End, so that it has something to undo, and Up alone checks that the position does not go below
// 0.
const ScrollCase scrollCases[] = {
    {"DownScrollsALine", {VK_DOWN}, nullptr, Expect::OneLine},
    {"PageDownScrollsAPage", {VK_NEXT}, nullptr, Expect::OnePage},
    {"EndGoesToTheLastLine", {VK_END}, nullptr, Expect::LastLine},
    {"HomeComesBack", {VK_END, VK_HOME}, nullptr, Expect::FirstLine},
    {"UpAtTheTopStays", {VK_UP}, nullptr, Expect::FirstLine},
    {"TheDownArrowScrollsALine", {}, "down arrow", Expect::OneLine},
    {"TheShaftBelowTheThumbScrollsAPage", {}, "shaft", Expect::OnePage},
    {"TheThumbDraggedToTheEnd", {}, "thumb to the end", Expect::LastLine},
};

class HelpScrolling : public DialogTest, public ::testing::WithParamInterface<ScrollCase> { };

// The first step opens the topic, the second gives the input and the third measures, so the input
// has been handled before anything is read.
TEST_P(HelpScrolling, MovesTheTopicAndTheThumb)
{
    const ScrollCase& c = GetParam();
    // No expected position is negative, so -1 cannot pass for a result if the measuring step does
    // not run.
    int position = -1;
    int last = -1;
    int page = 0;
    int firstLineShown = -1;
    run(MAKEINTRESOURCE(102), {[&] { WinHelp(top(), "guide.hlp", HELP_CONTEXT, gauges); },
                               [&] {
                                   HWND bar = GetDlgItem(helpWindow(), scrollBar);
                                   RECT r = rectOf(bar);
                                   int x = (r.left + r.right) / 2;
                                   for (int vk : c.keys)
                                       key(vk);
                                   std::string mouse = c.mouse ? c.mouse : "";
                                   // The points are counted from the ends of the bar: 4 pixels
                                   // above the bottom is on the down arrow, and 30 pixels above it
                                   // is on the shaft, below a thumb that is still at the top.
                                   if (mouse == "down arrow")
                                       click(x, r.bottom - 4);
                                   else if (mouse == "shaft")
                                       click(x, r.bottom - 30);
                                   else if (mouse == "thumb to the end") {
                                       // 25 pixels below the top is past the up arrow and on the
                                       // thumb, which holds only while the position is 0. The
                                       // button must go down here, before the move, for the move
                                       // to be a drag.
                                       mouseTo(x, r.top + 17 + 8);
                                       button(true);
                                       mouseTo(x, r.bottom - 10);
                                       button(false);
                                   }
                               },
                               [&] {
                                   HWND window = helpWindow();
                                   HWND bar = GetDlgItem(window, scrollBar);
                                   position = GetScrollPos(bar, SB_CTL);
                                   int minimum = 0;
                                   GetScrollRange(bar, SB_CTL, &minimum, &last);
                                   RECT view{};
                                   GetClientRect(GetDlgItem(window, topicView), &view);
                                   // Whole lines of 16 pixels that fit once 4 pixels are taken off
                                   // the height: a view 200 high gives 196 / 16 = 12, and the part
                                   // line left over is not counted.
                                   page = (view.bottom - 4) / 16;
                                   // Paints what the scrolling left invalid, so that the captured
                                   // picture shows the new position.
                                   UpdateWindow(window);
                                   if (c.position == Expect::OnePage)
                                       capture("help-window-scrolled");
                                   // Asked of the topic view and not of the scroll bar, so a thumb
                                   // that moves without its topic is caught.
                                   firstLineShown = platform::user::topicFirstLine(GetDlgItem(window, topicView));
                                   WinHelp(window, "guide.hlp", HELP_QUIT, 0);
                                   EndDialog(top(), 0);
                               }});
    // With a shorter topic a page down would stop at the end, and the page case could not be told
    // from the last-line case.
    ASSERT_GT(last, page) << "the topic is longer than a page";
    int expected = c.position == Expect::OneLine    ? 1
                   : c.position == Expect::OnePage  ? page
                   : c.position == Expect::LastLine ? last
                                                    : 0;
    EXPECT_EQ(position, expected);
    EXPECT_EQ(firstLineShown, expected) << "the topic shows what the thumb says";
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Help, HelpScrolling, ::testing::ValuesIn(scrollCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpWindow, ContentsShowsTheFirstTopicAndBackTheOneBefore)
{
    std::vector<std::string> shown;
    std::vector<bool> backEnabled;
    // Records the topic and the state of Back as they are now. It is called at the start of a
    // step, when the press made in the step before has taken effect.
    auto look = [&] {
        shown.push_back(textOf(helpWindow(), topicView));
        backEnabled.push_back(IsWindowEnabled(GetDlgItem(helpWindow(), backButton)) != FALSE);
    };
    // Clicks the middle of the button with the mouse, so the button's own handling is tested too
    // and not just its command.
    auto press = [&](int id) {
        POINT at = centreOf(GetDlgItem(helpWindow(), id));
        click(at.x, at.y);
    };
    run(MAKEINTRESOURCE(102), {[&] { WinHelp(top(), "guide.hlp", HELP_CONTEXT, lamps); },
                               [&] {
                                   look();
                                   press(contentsButton);
                               },
                               [&] {
                                   look();
                                   press(backButton);
                               },
                               [&] {
                                   look();
                                   WinHelp(helpWindow(), "guide.hlp", HELP_QUIT, 0);
                                   EndDialog(top(), 0);
                               }});
    const std::string lampText = "A lamp that blinks wants attention.";
    const std::string knobText = "Turn the knob to the left for less.\nTurn it to the right for more.";
    EXPECT_EQ(shown, (std::vector<std::string>{lampText, knobText, lampText}));
    // Back is greyed on the first topic, enabled once Contents has left it, and greyed again after
    // the return, so going back does not itself add a topic to go back to.
    EXPECT_EQ(backEnabled, (std::vector<bool>{false, true, false}));
}

TEST_F(HelpWindow, OpensWhereItWasLeftWhileTheProgramRuns)
{
    RECT moved{};
    RECT reopened{};
    run(MAKEINTRESOURCE(102), {[&] {
            WinHelp(top(), "guide.hlp", HELP_CONTEXT, lamps);
            MoveWindow(helpWindow(), 12, 200, 280, 250, TRUE);
            // Read back from the window instead of assumed from the arguments, so the later
            // comparison is with the place the window really took.
            moved = rectOf(helpWindow());
            WinHelp(top(), "guide.hlp", HELP_QUIT, 0);
            // A different topic is asked for this time, which shows that the place belongs to the
            // help window and not to the topic.
            WinHelp(top(), "guide.hlp", HELP_CONTEXT, gauges);
            reopened = rectOf(helpWindow());
            WinHelp(top(), "guide.hlp", HELP_QUIT, 0);
            EndDialog(top(), 0);
        }});
    // Without this the comparison below would also pass for a window that ignored the move and
    // opened twice in its first place.
    EXPECT_EQ(moved.left, 12);
    EXPECT_EQ(std::vector<int>({reopened.left, reopened.top, reopened.right, reopened.bottom}),
              std::vector<int>({moved.left, moved.top, moved.right, moved.bottom}));
}

// Edit, Copy puts the topic's title and text on the clipboard; File, Exit closes the window.
TEST_F(HelpWindow, CopyAndExitFromItsMenus)
{
    std::string copied;
    bool openAfterExit = true;
    // Alt is held only around the mnemonic that opens the popup. The item's own letter is then
    // pressed without it.
    auto altKey = [&](int vk) {
        keyDown(VK_MENU);
        key(vk);
        keyUp(VK_MENU);
    };
    run(MAKEINTRESOURCE(102),
        {[&] { WinHelp(top(), "guide.hlp", HELP_CONTEXT, lamps); },
         [&] {
             altKey('E');
             key('C');
         },
         [&] {
             // The text is copied while the memory is locked, and the handle is not freed because
             // it belongs to the clipboard. If there is no text, copied stays empty and the check
             // fails.
             if (const char* text = static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT)))) {
                 copied = text;
                 GlobalUnlock(GetClipboardData(CF_TEXT));
             }
             altKey('F');
             key('X');
         },
         [&] {
             openAfterExit = helpWindow() != HWND();
             EndDialog(top(), 0);
         }});
    EXPECT_EQ(copied, "Lamps\r\n\r\nA lamp that blinks wants attention.");
    EXPECT_FALSE(openAfterExit);
}

} // namespace
} // namespace usertest
