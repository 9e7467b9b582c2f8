// The dialog keyboard: tab order over enabled tab stops, arrows inside a group (an automatic
// radio button moved to is checked), Enter, Esc, mnemonics and Space.
#include "dialog_fixture.h"

namespace usertest {
namespace {

// Checks the dialog keyboard from a table, one row to a test. A row opens a dialog, gives one
// control the focus and queues its strokes in a first step; a second step, run after the loop has
// handled them, reads the focus and the button states. When a stroke ends the dialog, the second
// step does not run, and the starting values left in the locals show it. The clicks are taken from
// the recorded messages after the run.
struct Stroke {
    int vk;
    int held = 0; // VK_SHIFT, or VK_MENU for the Alt key
};

// A row whose focus is 0 must leave checked and unchecked empty: the states are read while the
// dialog is open, so an ended dialog gives none to compare.
struct KeyCase {
    const char* name;
    int dialog;
    int start; // control given the focus first
    std::vector<Stroke> strokes;
    int focus; // control with the focus after them, 0 when the dialog has ended
    std::vector<int> commands;
    std::vector<int> checked;   // buttons checked afterwards
    std::vector<int> unchecked; // and not
};

// For example, the right arrow from radio button 24 must leave the focus on 25, send the single
// command 25, and leave 25 checked with 24 and 26 clear.
const KeyCase keyCases[] = {
    {"TabGoesToTheNextStop", 101, 21, {{VK_TAB}}, 23, {}, {}, {}},
    {"TabSkipsADisabledControl", 101, 27, {{VK_TAB}}, 1, {}, {}, {}},
    {"TabWrapsAround", 101, 2, {{VK_TAB}}, 21, {}, {}, {}},
    {"ShiftTabGoesBackAndWraps", 101, 21, {{VK_TAB, VK_SHIFT}}, 2, {}, {}, {}},
    {"ArrowMovesInTheGroupAndChecksTheRadio", 101, 24, {{VK_RIGHT}}, 25, {25}, {25}, {24, 26}},
    {"ArrowWrapsInsideTheGroup", 101, 26, {{VK_DOWN}}, 24, {24}, {24}, {25, 26}},
    {"UpGoesBackInTheGroup", 101, 24, {{VK_UP}}, 26, {26}, {26}, {24}},
    {"ArrowInAnEditStaysThere", 101, 21, {{VK_DOWN}}, 21, {}, {}, {}},
    {"EnterInAnEditSendsTheDefaultButton", 101, 21, {{VK_RETURN}}, 0, {IDOK}, {}, {}},
    {"EnterOnAFocusedButtonSendsThatButton", 101, 29, {{VK_RETURN}}, 29, {29}, {}, {}},
    {"EnterWithoutADefaultButtonSendsOk", 102, 30, {{VK_RETURN}}, 0, {IDOK}, {}, {}},
    {"EscSendsCancel", 101, 23, {{VK_ESCAPE}}, 0, {IDCANCEL}, {}, {}},
    {"AltMnemonicOfALabelFocusesTheEditAfterIt", 101, 21, {{'N', VK_MENU}}, 23, {}, {}, {}},
    {"AltMnemonicOfAGroupBoxFocusesTheControlAfterIt", 100, 15, {{'O', VK_MENU}}, 11, {}, {}, {11}},
    {"MnemonicFocusesAndClicksACheckBox", 101, 24, {{'L'}}, 27, {27}, {27}, {}},
    {"MnemonicClicksAPushButton", 101, 27, {{'H'}}, 27, {29}, {}, {}},
    {"MnemonicOfADisabledControlIsPassedOver", 101, 27, {{'O'}}, 21, {}, {}, {}},
    {"SpacePressesTheFocusedButton", 101, 29, {{VK_SPACE}}, 29, {29}, {}, {}},
    {"SpaceTogglesTheFocusedCheckBox", 101, 27, {{VK_SPACE}}, 27, {27}, {27}, {}},
};

class DialogKeyboard : public DialogTest, public ::testing::WithParamInterface<KeyCase> { };

// The senders come in as callables because the fixture's own are protected members, out of reach
// of a free function. A held key goes down before the stroke and up after it: Shift+Tab is Shift
// down, Tab down, Tab up, Shift up.
void press(const Stroke& stroke, auto keyDown, auto keyUp, auto sysKey)
{
    if (stroke.held == VK_MENU) {
        // With Alt down a key arrives as a system key, a different event from a plain key press.
        // sysKey also releases the key, so no keyUp for it stands here.
        keyDown(VK_MENU);
        sysKey(stroke.vk);
        keyUp(VK_MENU);
        return;
    }
    if (stroke.held)
        keyDown(stroke.held);
    keyDown(stroke.vk);
    keyUp(stroke.vk);
    if (stroke.held)
        keyUp(stroke.held);
}

TEST_P(DialogKeyboard, MovesTheFocusAndSendsCommands)
{
    const KeyCase& c = GetParam();
    // No control in the table has the id -1, so finding it afterwards means the second step never
    // ran.
    int focus = -1;
    std::vector<int> checked;
    std::vector<int> unchecked;
    auto sysKey = [this](int vk) {
        backend.at(backend.clock, InputEvent{.kind = InputEvent::Kind::SysKeyDown, .vk = vk});
        keyUp(vk);
    };
    run(MAKEINTRESOURCE(c.dialog), {[&] {
                                        SetFocus(item(c.start));
                                        // Drops what opening the dialog and moving the focus sent,
                                        // so that commands() sees just the effect of the strokes.
                                        dialogMessages.clear();
                                        for (const Stroke& stroke : c.strokes)
                                            press(
                                                stroke, [this](int vk) { keyDown(vk); }, [this](int vk) { keyUp(vk); },
                                                sysKey);
                                    },
                                    [&] {
                                        // No EndDialog follows: the steps are used up, and that
                                        // ends the run.
                                        focus = id(GetFocus());
                                        for (int button : c.checked)
                                            checked.push_back(IsDlgButtonChecked(top(), button));
                                        for (int button : c.unchecked)
                                            unchecked.push_back(IsDlgButtonChecked(top(), button));
                                    }});
    if (c.focus)
        EXPECT_EQ(focus, c.focus);
    else
        EXPECT_EQ(focus, -1) << "the dialog should have ended";
    EXPECT_EQ(commands(), c.commands);
    // One state is read for each listed id: checked {25} must give {1}, and unchecked {24, 26}
    // must give {0, 0}.
    EXPECT_EQ(checked, std::vector<int>(c.checked.size(), 1));
    EXPECT_EQ(unchecked, std::vector<int>(c.unchecked.size(), 0));
}

// The row's name becomes part of the test's name, so it must be unique and free of spaces and
// dashes, or GoogleTest refuses it.
INSTANTIATE_TEST_SUITE_P(Keys, DialogKeyboard, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace usertest
