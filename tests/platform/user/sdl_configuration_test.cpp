// A dialog on the SDL2 host under Xvfb, as configuration mode shows it: an ordinary window
// titled "Ossivant" at the saver's zoom, the mouse in desktop coordinates, and closing the
// window cancelling the dialog. A second thread plays the user from outside, with xdotool,
// xwd and an X client message, and never touches the layer.
#include "dialog_fixture.h"
#include "platform/support/virtual_display.h"

#include "gdi/display.h"
#include "host/host.h"
#include "host/sdl/sdl_backend.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace usertest {
namespace {

bool haveTool(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null").c_str()) == 0;
}

std::string output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        ::pclose(pipe);
    }
    return text;
}

// The colour of one pixel of the window, 0x00RRGGBB on the 24-bit screen of Xvfb.
unsigned long pixelOf(Display* x, unsigned long window, int left, int top)
{
    XImage* image = XGetImage(x, window, left, top, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return ~0ul;
    unsigned long value = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return value;
}

// Waits until the window shows that colour at that place, for at most ten seconds.
bool waitForColour(const std::string& display, unsigned long window, int left, int top, unsigned long colour)
{
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return false;
    bool seen = false;
    for (int tries = 0; tries < 200 && !seen; ++tries) {
        seen = pixelOf(x, window, left, top) == colour;
        if (!seen)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(x);
    return seen;
}

// Asks the window to close, as a window manager's close button does.
void closeWindow(const std::string& display, unsigned long window)
{
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, window, False, NoEventMask, &event);
    XCloseDisplay(x);
}

class SdlConfiguration : public DialogTest {
protected:
    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "xdotool"})
            if (!haveTool(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
        DialogTest::SetUp();
    }
};

TEST_F(SdlConfiguration, TheMouseWorksInDesktopCoordinatesAndClosingTheWindowCancels)
{
    hosttest::VirtualDisplay display(1920, 1080);
    ASSERT_TRUE(display.started()) << "Xvfb did not start";
    ::setenv("DISPLAY", display.name().c_str(), 1);
    std::string error;
    auto sdl = platform::host::SdlBackend::create(
        platform::host::SdlConfig{.placement = platform::host::Placement::Window, .audio = false}, error);
    ASSERT_TRUE(sdl) << error;
    EXPECT_EQ(sdl->zoom(), 2) << "the largest zoom of the 640 x 480 design that fits 1920 x 1080";
    platform::gdi::initDisplay(sdl->screenWidth(), sdl->screenHeight(), 24);
    platform::host::setBackend(sdl.get());
    platform::resetWindowing();

    // On the desktop, dialog 100's window-menu box has its grey face at (21, 5) and its check box
    // "Check box" has its middle row at 23 + 32 + 12, the box's cross starting at (42, 62); the
    // window shows every desktop pixel as 2 x 2. (Without a window manager the host window may
    // never get the focus, so the caption's colour is not asked for.)
    std::string windowName;
    bool dialogShown = false;
    bool checkShown = false;
    std::thread user([&] {
        std::string id;
        for (int tries = 0; tries < 100 && id.empty(); ++tries) {
            id = output("DISPLAY=" + display.name() + " xdotool search --onlyvisible --name '^Ossivant$' 2>/dev/null");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (id.empty())
            return;
        std::string window = id.substr(0, id.find('\n'));
        unsigned long handle = std::stoul(window);
        windowName = output("DISPLAY=" + display.name() + " xdotool getwindowname " + window);
        dialogShown = waitForColour(display.name(), handle, 2 * 21, 2 * 5, 0xC0C0C0);
        EXPECT_EQ(std::system(("DISPLAY=" + display.name() + " xdotool mousemove --window " + window + " " +
                               std::to_string(2 * 60) + " " + std::to_string(2 * 67) + " click 1")
                                  .c_str()),
                  0);
        checkShown = waitForColour(display.name(), handle, 2 * 42, 2 * 62, 0x000000);
        closeWindow(display.name(), handle);
    });
    int result = DialogBox(instance(), MAKEINTRESOURCE(100), HWND(), testDialogProcedure);
    user.join();
    platform::host::setBackend(nullptr);
    platform::resetWindowing();
    sdl.reset();
    ::unsetenv("DISPLAY");
    EXPECT_EQ(windowName, "Ossivant\n");
    EXPECT_TRUE(dialogShown) << "the window-menu box, zoomed";
    EXPECT_TRUE(checkShown) << "the cross of the clicked check box";
    EXPECT_EQ(commands(), (std::vector<int>{11, IDCANCEL})) << "the click, then the close";
    EXPECT_EQ(result, IDCANCEL);
}

} // namespace
} // namespace usertest
