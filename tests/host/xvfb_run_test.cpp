// The real SDL2 host on a virtual X display at 1920 x 1080: the saver starts full screen,
// shows its status line or, once loaded, its picture, and a key ends it with exit code 0.
#include "run_support.h"
#include "test_process.h"
#include "virtual_display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace hosttest;

namespace {

// The status line is white text near the top left, left of the centred design area; it stands
// there only the few seconds of loading, which a slow screen grab on a busy machine can miss, so
// the loaded picture in the design area (zoom 2: 1280 x 960 from 320, 60) counts as well.
bool saverShown(const Picture& picture)
{
    if (picture.width != 1920 || picture.height != 1080)
        return false;
    if (countColour(picture, 0xFFFFFF, 0, 0, 300, 60) > 50)
        return true;
    int lit = 0;
    for (int y = 60; y < 1020; ++y)
        for (int x = 320; x < 1600; ++x)
            lit += (picture.pixels[std::size_t(y) * 1920 + std::size_t(x)] & 0xFFFFFF) != 0;
    return lit > 100000;
}

bool saverOnScreen(const std::string& display, const ScratchFolder& scratch)
{
    auto shot = scratch / "screen.xwd";
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        if (run("xwd -root -silent -display " + display + " -out " + shot.string() + " 2>/dev/null") == 0) {
            auto picture = readXwd(shot);
            if (picture && saverShown(*picture))
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

} // namespace

TEST(XvfbRun, SaverShowsOnTheScreenAndAKeyEndsIt)
{
    auto binary = ossivantBinary();
    if (!binary)
        GTEST_SKIP() << "the ossivant binary is not built yet";
    for (const char* tool : {"Xvfb", "xwd", "xdotool"})
        if (!haveTool(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    ScratchFolder scratch("xvfb");
    VirtualDisplay server(1920, 1080);
    ASSERT_TRUE(server.started()) << "Xvfb did not start";
    const std::string& display = server.name();

    Process saver({binary->string(), "--profile-dir", (scratch / "profile").string(), "/s"},
                  {"DISPLAY=" + display, "XDG_RUNTIME_DIR=" + scratch.path().string()},
                  (scratch / "saver.err").string());
    ASSERT_TRUE(saver.running());
    ASSERT_TRUE(saverOnScreen(display, scratch)) << "neither the status line nor the picture on the screen";
    EXPECT_EQ(run("DISPLAY=" + display + " xdotool key space"), 0);
    EXPECT_EQ(saver.waitForExit(std::chrono::seconds(30)), 0) << readText(scratch / "saver.err");
}
