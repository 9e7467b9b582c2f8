// Window chrome and the system's keys: the commands Alt+F4, Alt+Esc, Shift+Alt+Esc and
// Ctrl+Esc send, dragging by the caption, and drawing that stays out of the windows above.
#include "dialog_fixture.h"

#include "platform/gdi.h"

#include <array>

namespace usertest {
namespace {

// Feeds keys and mouse events to dialogs and popup windows in steps, one lambda a step, and checks
// the commands, positions and pixels that come of them. Values that outlive a dialog are copied
// into locals of the test, because its windows are gone once run returns. The system keys are a
// table of cases run by one parameterised test, which refuses each command so that the dialog
// stays open; the other tests let the commands and drags take effect.
struct SystemKeyCase {
    const char* name;
    std::vector<int> held; // pressed before the key, in order
    int vk;
    WPARAM command;
};

const SystemKeyCase systemKeyCases[] = {
    {"AltF4Closes", {VK_MENU}, VK_F4, SC_CLOSE},
    {"AltEscGoesToTheNextWindow", {VK_MENU}, VK_ESCAPE, SC_NEXTWINDOW},
    {"ShiftAltEscGoesBack", {VK_SHIFT, VK_MENU}, VK_ESCAPE, SC_PREVWINDOW},
    {"CtrlEscAsksForTheTaskList", {VK_CONTROL}, VK_ESCAPE, SC_TASKLIST},
};

class SystemKeys : public DialogTest, public ::testing::WithParamInterface<SystemKeyCase> { };

TEST_P(SystemKeys, ReachTheDialogAsItsSystemCommand)
{
    const SystemKeyCase& c = GetParam();
    std::vector<WPARAM> commands;
    dialogAnswer = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (message != WM_SYSCOMMAND)
            return std::nullopt;
        // The low four bits of wParam are the system's own in WM_SYSCOMMAND, so they are masked
        // off before the value is compared with an SC_ constant.
        commands.push_back(wParam & 0xFFF0);
        return TRUE; // refused, as the password prompt refuses them
    };
    int result = run(
        MAKEINTRESOURCE(101),
        {[&] {
             for (int vk : c.held)
                 keyDown(vk);
             // A key struck with Alt down arrives as a system key. Of the four cases only Ctrl+Esc
             // has no Alt among its held keys and goes in as a plain KeyDown.
             bool alt = std::find(c.held.begin(), c.held.end(), VK_MENU) != c.held.end();
             backend.at(backend.clock,
                        InputEvent{.kind = alt ? InputEvent::Kind::SysKeyDown : InputEvent::Kind::KeyDown, .vk = c.vk});
             keyUp(c.vk);
             // The held keys are let go in reverse order: for Shift+Alt+Esc first Alt, then Shift.
             for (auto vk = c.held.rbegin(); vk != c.held.rend(); ++vk)
                 keyUp(*vk);
         },
         [&] { EndDialog(top(), 9); }});
    // The whole list is compared, so a command that came twice, or a second one beside it, fails
    // the test too.
    EXPECT_EQ(commands, std::vector<WPARAM>{c.command});
    EXPECT_EQ(result, 9) << "a refused command leaves the dialog open";
}

INSTANTIATE_TEST_SUITE_P(Chrome, SystemKeys, ::testing::ValuesIn(systemKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ChromeTest = DialogTest;

TEST_F(ChromeTest, AltEscWithoutARefusalActivatesTheNextWindow)
{
    // The window made first is the one Alt+Esc should reach: the later popup is active at the
    // start, as the first entry of the list shows.
    HWND other = popup(300, 300, 100, 100);
    HWND first = popup(0, 0, 100, 100);
    std::vector<HWND> active;
    runSteps({[&] {
                  active.push_back(GetActiveWindow());
                  keyDown(VK_MENU);
                  backend.at(backend.clock, InputEvent{.kind = InputEvent::Kind::SysKeyDown, .vk = VK_ESCAPE});
                  keyUp(VK_ESCAPE);
                  keyUp(VK_MENU);
              },
              [&] { active.push_back(GetActiveWindow()); }});
    EXPECT_EQ(active, (std::vector<HWND>{first, other}));
}

TEST_F(ChromeTest, ADialogIsDraggedByItsCaptionAndEscPutsItBack)
{
    std::array<RECT, 3> rects{};
    run(MAKEINTRESOURCE(101), {[&] {
                                   GetWindowRect(top(), &rects[0]);
                                   // The caption is gripped 100 to the right of the window's
                                   // corner and 10 below it. Going on to 130 and 30 moves the
                                   // pointer by 30 and 20, and the window has to move by the same.
                                   mouseTo(rects[0].left + 100, rects[0].top + 10);
                                   button(true);
                                   mouseTo(rects[0].left + 130, rects[0].top + 30);
                                   button(false);
                               },
                               [&] {
                                   GetWindowRect(top(), &rects[1]);
                                   mouseTo(rects[1].left + 100, rects[1].top + 10);
                                   button(true);
                                   mouseTo(rects[1].left + 50, rects[1].top + 50);
                                   // Esc comes while the button is still down, with the pointer 50
                                   // to the left and 40 below where it took hold. The release
                                   // after it must not move the window either.
                                   key(VK_ESCAPE);
                                   button(false);
                               },
                               [&] {
                                   GetWindowRect(top(), &rects[2]);
                                   EndDialog(top(), 0);
                               }});
    EXPECT_EQ(rects[1].left - rects[0].left, 30);
    EXPECT_EQ(rects[1].top - rects[0].top, 20);
    EXPECT_EQ(rects[2].left, rects[1].left);
    EXPECT_EQ(rects[2].top, rects[1].top);
}

TEST_F(ChromeTest, DrawingBelowADialogLeavesItAndItsPlaceIsRepaintedWhenItGoes)
{
    HWND owner = popup(0, 0, 640, 480);
    RECT dialogRect{};
    std::uint32_t underDialog = 0;
    std::uint32_t besideDialog = 0;
    run(MAKEINTRESOURCE(101), {[&] {
            GetWindowRect(top(), &dialogRect);
            HDC dc = GetDC(owner);
            RECT all{0, 0, 640, 480};
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
            FillRect(dc, &all, red);
            DeleteObject(red);
            ReleaseDC(owner, dc);
            // One pixel is taken well inside the dialog and one just past its lower right corner,
            // where only the owner can have drawn.
            underDialog = pixel(dialogRect.left + 40, dialogRect.top + 60);
            besideDialog = pixel(dialogRect.right + 5, dialogRect.bottom + 5);
            take();
            EndDialog(top(), 0);
        }},
        owner);
    // pixel gives red in the high byte, as 0xFF0000, whereas the COLORREF made by RGB(255, 0, 0)
    // holds it in the low byte.
    EXPECT_NE(underDialog, 0xFF0000u) << "the dialog above stays whole";
    EXPECT_EQ(besideDialog, 0xFF0000u);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(owner, &update, FALSE)) << "the owner repaints where the dialog stood";
    EXPECT_LE(update.left, dialogRect.left);
    EXPECT_GE(update.bottom, dialogRect.bottom);
}

} // namespace
} // namespace usertest
