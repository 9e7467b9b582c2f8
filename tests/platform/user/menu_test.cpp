// Menus: a menu bar driven by the keyboard (Alt and a mnemonic, F10, arrows over separators,
// Enter, Esc) and by the mouse, greyed items that cannot be chosen, WM_INITMENU and
// WM_INITMENUPOPUP before anything shows, and the commands posted once the menu has gone; the
// system menus a window's style gives it.
#include "dialog_fixture.h"

namespace usertest {
namespace {

constexpr UINT openId = 101, saveId = 102, printId = 103, copyId = 201;

// File: Open, a separator, Save, Print (greyed); Edit: Copy.
HMENU makeBar()
{
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, openId, "&Open");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING, saveId, "&Save\tCtrl+S");
    AppendMenu(file, MF_GRAYED, printId, "&Print");
    HMENU edit = CreatePopupMenu();
    AppendMenu(edit, MF_STRING, copyId, "&Copy");
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, file.value(), "&File");
    AppendMenu(bar, MF_POPUP, edit.value(), "&Edit");
    return bar;
}

struct Input {
    enum class Kind { Key, AltKey, Click } kind;
    int vk = 0;
    POINT at{}; // from the client area's origin
};

Input keyOf(int vk) { return {Input::Kind::Key, vk}; }
Input alt(int vk) { return {Input::Kind::AltKey, vk}; }
Input clickAt(int x, int y) { return {Input::Kind::Click, 0, POINT{std::int16_t(x), std::int16_t(y)}}; }

// The File bar item, and the items of its popup, from the client area's origin.
const Input fileTitle = clickAt(10, -10);
const Input saveItem = clickAt(20, 36);
const Input printItem = clickAt(20, 54);

struct MenuCase {
    const char* name;
    std::vector<Input> input;
    std::vector<WPARAM> commands; // WM_COMMAND the window got
};

void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

const MenuCase menuCases[] = {
    {"AltAndAMnemonicOpensThePopupAndEnterChoosesItsFirstItem", {alt('F'), keyOf(VK_RETURN)}, {openId}},
    {"DownPassesOverTheSeparator", {alt('F'), keyOf(VK_DOWN), keyOf(VK_RETURN)}, {saveId}},
    {"UpWrapsToTheLastItem", {alt('F'), keyOf(VK_UP), keyOf(VK_UP), keyOf(VK_RETURN)}, {saveId}},
    {"AnItemsMnemonicChoosesIt", {alt('F'), keyOf('S')}, {saveId}},
    {"AGreyedItemIsSelectedButCannotBeChosen",
     {alt('F'), keyOf('P'), keyOf(VK_RETURN), keyOf(VK_UP), keyOf(VK_RETURN)},
     {saveId}},
    {"RightOpensTheNextMenu", {alt('F'), keyOf(VK_RIGHT), keyOf(VK_RETURN)}, {copyId}},
    {"FTenSelectsTheBarAndDownOpens", {keyOf(VK_F10), keyOf(VK_DOWN), keyOf(VK_RETURN)}, {openId}},
    {"EscBacksOutOfThePopupThenTheBar", {alt('E'), keyOf(VK_ESCAPE), keyOf(VK_ESCAPE), keyOf(VK_RETURN)}, {}},
    {"AClickOnTheTitleThenOnAnItem", {fileTitle, saveItem}, {saveId}},
    {"AClickOnAGreyedItemDoesNothing", {fileTitle, printItem, saveItem}, {saveId}},
    {"AClickOutsideLeavesTheMenu", {fileTitle, clickAt(300, 300), saveItem}, {}},
};

class MenuBar : public DialogTest, public ::testing::WithParamInterface<MenuCase> { };

TEST_P(MenuBar, ChoosesWhatTheUserChose)
{
    const MenuCase& c = GetParam();
    HWND window = popup(20, 20, 400, 300, 0, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
    HMENU bar = makeBar();
    ASSERT_TRUE(SetMenu(window, bar));
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::vector<Received> messages;
    runSteps({[&] {
                  take();
                  for (const Input& input : c.input) {
                      if (input.kind == Input::Kind::Click) {
                          click(origin.x + input.at.x, origin.y + input.at.y);
                      } else if (input.kind == Input::Kind::AltKey) {
                          keyDown(VK_MENU);
                          key(input.vk);
                          keyUp(VK_MENU);
                      } else {
                          key(input.vk);
                      }
                  }
              },
              [&] {
                  messages = take({WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND});
              }});
    std::vector<WPARAM> commands;
    for (const Received& r : messages)
        if (r.message == WM_COMMAND)
            commands.push_back(r.wParam);
    EXPECT_EQ(commands, c.commands);
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0].message, WM_INITMENU);
    EXPECT_EQ(messages[0].wParam, bar.value());
    EXPECT_EQ(messages[1].message, WM_INITMENUPOPUP);
    EXPECT_EQ(messages[1].wParam, GetSubMenu(bar, 0).value() + (c.input[0].vk == 'E' ? 1u : 0u));
    DestroyWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuBar, ::testing::ValuesIn(menuCases),
                         [](const auto& info) { return std::string(info.param.name); });

