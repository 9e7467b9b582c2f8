// The saver as an xscreensaver hack on a virtual X display: windows that another program gives
// it (several at once, a preview smaller than the design), a window that does not exist or goes
// away, and the pointer's threshold on a real display.
#include "platform/support/run_support.h"
#include "platform/support/test_process.h"
#include "platform/support/virtual_display.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace hosttest;
using namespace std::chrono_literals;

namespace {

// The virtual display and a client connection of the test's own to make windows and read them.
class HackWindows : public testing::Test {
protected:
    static constexpr int displayWidth = 1600;
    static constexpr int displayHeight = 1200;

    void SetUp() override
    {
        binary = ossivantBinary();
        if (!binary)
            GTEST_SKIP() << "the ossivant binary is not built yet";
        if (!haveTool("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
        scratch.emplace(testing::UnitTest::GetInstance()->current_test_info()->name());
        server.emplace(displayWidth, displayHeight);
        ASSERT_TRUE(server->started()) << "Xvfb did not start";
        displayName = server->name();
        display = XOpenDisplay(displayName.c_str());
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override
    {
        if (display)
            XCloseDisplay(display);
    }

    Window makeWindow(int width, int height, int x = 0, int y = 0)
    {
        Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, unsigned(width),
                                            unsigned(height), 0, 0, WhitePixel(display, DefaultScreen(display)));
        XMapRaised(display, window);
        XSync(display, False);
        return window;
    }

    std::unique_ptr<Process> startSaver(const std::vector<std::string>& options, const std::string& errorName)
    {
        std::vector<std::string> argv{binary->string(), "--profile-dir", (*scratch / "profile").string()};
        argv.insert(argv.end(), options.begin(), options.end());
        return std::make_unique<Process>(
            argv, std::vector<std::string>{"DISPLAY=" + displayName, "XDG_RUNTIME_DIR=" + scratch->path().string()},
            (*scratch / errorName).string());
    }

    Picture grab(Window window)
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        Picture picture{attributes.width, attributes.height, {}};
        XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                                  AllPlanes, ZPixmap);
        if (!image)
            return Picture{};
        picture.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height));
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                picture.pixels[std::size_t(y * picture.width + x)] = std::uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF;
        XDestroyImage(image);
        return picture;
    }

    std::optional<std::filesystem::path> binary;
    std::optional<ScratchFolder> scratch;
    std::optional<VirtualDisplay> server;
    std::string displayName;
    Display* display = nullptr;
};

// The box around the show's frame: the grey metal of its tiles, which leave the design's outer
// two pixels dark.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

Box designFrame(int left, int top, int zoom)
{
    constexpr int inset = 2;
    return Box{left + inset * zoom, top + inset * zoom, left + (640 - inset) * zoom, top + (480 - inset) * zoom};
}

std::optional<Box> frameBox(const Picture& picture)
{
    std::optional<Box> box;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            std::uint32_t p = picture.at(x, y);
            int r = int(p >> 16), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
            if (std::max({r, g, b}) - std::min({r, g, b}) > 24 || r < 64 || r > 230)
                continue;
            if (!box)
                box = Box{x, y, x + 1, y + 1};
            box->left = std::min(box->left, x);
            box->top = std::min(box->top, y);
            box->right = std::max(box->right, x + 1);
            box->bottom = std::max(box->bottom, y + 1);
        }
    return box;
}

// Waits until the frame of the show (drawn once loading is over) stands where it should.
testing::AssertionResult frameShownAt(const std::function<Picture()>& grab, Box expected, int slack,
                                      std::chrono::seconds limit = 40s)
{
    std::optional<Box> last;
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        last = frameBox(grab());
        if (last && std::abs(last->left - expected.left) <= slack && std::abs(last->top - expected.top) <= slack &&
            std::abs(last->right - expected.right) <= slack && std::abs(last->bottom - expected.bottom) <= slack)
            return testing::AssertionSuccess();
        std::this_thread::sleep_for(200ms);
    }
    if (!last)
        return testing::AssertionFailure() << "no frame was shown";
    return testing::AssertionFailure() << "the frame stands at " << last->left << "," << last->top << " to "
                                       << last->right << "," << last->bottom << ", not " << expected.left << ","
                                       << expected.top << " to " << expected.right << "," << expected.bottom;
}

std::string hex(Window window) { return "0x" + (std::ostringstream() << std::hex << window).str(); }

} // namespace

