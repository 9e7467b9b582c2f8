// Running the dialogs of tests/platform/user/fixtures/fixture.rc on the scripted backend: each step
// runs when the dialog waits for input, and queues the input of that moment.
#pragma once

#include "platform/kernel.h"
#include "user_fixture.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

const platform::ResourceModule& userFixtureResources();

namespace usertest {

struct DialogMessage {
    HWND dialog;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The procedure every test dialog runs: records, answers through dialogAnswer when that
// gives a value, else takes WM_INITDIALOG (TRUE) and ends on the commands of OK and Cancel.
BOOL testDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
extern std::function<std::optional<BOOL>(HWND, UINT, WPARAM, LPARAM)> dialogAnswer;
extern std::vector<DialogMessage> dialogMessages;

class DialogTest : public UserTest {
protected:
    using Step = std::function<void()>;

    void SetUp() override;
    void TearDown() override;

    HINSTANCE instance() const;
    // Runs the dialog with the steps; after the last one nothing more arrives and the run ends.
    int run(LPCSTR name, std::vector<Step> steps, HWND owner = HWND());
    // Runs the steps from a plain message loop, until the last one has run.
    void runSteps(std::vector<Step> steps);
    // Input arriving now.
    void key(int vk);
    void keyDown(int vk);
    void keyUp(int vk);
    void type(const std::string& text);
    void mouseTo(int x, int y);
    void button(bool down); // the left button, where the mouse was moved
    void click(int x, int y);
    // The dialog on top, its control, and the control's centre on the screen.
    HWND top() const;
    HWND item(int id) const;
    POINT centreOf(HWND window) const;
    std::vector<UINT> dialogNumbers(std::vector<UINT> only = {});
    // The ids of the clicks (BN_CLICKED commands) the dialog received, in order.
    std::vector<int> commands();
    // Writes the screen to build/<name>.png, for looking at.
    void capture(const std::string& name) const;

private:
    std::vector<Step> steps_;
    std::size_t nextStep_ = 0;
    POINT mouse_{}; // where the scripted mouse was last moved
};

int id(HWND control);

} // namespace usertest
