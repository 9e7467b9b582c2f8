// The controls: buttons held by the mouse, owner-drawn buttons and their states, edit fields
// with their keys, limit and password style, and icon statics.
#include "dialog_fixture.h"

#include "host/host.h"
#include "user/caret.h"

namespace usertest {
namespace {

using ControlTest = DialogTest;

// Works the buttons, edit fields and icon statics of the fixture's dialogs with mouse and keys,
// then checks their state, their notifications and the pixels they draw. Input is mostly fed in
// one step and its effect read in a later one, when the dialog has handled it; where a step reads
// pixels at once, it calls UpdateWindow first. What a dialog's controls hold is copied to locals
// before EndDialog, since the windows do not outlive run. Tests that need to see messages as they
// arrive hang a handler on dialogAnswer, which returns nullopt for what it only watches.
bool pushed(HWND button) { return (SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }

TEST_F(ControlTest, AButtonHeldByTheMouseCountsOnlyWhenLetGoOverIt)
{
    std::vector<bool> states;
    std::vector<int> clicksBeforeRelease;
    POINT help{};
    run(MAKEINTRESOURCE(101), {[&] {
                                   help = centreOf(item(29));
                                   mouseTo(help.x, help.y);
                                   button(true);
                               },
                               [&] {
                                   states.push_back(pushed(item(29)));
                                   // This is 200 pixels to the right of the centre and so off the
                                   // button, with the mouse button still held.
                                   mouseTo(help.x + 200, help.y);
                               },
                               [&] {
                                   states.push_back(pushed(item(29)));
                                   mouseTo(help.x, help.y);
                               },
                               [&] {
                                   states.push_back(pushed(item(29)));
                                   // The commands are copied before the release, to show that
                                   // pressing the button and coming back over it send nothing by
                                   // themselves.
                                   clicksBeforeRelease = commands();
                                   button(false);
                               },
                               [&] {
                                   states.push_back(pushed(item(29)));
                                   EndDialog(top(), 0);
                               }});
    // Held over the button it is pushed, dragged off it is not, back over it is pushed again, and
    // let go it is up. Only that last release sends the one command.
    EXPECT_EQ(states, (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(clicksBeforeRelease.empty());
    EXPECT_EQ(commands(), std::vector<int>{29});
}

TEST_F(ControlTest, AButtonLetGoAwayFromItDoesNothing)
{
    std::vector<int> seen;
    run(MAKEINTRESOURCE(101), {[&] {
                                   POINT help = centreOf(item(29));
                                   mouseTo(help.x, help.y);
                                   button(true);
                                   // The release comes 100 pixels below the centre, outside the
                                   // button, so the press is given up without a command.
                                   mouseTo(help.x, help.y + 100);
                                   button(false);
                               },
                               [&] {
                                   seen = commands();
                                   EndDialog(top(), 0);
                               }});
    EXPECT_TRUE(seen.empty());
}

TEST_F(ControlTest, ClickingAnAutomaticButtonChangesItsCheck)
{
    std::vector<UINT> checks;
    run(MAKEINTRESOURCE(101), {[&] {
                                   POINT blue = centreOf(item(26));
                                   POINT loud = centreOf(item(27));
                                   click(blue.x, blue.y);
                                   click(loud.x, loud.y);
                               },
                               [&] {
                                   // Read after the clicks on 26 and 27: of 24, 25 and 26 only the
                                   // one clicked is checked, and 27 has gone on.
                                   for (int button : {24, 25, 26, 27})
                                       checks.push_back(IsDlgButtonChecked(top(), button));
                                   POINT loud = centreOf(item(27));
                                   click(loud.x, loud.y);
                               },
                               [&] {
                                   checks.push_back(IsDlgButtonChecked(top(), 27));
                                   EndDialog(top(), 0);
                               }});
    // The first four values are from after the first clicks; the fifth is 27 again, which its
    // second click has turned off.
    EXPECT_EQ(checks, (std::vector<UINT>{0, 0, 1, 1, 0}));
}

TEST_F(ControlTest, ADisabledButtonTakesNoClick)
{
    std::vector<int> seen;
    run(MAKEINTRESOURCE(101), {[&] {
                                   POINT off = centreOf(item(28));
                                   click(off.x, off.y);
                               },
                               [&] {
                                   seen = commands();
                                   EndDialog(top(), 0);
                               }});
    EXPECT_TRUE(seen.empty());
}

struct DrawRequest {
    UINT action;
    // Only the ODS_SELECTED bit is kept, so that the focus and other state bits do not disturb the
    // comparisons.
    UINT state;
};

TEST_F(ControlTest, AnOwnerDrawnButtonIsSelectedWhileTheMouseHoldsItOverIt)
{
    std::vector<DrawRequest> draws;
    dialogAnswer = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
        // The button is made while the dialog is being initialised, so it is there for the first
        // painting, which the test counts on.
        if (message == WM_INITDIALOG)
            CreateWindow("button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 62, 224, 80, 28, dialog, HMENU(204),
                         HINSTANCE(), nullptr);
        if (message == WM_DRAWITEM) {
            // The structure belongs to the sender and is good only while the message is handled,
            // so the values needed are copied into draws.
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            EXPECT_EQ(item->CtlType, ODT_BUTTON);
            EXPECT_EQ(item->CtlID, 204u);
            EXPECT_TRUE(item->hDC);
            draws.push_back(DrawRequest{item->itemAction, UINT(item->itemState & ODS_SELECTED)});
            return TRUE;
        }
        if (message == WM_COMMAND && wParam == 204)
            EndDialog(dialog, 204);
        return std::nullopt;
    };
    std::size_t paintedBeforePress = 0;
    int result = run("picture", {[&] {
                                     // Draws up to here belong to the first painting. The count
                                     // marks where those caused by the mouse begin.
                                     paintedBeforePress = draws.size();
                                     POINT face = centreOf(item(204));
                                     mouseTo(face.x, face.y);
                                     button(true);
                                     mouseTo(face.x + 100, face.y);
                                     mouseTo(face.x, face.y);
                                     button(false);
                                 },
                                 [&] { EndDialog(top(), 0); }});
    ASSERT_GE(paintedBeforePress, 1u);
    EXPECT_EQ(draws[0].action, ODA_DRAWENTIRE);
    EXPECT_EQ(draws[0].state, 0u);
    std::vector<UINT> selected;
    // Requests for the whole button or for the focus may come in between; only changes of
    // selection are compared.
    for (std::size_t i = paintedBeforePress; i < draws.size(); ++i)
        if (draws[i].action == ODA_SELECT)
            selected.push_back(draws[i].state);
    // In order: the press selects, moving 100 pixels away deselects, coming back selects, and the
    // release deselects.
    EXPECT_EQ(selected, (std::vector<UINT>{ODS_SELECTED, 0, ODS_SELECTED, 0}));
    EXPECT_EQ(commands(), std::vector<int>{204});
    // 204 is what the WM_COMMAND handler ends the dialog with. The second step would have given 0,
    // so the click itself must have closed it.
    EXPECT_EQ(result, 204);
}

struct EditCase {
    const char* name;
    // A negative VK_SHIFT lets the key go again, so the keys listed between the two are struck
    // with Shift held.
    std::vector<int> keys; // virtual keys; letters are typed in lower case, VK_SHIFT + letter in upper
    std::string text;
    // The expected caret as a character index, with nothing selected: 0 stands before the first
    // character.
    WORD caret;
};

// In the first case A and B give "ab", Left puts the caret at 1, and C goes in there: "acb" with
// the caret at 2. In the last, Shift with two Lefts selects the "bc" of "abc", and X replaces it:
// "ax" with the caret at 2.
const EditCase editCases[] = {
    {"LettersGoInAtTheCaret", {'A', 'B', VK_LEFT, 'C'}, "acb", 2},
    {"BackspaceTakesTheCharacterBefore", {'A', 'B', 'C', VK_LEFT, VK_BACK}, "ac", 1},
    {"DeleteTakesTheCharacterAfter", {'A', 'B', 'C', VK_HOME, VK_DELETE}, "bc", 0},
    {"HomeAndEndGoToTheEnds", {'A', 'B', VK_HOME, 'C', VK_END, 'D'}, "cabd", 4},
    {"BackspaceAtTheStartDoesNothing", {VK_HOME, VK_BACK, 'A'}, "a", 1},
    {"ShiftArrowsSelectAndTypingReplaces", {'A', 'B', 'C', VK_SHIFT, VK_LEFT, VK_LEFT, -VK_SHIFT, 'X'}, "ax", 2},
};

class EditKeys : public DialogTest, public ::testing::WithParamInterface<EditCase> { };

TEST_P(EditKeys, ChangeTheTextAndTheCaret)
{
    const EditCase& c = GetParam();
    char text[32] = {};
    LRESULT selection = 0;
    int changes = 0;
    run(MAKEINTRESOURCE(101), {[&] {
                                   for (int vk : c.keys) {
                                       if (vk == VK_SHIFT)
                                           keyDown(VK_SHIFT);
                                       else if (vk == -VK_SHIFT)
                                           keyUp(VK_SHIFT);
                                       else
                                           key(vk);
                                   }
                               },
                               [&] {
                                   GetDlgItemText(top(), 21, text, sizeof text);
                                   selection = SendDlgItemMessage(top(), 21, EM_GETSEL, 0, 0);
                                   // Each comparison adds 1 when it holds, so changes counts the
                                   // EN_CHANGE notifications from edit 21.
                                   for (const DialogMessage& m : dialogMessages)
                                       changes += m.message == WM_COMMAND && m.wParam == 21 &&
                                                  HIWORD(static_cast<DWORD>(m.lParam)) == EN_CHANGE;
                                   EndDialog(top(), 0);
                               }});
    EXPECT_EQ(std::string(text), c.text);
    // EM_GETSEL packs the start of the selection in the low word and its end in the high word. The
    // two are equal when nothing is selected, so a caret at 2 reads as 0x00020002.
    EXPECT_EQ(selection, static_cast<LRESULT>(MAKELONG(c.caret, c.caret)));
    EXPECT_GE(changes, 1);
}

INSTANTIATE_TEST_SUITE_P(Edit, EditKeys, ::testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlTest, AnEditKeepsToItsLimitAndTellsEveryChangeWithItsHandle)
{
    char text[32] = {};
    std::vector<LPARAM> changes;
    // Kept outside the steps because the expected lParam is built from it after the dialog has
    // gone.
    HWND edit{};
    dialogAnswer = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
        // wParam is the control's id alone; the notification code is in the high word of lParam
        // and the edit's handle in the low word.
        if (message == WM_COMMAND && wParam == 21 && HIWORD(static_cast<DWORD>(lParam)) == EN_CHANGE)
            changes.push_back(lParam);
        return std::nullopt;
    };
    run(MAKEINTRESOURCE(101), {[&] {
                                   edit = item(21);
                                   PostMessage(edit, EM_LIMITTEXT, 3, 0);
                                   type("abcde");
                               },
                               [&] {
                                   GetDlgItemText(top(), 21, text, sizeof text);
                                   EndDialog(top(), 0);
                               }});
    EXPECT_STREQ(text, "abc");
    // The limit of 3 lets a, b and c in. The refused d and e change nothing and so must not be
    // notified.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0], MAKELPARAM(edit.value(), EN_CHANGE));
}

TEST_F(ControlTest, APasswordFieldShowsOneStarACharacterAndKeepsTheText)
{
    char text[32] = {};
    std::uint32_t inkWithText = 0;
    std::uint32_t inkEmpty = 0;
    // Counts the black pixels of a window, leaving out a border one pixel wide so that the frame
    // does not count as text.
    auto inkIn = [](HWND window) {
        RECT rect;
        GetWindowRect(window, &rect);
        std::uint32_t dark = 0;
        for (int y = rect.top + 1; y < rect.bottom - 1; ++y)
            for (int x = rect.left + 1; x < rect.right - 1; ++x)
                dark += pixel(x, y) == 0;
        return dark;
    };
    run(MAKEINTRESOURCE(100), {[&] {
            // The focus goes to another control, as a caret in the password field would add to the
            // ink counted there.
            SetFocus(item(11));
            // Painting is forced here and again after the text is set, because the pixels are read
            // within this same step.
            UpdateWindow(top());
            inkEmpty = inkIn(item(16));
            SetDlgItemText(top(), 16, "Secret");
            UpdateWindow(top());
            inkWithText = inkIn(item(16));
            GetDlgItemText(top(), 16, text, sizeof text);
            EXPECT_EQ(SendDlgItemMessage(top(), 16, EM_GETPASSWORDCHAR, 0, 0), '*');
            capture("password-field");
            EndDialog(top(), 0);
        }});
    // The stars are only how the field is drawn; asking for its text gives the characters
    // themselves.
    EXPECT_STREQ(text, "Secret");
    EXPECT_GT(inkWithText, inkEmpty);
}

// The caret of an edit with the focus, a bar at the start of its empty field: shown, hidden
// after the blink time, shown again; the blink is the layer's own and no window, dialog or
// filter hook ever sees a timer message for it.
TEST_F(ControlTest, TheCaretBlinksOnATimerNoWindowSees)
{
    // The hook is passed as a plain function pointer, so its lambda can capture nothing and the
    // counter has to be static. It is set to 0 on its own line because a static keeps its value if
    // the test runs again in the same process.
    static int timerMessages;
    timerMessages = 0;
    auto hook = [](int, WPARAM, LPARAM lParam) -> LRESULT {
        timerMessages += reinterpret_cast<const MSG*>(lParam)->message == WM_TIMER;
        // 0 lets the message go on its way, so the hook only counts.
        return 0;
    };
    SetWindowsHook(WH_MSGFILTER, hook);
    std::vector<bool> shown;
    auto caretShown = [&] {
        RECT field;
        GetWindowRect(item(21), &field);
        // This point, 3 to the right of the field's corner and 8 below it, lies on the caret's bar
        // while the field is empty.
        return pixel(field.left + 3, field.top + 8) == 0x000000;
    };
    // Builds a step that notes whether the caret shows and then moves the clock on. wait is
    // captured by value because the parameter is gone by the time the step runs.
    auto sampleThenWait = [&](DWORD wait) {
        return [&, wait] {
            UpdateWindow(top());
            shown.push_back(caretShown());
            // The test turns the clock by hand, so it checks the blink to the millisecond without
            // really waiting.
            backend.clock += wait;
        };
    };
    // The samples fall at 0, at one millisecond before the blink time, at the blink time itself
    // and at twice that. The caret is shown in the first two, hidden in the third and shown in the
    // fourth.
    run(MAKEINTRESOURCE(101),
        {sampleThenWait(platform::user::caretBlinkMs - 1), sampleThenWait(1),
         sampleThenWait(platform::user::caretBlinkMs), sampleThenWait(0), [&] { EndDialog(top(), 0); }});
    UnhookWindowsHook(WH_MSGFILTER, hook);
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(timerMessages, 0);
    EXPECT_TRUE(dialogNumbers({WM_TIMER}).empty());
}

// A single-line edit's text stands at the top of the field, level with a label beside it at
// the same height in the template (the field's frame and a pixel lower), not centred in it.
TEST_F(ControlTest, AnEditsTextIsLevelWithItsLabel)
{
    // Gives the topmost row of a window that has a black pixel, or -1 if it has none. The inset
    // keeps a frame out of the search.
    auto inkTop = [](HWND window, int inset) {
        RECT rect;
        GetWindowRect(window, &rect);
        for (int y = rect.top + inset; y < rect.bottom - inset; ++y)
            for (int x = rect.left + inset; x < rect.right - inset; ++x)
                if (pixel(x, y) == 0x000000)
                    return y;
        return -1;
    };
    int label = 0;
    int field = 0;
    run(MAKEINTRESOURCE(101), {[&] {
            // With the focus on 27 the field has no caret, whose bar could otherwise be taken for
            // the top of the text.
            SetFocus(item(27));
            SetDlgItemText(top(), 21, "Old");
            UpdateWindow(top());
            label = inkTop(item(20), 0);
            field = inkTop(item(21), 1);
            EndDialog(top(), 0);
        }});
    // Rules out the -1 of a label with no ink, which would make the difference below meaningless.
    ASSERT_GT(label, 0);
    EXPECT_EQ(field - label, 2);
}

TEST_F(ControlTest, AnIconStaticTakesTheIconsSizeWhateverItsTemplateSays)
{
    std::vector<std::pair<int, int>> sizes;
    HICON shown{};
    run(MAKEINTRESOURCE(100), {[&] {
            HICON icon = LoadIcon(HINSTANCE(), IDI_EXCLAMATION);
            for (int control : {19, 32}) { // no size, and 20 x 20 units
                SendDlgItemMessage(top(), control, STM_SETICON, icon.value(), 0);
                RECT client;
                // A client rectangle starts at 0, 0, so its right and bottom are the width and
                // height.
                GetClientRect(item(control), &client);
                sizes.emplace_back(client.right, client.bottom);
            }
            // The message returns an LRESULT, which is cut down to the 16 bits of a handle before
            // it is compared.
            shown = HICON(static_cast<WORD>(SendDlgItemMessage(top(), 19, STM_GETICON, 0, 0)));
            EndDialog(top(), 0);
        }});
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{32, 32}, {32, 32}}));
    EXPECT_EQ(shown, LoadIcon(HINSTANCE(), IDI_EXCLAMATION));
}

TEST_F(ControlTest, TheSystemIconsAreThereAndOthersAreNot)
{
    for (LPCSTR name : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK})
        EXPECT_TRUE(LoadIcon(HINSTANCE(), name));
    // Loading the same system icon twice gives the same handle, not a second object.
    EXPECT_EQ(LoadIcon(HINSTANCE(), IDI_HAND), LoadIcon(HINSTANCE(), IDI_HAND));
    // With no instance given, only the system's own icons are looked up, and 1 is not the number
    // of one.
    EXPECT_FALSE(LoadIcon(HINSTANCE(), MAKEINTRESOURCE(1)));
    EXPECT_EQ(platform::liveObjects(platform::ObjectKind::Icon), 0) << "the system's icons are permanent";
}

} // namespace
} // namespace usertest