TEST_F(HackWindows, TwoWindowsAtOnceEachShowTheWholeFrame)
{
    // The larger window is not a whole multiple of the design: zoom 1, the design centred.
    Window large = makeWindow(800, 600);
    Window small = makeWindow(640, 480, 800, 0);
    auto first = startSaver({"--window-id", hex(large)}, "first.err");
    auto second = startSaver({"-window-id", std::to_string(small)}, "second.err");
    EXPECT_TRUE(frameShownAt([&] { return grab(large); }, designFrame(80, 60, 1), 1));
    EXPECT_TRUE(frameShownAt([&] { return grab(small); }, designFrame(0, 0, 1), 1));
    EXPECT_TRUE(first->running());
    EXPECT_FALSE(first->waitForExit(0s).has_value()) << readText(*scratch / "first.err");
    EXPECT_FALSE(second->waitForExit(0s).has_value()) << readText(*scratch / "second.err");
}

TEST_F(HackWindows, PreviewSmallerThanTheDesignGetsTheWholePictureScaledDown)
{
    Window preview = makeWindow(300, 200);
    std::vector<std::string> argv{binary->string(), "--profile-dir", (*scratch / "profile").string(), "--root"};
    Process hack(argv,
                 {"DISPLAY=" + displayName, "XDG_RUNTIME_DIR=" + scratch->path().string(),
                  "XSCREENSAVER_WINDOW=" + hex(preview)},
                 (*scratch / "preview.err").string());
    // 640 x 480 into 300 x 200: 266 x 200, centred; the dark edge shrinks to a pixel.
    EXPECT_TRUE(frameShownAt([&] { return grab(preview); }, Box{18, 1, 282, 199}, 1));
    Picture shot = grab(preview);
    EXPECT_EQ(countColour(shot, 0, 0, 0, 17, 200), 17 * 200) << "the margins are black";
    EXPECT_EQ(countColour(shot, 0, 283, 0, 300, 200), 17 * 200);
    EXPECT_FALSE(hack.waitForExit(0s).has_value()) << readText(*scratch / "preview.err");
}

TEST_F(HackWindows, WindowThatDoesNotExistCannotBeDrawnInOrGoesAwayEndsWithOneLineAndCode3)
{
    auto missing = startSaver({"--window-id", "0x7fffff0"}, "missing.err");
    EXPECT_EQ(missing->waitForExit(20s), 3);
    std::string message = readText(*scratch / "missing.err");
    EXPECT_NE(message.find("ossivant: there is no window 0x7fffff0"), std::string::npos) << message;

    Window inputOnly =
        XCreateWindow(display, DefaultRootWindow(display), 0, 0, 640, 480, 0, 0, InputOnly, CopyFromParent, 0, nullptr);
    XMapRaised(display, inputOnly);
    XSync(display, False);
    auto undrawable = startSaver({"--window-id", hex(inputOnly)}, "input-only.err");
    EXPECT_EQ(undrawable->waitForExit(20s), 3);
    message = readText(*scratch / "input-only.err");
    EXPECT_EQ(message, "ossivant: window " + hex(inputOnly) + " is an input-only window, which cannot be drawn in\n");

    Window doomed = makeWindow(640, 480);
    auto saver = startSaver({"--window-id", hex(doomed)}, "gone.err");
    EXPECT_TRUE(frameShownAt([&] { return grab(doomed); }, designFrame(0, 0, 1), 1));
    XDestroyWindow(display, doomed);
    XSync(display, False);
    EXPECT_EQ(saver->waitForExit(20s), 3);
    for (const char* file : {"missing.err", "input-only.err", "gone.err"}) {
        std::string text = readText(*scratch / file);
        EXPECT_EQ(text.find("X Error"), std::string::npos) << text;
        EXPECT_NE(text.find("ossivant: "), std::string::npos) << file;
    }
}

namespace {

constexpr const char* daemonUser = "ossivant-test";

// The processes whose program is this file.
std::vector<pid_t> processesOf(const std::filesystem::path& program)
{
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::error_code error;
        auto exe = std::filesystem::read_symlink(entry.path() / "exe", error);
        if (!error && exe == program)
            found.push_back(pid_t(std::stoi(entry.path().filename().string())));
    }
    return found;
}

std::filesystem::path programOf(pid_t process)
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/" + std::to_string(process) + "/exe", error);
}