using MenuTest = DialogTest;

TEST_F(MenuTest, TheMenuBarTakesRoomFromTheClientAreaAndShowsItsTitles)
{
    HWND window = popup(20, 20, 400, 300, 0, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
    RECT before{};
    RECT after{};
    GetClientRect(window, &before);
    SetMenu(window, makeBar());
    GetClientRect(window, &after);
    EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU) + 1);
    UpdateWindow(window);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    EXPECT_EQ(pixel(origin.x + 4, origin.y - 1), 0x000000u) << "a line under the bar";
    int ink = 0;
    for (int x = origin.x; x < origin.x + 40; ++x)
        for (int y = origin.y - 18; y < origin.y - 1; ++y)
            ink += pixel(x, y) == 0x000000u;
    EXPECT_GT(ink, 20) << "the title File";
    DestroyWindow(window);
    EXPECT_EQ(GetMenuItemCount(HMENU(1)), -1) << "the bar went with its window";
}

// A popup's count of items is the high byte of its state, so a popup of more than 255 says 255;
// a menu takes no more items than a 16-bit position can name.
TEST_F(MenuTest, CountsAndPositionsStayWithinSixteenBits)
{
    HMENU bar = CreateMenu();
    const std::pair<HMENU, UINT> popups[] = {
        {CreatePopupMenu(), 3}, {CreatePopupMenu(), 300}, {CreatePopupMenu(), 0xFFFF}};
    for (auto [popupMenu, items] : popups) {
        for (UINT i = 0; i < items; ++i)
            ASSERT_TRUE(AppendMenu(popupMenu, MF_STRING, i + 1, "Item"));
        ASSERT_TRUE(AppendMenu(bar, MF_POPUP, popupMenu.value(), "Popup"));
    }
    EXPECT_FALSE(AppendMenu(popups[2].first, MF_STRING, 1, "One too many"));
    EXPECT_EQ(GetMenuItemCount(popups[2].first), 0xFFFF);
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), 3u << 8 | MF_POPUP);
    EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION), 0xFFu << 8 | MF_POPUP);
    EXPECT_EQ(GetMenuState(bar, 2, MF_BYPOSITION), 0xFFu << 8 | MF_POPUP);
    EXPECT_TRUE(DestroyMenu(bar));
}

// What each kind of window finds in its system menu: a dialog moves and closes; another
// window has the whole set with what its style does not allow greyed; a message box with
// neither Cancel nor OK cannot be closed from it.
TEST_F(MenuTest, TheSystemMenuGreysWhatDoesNotApply)
{
    HWND plain = popup(20, 20, 200, 100, 0, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
    HWND sizable = popup(20, 20, 200, 100, 0, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    auto greyed = [](HMENU menu, UINT id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
    HMENU plainMenu = GetSystemMenu(plain, FALSE);
    EXPECT_EQ(GetMenuItemCount(plainMenu), 9);
    EXPECT_FALSE(greyed(plainMenu, SC_MOVE));
    EXPECT_FALSE(greyed(plainMenu, SC_CLOSE));
    for (UINT id : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_TASKLIST})
        EXPECT_TRUE(greyed(plainMenu, id)) << id;
    EXPECT_FALSE(greyed(GetSystemMenu(sizable, FALSE), SC_SIZE));
    EXPECT_EQ(GetSystemMenu(popup(0, 0, 10, 10), FALSE), HMENU()) << "no box, no system menu";
    std::vector<bool> closeGreyed;
    std::vector<int> count;
    runSteps({[&] { MessageBox(HWND(), "Go on?", "Box", MB_YESNO); },
              [&] {
                  HMENU menu = GetSystemMenu(top(), FALSE);
                  count.push_back(GetMenuItemCount(menu));
                  closeGreyed.push_back(greyed(menu, SC_CLOSE));
                  key(VK_RETURN);
              },
              [&] { MessageBox(HWND(), "Done.", "Box", MB_OK); },
              [&] {
                  closeGreyed.push_back(greyed(GetSystemMenu(top(), FALSE), SC_CLOSE));
                  key(VK_RETURN);
              }});
    EXPECT_EQ(count, std::vector<int>{2}) << "Move and Close";
    EXPECT_EQ(closeGreyed, (std::vector<bool>{true, false}));
    platform::destroyTopLevelWindows();
}

} // namespace
} // namespace usertest
