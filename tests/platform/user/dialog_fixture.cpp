// The dialog tests' procedure, steps and input helpers.
#include "dialog_fixture.h"

#include "gdi/display.h"
#include "gdi/png.h"
#include "user/dialog_manager.h"

namespace usertest {

// Plays a scripted dialog session. A test hands over a list of steps, and the backend's idle
// callback runs the next one whenever a message loop finds nothing to do; what the step queues is
// then handled before the following step runs. Once the list is used up, the callback reports that
// nothing more will come, which ends the run. The dialog procedure records what it receives in a
// global list that the query helpers filter afterwards.
std::function<std::optional<BOOL>(HWND, UINT, WPARAM, LPARAM)> dialogAnswer;
std::vector<DialogMessage> dialogMessages;

// Recording comes first, so a message shows up in the list even when dialogAnswer deals with it.
// An answer of FALSE is still an answer and stops here; an empty optional goes on to the defaults
// below.
BOOL testDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    dialogMessages.push_back(DialogMessage{dialog, message, wParam, lParam});
    if (dialogAnswer)
        if (std::optional<BOOL> answer = dialogAnswer(dialog, message, wParam, lParam))
            return *answer;
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        EndDialog(dialog, wParam);
        return TRUE;
    }
    return FALSE;
}

void DialogTest::SetUp()
{
    UserTest::SetUp();
    platform::gdi::initDisplay(640, 480, 24);
    // These two are globals that outlive the test object, so what an earlier test left must go
    // before a dialog opens.
    dialogAnswer = nullptr;
    dialogMessages.clear();
    backend.idleEnds = true;
    backend.onIdle = [this] {
        if (nextStep_ >= steps_.size())
            return false;
        // The index moves on before the step's body runs. A step may open a nested dialog, whose
        // own loop comes back here and must get the following step, not the same one again.
        steps_[nextStep_++]();
        // A step stands for a message handler: the loop looks at its state again after it.
        PostMessage(HWND(), WM_NULL, 0, 0);
        return true;
    };
}

void DialogTest::TearDown()
{
    // The callback holds this, and dialogAnswer may hold references to locals of a test body that
    // has already returned, so both go before the base class tears down.
    backend.onIdle = nullptr;
    dialogAnswer = nullptr;
    UserTest::TearDown();
}

HINSTANCE DialogTest::instance() const { return platform::registerModule(userFixtureResources(), "DIALOGS"); }

// Not to be called from inside a step: replacing steps_ would destroy the function being executed.
// A step that needs a nested dialog calls DialogBox itself.
int DialogTest::run(LPCSTR name, std::vector<Step> steps, HWND owner)
{
    steps_ = std::move(steps);
    nextStep_ = 0;
    return DialogBox(instance(), name, owner, testDialogProcedure);
}

void DialogTest::runSteps(std::vector<Step> steps)
{
    steps_ = std::move(steps);
    nextStep_ = 0;
    MSG message;
    // Steps run inside GetMessage, and the WM_NULL posted after each makes it return, so the count
    // is checked again. The loop stops once the last step has run, so input queued by a step needs
    // a later step to be sure of being handled.
    while (nextStep_ < steps_.size() && GetMessage(&message, HWND(), 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

void DialogTest::key(int vk)
{
    keyDown(vk);
    keyUp(vk);
}

void DialogTest::keyDown(int vk) { backend.at(backend.clock, InputEvent{.kind = InputEvent::Kind::KeyDown, .vk = vk}); }
void DialogTest::keyUp(int vk) { backend.at(backend.clock, InputEvent{.kind = InputEvent::Kind::KeyUp, .vk = vk}); }

void DialogTest::type(const std::string& text)
{
    for (char c : text) {
        bool upper = c >= 'A' && c <= 'Z';
        if (upper)
            keyDown(VK_SHIFT);
        // Key codes of letters are those of the capitals: 'a' is 97 - 97 + 65 = 65, and 'A' is the
        // same key with Shift held. Digits and the space are their own codes, but punctuation is
        // not.
        key(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if (upper)
            keyUp(VK_SHIFT);
    }
}

void DialogTest::mouseTo(int x, int y)
{
    mouse_ = POINT{std::int16_t(x), std::int16_t(y)};
    backend.at(backend.clock, InputEvent{.kind = InputEvent::Kind::MouseMove, .x = x, .y = y});
}

// Sends one half of a click at the place of the last mouseTo, so a test can move between press and
// release.
void DialogTest::button(bool down)
{
    backend.at(backend.clock, InputEvent{.kind = down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp,
                                         .x = mouse_.x,
                                         .y = mouse_.y});
}

void DialogTest::click(int x, int y)
{
    mouseTo(x, y);
    backend.at(backend.clock, InputEvent{.kind = InputEvent::Kind::ButtonDown, .x = x, .y = y});
    backend.at(backend.clock, InputEvent{.kind = InputEvent::Kind::ButtonUp, .x = x, .y = y});
}

HWND DialogTest::top() const
{
    std::vector<HWND> open = platform::user::openDialogs();
    return open.empty() ? HWND() : open.back();
}

HWND DialogTest::item(int id) const { return GetDlgItem(top(), id); }

POINT DialogTest::centreOf(HWND window) const
{
    RECT rect;
    GetWindowRect(window, &rect);
    return POINT{std::int16_t((rect.left + rect.right) / 2), std::int16_t((rect.top + rect.bottom) / 2)};
}

// An empty filter lets all numbers through. The whole record is cleared, including messages the
// filter left out, so commands() has to be called before this.
std::vector<UINT> DialogTest::dialogNumbers(std::vector<UINT> only)
{
    std::vector<UINT> out;
    for (const DialogMessage& m : dialogMessages)
        if (only.empty() || std::find(only.begin(), only.end(), m.message) != only.end())
            out.push_back(m.message);
    dialogMessages.clear();
    return out;
}

std::vector<int> DialogTest::commands()
{
    std::vector<int> out;
    // The id is in wParam and the notification in the high word of lParam. BN_CLICKED is 0, so a
    // command sent with an lParam of 0 counts as a click as well.
    for (const DialogMessage& m : dialogMessages)
        if (m.message == WM_COMMAND && HIWORD(static_cast<DWORD>(m.lParam)) == BN_CLICKED)
            out.push_back(m.wParam);
    return out;
}

void DialogTest::capture(const std::string& name) const
{
    platform::gdi::writePng(platform::gdi::screenSurface(), std::string(OSSIVANT_BINARY_DIR) + "/" + name + ".png");
}

int id(HWND control) { return GetDlgCtrlID(control); }

} // namespace usertest