pid_t parentOf(pid_t process)
{
    std::istringstream stat(readText("/proc/" + std::to_string(process) + "/stat"));
    std::string field;
    // The name in brackets may hold blanks; the parent follows it and the state.
    std::getline(stat, field, ')');
    char state = 0;
    pid_t parent = 0;
    stat >> state >> parent;
    return parent;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::seconds limit)
{
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        if (condition())
            return true;
        std::this_thread::sleep_for(200ms);
    }
    return condition();
}

} // namespace

// xscreensaver refuses to run hacks as root, so the daemon runs as a user of its own.
TEST_F(HackWindows, XscreensaverDaemonRunsTheHackInItsWindowAndEndsIt)
{
    for (const char* tool : {"xscreensaver", "xscreensaver-command", "runuser"})
        if (!haveTool(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    if (run(std::string("id -u ") + daemonUser + " >/dev/null 2>&1") != 0) {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the user " << daemonUser << " is missing and only root can add it";
        ASSERT_EQ(run(std::string("useradd --no-create-home --shell /bin/sh ") + daemonUser), 0);
    }
    // A copy of the program and a home the user can reach, wherever the build lies.
    auto home = *scratch / "home";
    std::filesystem::create_directories(home);
    auto hack = *scratch / "ossivant";
    std::filesystem::copy_file(*binary, hack);
    std::ofstream(home / ".xscreensaver") << "mode: one\nselected: 0\nsplash: False\nlock: False\nfade: False\n"
                                             "unfade: False\ntimeout: 0:30:00\nprograms: \"Ossivant\" "
                                          << hack.string() << " --root -fps --sound none \\n\n";
    ASSERT_EQ(run("chmod 755 " + scratch->path().string() + " " + hack.string() + " && chown -R " + daemonUser + " " +
                  home.string()),
              0);
    std::string asUser =
        std::string("runuser -u ") + daemonUser + " -- env HOME=" + home.string() + " DISPLAY=" + displayName + " ";
    auto log = *scratch / "daemon.log";
    Process daemon({"sh", "-c", asUser + "xscreensaver -no-splash -verbose"}, {}, log.string());
    ASSERT_TRUE(waitUntil([&] { return run(asUser + "xscreensaver-command -time >/dev/null 2>&1") == 0; }, 20s))
        << readText(log);

    ASSERT_EQ(run(asUser + "xscreensaver-command -activate >/dev/null 2>&1"), 0);
    EXPECT_TRUE(waitUntil([&] { return processesOf(hack).size() == 1; }, 20s)) << readText(log);
    // The daemon's window covers the display: zoom 2, the design centred on an 800 x 600 screen.
    EXPECT_TRUE(frameShownAt([&] { return grab(DefaultRootWindow(display)); }, designFrame(160, 120, 2), 2))
        << readText(log);
    auto hacks = processesOf(hack);
    ASSERT_EQ(hacks.size(), 1u);
    pid_t runner = parentOf(hacks.front());
    auto runnerProgram = programOf(runner);
    ASSERT_EQ(runnerProgram.filename(), "xscreensaver-gfx");

    // The daemon ends the hack through the process that runs it, with one SIGTERM each. Now and
    // then that process misses its signal (it comes as it goes to sleep) and runs on with the hack;
    // the daemon sends no other, so the test sends it again as the daemon did.
    ASSERT_EQ(run(asUser + "xscreensaver-command -deactivate >/dev/null 2>&1"), 0);
    bool ended = waitUntil([&] { return processesOf(hack).empty(); }, 5s);
    for (int again = 0; !ended && again < 3 && programOf(runner) == runnerProgram; ++again) {
        ::kill(runner, SIGTERM);
        ended = waitUntil([&] { return processesOf(hack).empty(); }, 5s);
    }
    EXPECT_TRUE(ended) << "the hack is still running:\n" << readText(log);
    run(asUser + "xscreensaver-command -exit >/dev/null 2>&1");
    EXPECT_TRUE(daemon.waitForExit(20s).has_value());
    std::string text = readText(log);
    EXPECT_NE(text.find("forked \"" + hack.string()), std::string::npos) << text;
    for (const char* trouble : {"crashed", "exited with status", "X Error"})
        EXPECT_EQ(text.find(trouble), std::string::npos) << trouble << " in:\n" << text;
}

// Under X11 a move ends the saver once it adds up to more than three pixels of the screen from
// where the pointer stood, whatever the zoom: three one-pixel moves do not, the fourth does.
TEST_F(HackWindows, PointerThresholdIsThreeScreenPixelsAtEveryZoom)
{
    if (!haveTool("xdotool"))
        GTEST_SKIP() << "xdotool is not installed (scripts/setup installs it)";
    struct Case {
        std::vector<std::string> options;
        Box frame;
    };
    const Case cases[] = {
        {{"--zoom", "1", "/s"}, designFrame(480, 360, 1)},
        {{"/s"}, designFrame(160, 120, 2)},
        {{"--window", "--zoom", "2"}, designFrame(160, 120, 2)},
    };
    std::string xdotool = "DISPLAY=" + displayName + " xdotool ";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        ASSERT_EQ(run(xdotool + "mousemove 700 500"), 0);
        auto saver = startSaver(c.options, "saver.err");
        ASSERT_TRUE(frameShownAt([&] { return grab(DefaultRootWindow(display)); }, c.frame, 2));
        for (const char* move : {"0 0", "1 0", "0 0", "0 1", "1 0"}) {
            ASSERT_EQ(run(xdotool + "mousemove_relative -- " + move), 0);
            std::this_thread::sleep_for(300ms);
        }
        EXPECT_FALSE(saver->waitForExit(1s).has_value()) << "a move of three pixels ended the saver";
        ASSERT_EQ(run(xdotool + "mousemove_relative -- 0 1"), 0);
        EXPECT_EQ(saver->waitForExit(15s), 0) << "a move of four pixels did not end the saver";
    }
}

// A window over part of the one the saver was given, then gone, as xscreensaver's unlock dialog
// or a settings dialog over its preview is. The window's owner may paint its own background
// there after the saver has answered the exposure, as a toolkit does: the saver must still end
// up showing its picture there, not leave it so until the show next draws there.
TEST_F(HackWindows, WhatAWindowAboveUncoversIsShownAgain)
{
    Window given = makeWindow(640, 480);
    auto saver = startSaver({"--window-id", hex(given)}, "saver.err");
    ASSERT_TRUE(frameShownAt([&] { return grab(given); }, designFrame(0, 0, 1), 1));
    // The frame's left edge, which the show never draws again.
    auto leftEdge = [&] {
        Picture shot = grab(given);
        std::vector<std::uint32_t> edge;
        for (int y = 100; y < 300; ++y)
            for (int x = 0; x < 30; ++x)
                edge.push_back(shot.at(x, y));
        return edge;
    };
    const std::vector<std::uint32_t> shown = leftEdge();
    Window above = makeWindow(200, 300, 0, 50);
    std::this_thread::sleep_for(300ms);
    XDestroyWindow(display, above);
    XSync(display, False);
    std::this_thread::sleep_for(30ms);
    GC gc = XCreateGC(display, given, 0, nullptr);
    XSetForeground(display, gc, BlackPixel(display, DefaultScreen(display)));
    XFillRectangle(display, given, gc, 0, 50, 200, 300);
    XFreeGC(display, gc);
    XSync(display, False);
    EXPECT_TRUE(waitUntil([&] { return leftEdge() == shown; }, 5s)) << "the uncovered part stays black";
    EXPECT_FALSE(saver->waitForExit(0s).has_value()) << readText(*scratch / "saver.err");
}

// The settings preview's window grows and shrinks with its dialog: the picture follows, centred
// or scaled down whole, though the program keeps the screen it laid out at the start.
TEST_F(HackWindows, AGivenWindowThatChangesSizeShowsThePictureFittedAgain)
{
    Window given = makeWindow(640, 480);
    auto saver = startSaver({"--window-id", hex(given)}, "saver.err");
    ASSERT_TRUE(frameShownAt([&] { return grab(given); }, designFrame(0, 0, 1), 1));
    XResizeWindow(display, given, 960, 720);
    XSync(display, False);
    EXPECT_TRUE(frameShownAt([&] { return grab(given); }, designFrame(160, 120, 1), 1, 10s));
    XResizeWindow(display, given, 320, 300);
    XSync(display, False);
    // 320 x 240 from the top of 30: the dark edge shrinks to a pixel.
    EXPECT_TRUE(frameShownAt([&] { return grab(given); }, Box{1, 31, 319, 269}, 1, 10s));
    EXPECT_FALSE(saver->waitForExit(0s).has_value()) << readText(*scratch / "saver.err");
}
