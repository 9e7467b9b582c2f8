// The real SDL2 host on a virtual X display at 1920 x 1080: the saver starts full screen,
// shows its status line or, once loaded, its picture, and a key ends it with exit code 0; it
// opens the sound output only when the show has sound, and holds the keyboard and pointer only
// when it is password protected; its window carries the program's icon for the desktop; it
// leaves the display's own screen saver on and starts no session bus.
#include "platform/support/run_support.h"
#include "platform/support/test_process.h"
#include "platform/support/virtual_display.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>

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

// Threads of the process whose names begin so.
int threadsNamed(pid_t pid, const std::string& prefix)
{
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        std::string name = readText(task.path() / "comm");
        count += name.rfind(prefix, 0) == 0;
    }
    return count;
}

// What another client gets when it tries to take the keyboard and pointer, released again at
// once. The saver takes them once its window has the focus, which may come a little after its
// first picture: a grab that succeeds is tried again for a few seconds.
int grabOutcome(Display* display)
{
    ::Window root = DefaultRootWindow(display);
    int keyboard = GrabSuccess, pointer = GrabSuccess;
    for (int tries = 0; tries < 30 && keyboard == GrabSuccess && pointer == GrabSuccess; ++tries) {
        if (tries > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        keyboard = XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
        pointer = XGrabPointer(display, root, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        XUngrabKeyboard(display, CurrentTime);
        XUngrabPointer(display, CurrentTime);
        XSync(display, False);
    }
    return keyboard == pointer ? keyboard : -1;
}

// The size of the icon a top-level window of the display carries for the desktop (its first
// image of _NET_WM_ICON), and how many of its pixels are opaque; none when no window has one.
std::optional<std::tuple<long, long, int>> windowIcon(Display* display)
{
    Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    std::optional<std::tuple<long, long, int>> found;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], icon, 0, 1 << 16, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success &&
            data && items >= 2) {
            const auto* values = reinterpret_cast<const long*>(data);
            long width = values[0], height = values[1];
            int opaque = 0;
            for (unsigned long at = 2; at < items && at < 2 + std::size_t(width * height); ++at)
                opaque += (values[at] >> 24 & 0xFF) == 0xFF;
            found = std::tuple{width, height, opaque};
        }
        if (data)
            XFree(data);
    }
    if (children)
        XFree(children);
    return found;
}

// The saver's window: the mapped top-level window of the display, none while there is none.
std::optional<::Window> mappedTopLevel(Display* display)
{
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    std::optional<::Window> found;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

// Whether the window comes to stand mapped over the whole screen within a few seconds.
bool coversTheScreen(Display* display, ::Window window)
{
    for (int tries = 0; tries < 100; ++tries) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
            attributes.x == 0 && attributes.y == 0 && attributes.width == 1920 && attributes.height == 1080)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// The state letter of the process in /proc ('T' when it is stopped).
char processState(pid_t pid)
{
    std::string stat = readText("/proc/" + std::to_string(pid) + "/stat");
    auto end = stat.rfind(')');
    return end == std::string::npos || end + 2 >= stat.size() ? '?' : stat[end + 2];
}

// An X protocol trace of every client that connects through a display of its own, written to
// a file: xtrace between the clients and the real server, on the first free display number
// from a start that differs from process to process.
class TracedDisplay {
public:
    TracedDisplay(const std::string& server, const std::filesystem::path& trace)
    {
        for (int number = 400 + ::getpid() % 500, tries = 0; tries < 20 && !started(); ++number, ++tries) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
                continue;
            name_ = ":" + std::to_string(number);
            proxy_ = std::make_unique<Process>(
                std::vector<std::string>{"xtrace", "-n", "-d", server, "-D", name_, "-o", trace.string()},
                std::vector<std::string>{});
            for (int wait = 0; wait < 50 && !listening(); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (!listening())
                proxy_.reset();
        }
    }

    bool started() const { return proxy_ != nullptr; }
    const std::string& name() const { return name_; }

private:
    bool listening() const { return std::filesystem::exists("/tmp/.X11-unix/X" + name_.substr(1)); }

    std::string name_;
    std::unique_ptr<Process> proxy_;
};

class XvfbRun : public testing::Test {
protected:
    void SetUp() override
    {
        if (!binary_)
            GTEST_SKIP() << "the ossivant binary is not built yet";
        for (const char* tool : {"Xvfb", "xwd", "xdotool"})
            if (!haveTool(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
        ASSERT_TRUE(server_.started()) << "Xvfb did not start";
    }

    // The saver in its full-screen mode, by default on SDL's dummy sound driver: a test machine
    // has no sound card, and the dummy one paces its thread as a card would. It connects to
    // display, when given, instead of the test's server, with environment added.
    std::unique_ptr<Process> startSaver(const std::vector<std::string>& options,
                                        const std::string& soundDriver = "dummy", const std::string& display = {},
                                        std::vector<std::string> environment = {})
    {
        std::vector<std::string> argv{binary_->string(), "--profile-dir", (scratch_ / "profile").string()};
        argv.insert(argv.end(), options.begin(), options.end());
        if (std::find(options.begin(), options.end(), "--window") == options.end())
            argv.push_back("/s"); // --window runs the saver itself and takes no command line after it
        environment.insert(environment.end(),
                           {"DISPLAY=" + (display.empty() ? server_.name() : display),
                            "XDG_RUNTIME_DIR=" + scratch_.path().string(), "SDL_AUDIODRIVER=" + soundDriver});
        return std::make_unique<Process>(argv, environment, (scratch_ / "saver.err").string());
    }

    // The profile's password protection, "0" or "1".
    void setProtection(const char* protection)
    {
        std::filesystem::create_directories(scratch_ / "profile");
        std::ofstream(scratch_ / "profile" / "control.ini")
            << "[ScreenSaver.Ossivant]\nPWProtected=" << protection << "\n";
    }

    // Why a saver was not seen: whether it is still running, and what it wrote.
    std::string notSeen(Process& saver)
    {
        std::optional<int> code = saver.waitForExit(std::chrono::seconds(1));
        return (code ? "the saver ended with code " + std::to_string(*code) : std::string("the saver still runs")) +
               "; it wrote: " + readText(scratch_ / "saver.err");
    }

    testing::AssertionResult shown(Process& saver)
    {
        if (saver.running() && saverOnScreen(server_.name(), scratch_))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "neither the status line nor the picture on the screen: " << notSeen(saver);
    }

    std::optional<std::filesystem::path> binary_ = ossivantBinary();
    ScratchFolder scratch_{"xvfb"};
    VirtualDisplay server_{1920, 1080};
};

} // namespace

TEST_F(XvfbRun, SaverShowsOnTheScreenAndAKeyEndsIt)
{
    std::unique_ptr<Process> saver = startSaver({});
    ASSERT_TRUE(shown(*saver));
    EXPECT_EQ(run("DISPLAY=" + server_.name() + " xdotool key space"), 0);
    EXPECT_EQ(saver->waitForExit(std::chrono::seconds(30)), 0) << readText(scratch_ / "saver.err");
}

// SIGTERM is how xscreensaver ends a hack: it ends the process, whatever the saver would say to a
// request to close, even a protected one.
TEST_F(XvfbRun, SigtermEndsTheSaverAtOnce)
{
    for (const char* protection : {"0", "1"}) {
        SCOPED_TRACE(std::string("protection ") + protection);
        setProtection(protection);
        std::unique_ptr<Process> saver = startSaver({});
        ASSERT_TRUE(shown(*saver));
        ::kill(saver->pid(), SIGTERM);
        EXPECT_EQ(saver->waitForExit(std::chrono::seconds(5)), -1) << readText(scratch_ / "saver.err");
    }
}

// The show asks for the output as its window opens, before its first picture; the output
// closes again after a silence, so its thread is looked for over the first three seconds.
TEST_F(XvfbRun, OnlyAShowWithSoundHasASoundThread)
{
    for (auto [mode, threads] : {std::pair{"none", 0}, std::pair{"full", 1}}) {
        SCOPED_TRACE(std::string("sound ") + mode);
        std::unique_ptr<Process> saver = startSaver({"--sound", mode});
        int most = 0;
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
             std::chrono::steady_clock::now() < end && most < threads;
             std::this_thread::sleep_for(std::chrono::milliseconds(20)))
            most = std::max(most, threadsNamed(saver->pid(), "SDLAudio"));
        ASSERT_TRUE(shown(*saver));
        EXPECT_EQ(std::max(most, threadsNamed(saver->pid(), "SDLAudio")), threads);
    }
}

// On a machine without a sound card the saver says so in one line of its own, and the sound
// library's search for a card adds nothing.
TEST_F(XvfbRun, WithoutASoundCardOneLineSaysSo)
{
    if (std::filesystem::exists("/dev/snd"))
        GTEST_SKIP() << "this machine has a sound card";
    std::unique_ptr<Process> saver = startSaver({}, "alsa");
    ASSERT_TRUE(shown(*saver));
    ::kill(saver->pid(), SIGTERM);
    EXPECT_EQ(saver->waitForExit(std::chrono::seconds(5)), -1);
    EXPECT_EQ(readText(scratch_ / "saver.err"), "ossivant: no sound device; running silent\n");
}

// Another client of the display tries to take the keyboard and the pointer: a protected saver
// keeps them, so that no other program reads the password typed at its prompt.
TEST_F(XvfbRun, OnlyAProtectedSaverHoldsTheKeyboardAndPointer)
{
    for (auto [protection, grab] : {std::pair{"0", GrabSuccess}, std::pair{"1", AlreadyGrabbed}}) {
        SCOPED_TRACE(std::string("protection ") + protection);
        setProtection(protection);
        std::unique_ptr<Process> saver = startSaver({});
        ASSERT_TRUE(shown(*saver));
        Display* other = XOpenDisplay(server_.name().c_str());
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(grabOutcome(other), grab);
        XCloseDisplay(other);
    }
}

TEST_F(XvfbRun, TheWindowCarriesTheProgramsIcon)
{
    std::unique_ptr<Process> saver = startSaver({"--window"});
    ASSERT_TRUE(saver->running());
    Display* other = XOpenDisplay(server_.name().c_str());
    ASSERT_NE(other, nullptr);
    std::optional<std::tuple<long, long, int>> icon;
    for (int tries = 0; tries < 100 && !icon; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        icon = windowIcon(other);
    }
    XCloseDisplay(other);
    ASSERT_TRUE(icon) << notSeen(*saver);
    auto [width, height, opaque] = *icon;
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 32);
    // The figure, not the square: some of it is clear.
    EXPECT_GT(opaque, 200);
    EXPECT_LT(opaque, 32 * 32);
}

// A screen saver that holds off the display's own saver keeps the monitor from its power
// saving: the saver sends neither a suspension of the screen saver nor a reset of its timer.
TEST_F(XvfbRun, TheDisplaysOwnScreenSaverStaysOn)
{
    if (!haveTool("xtrace"))
        GTEST_SKIP() << "xtrace is not installed (scripts/setup installs it)";
    auto traceFile = scratch_ / "x11.trace";
    TracedDisplay traced(server_.name(), traceFile);
    ASSERT_TRUE(traced.started()) << "xtrace did not start";
    std::unique_ptr<Process> saver = startSaver({}, "dummy", traced.name());
    ASSERT_TRUE(shown(*saver));
    EXPECT_EQ(run("DISPLAY=" + server_.name() + " xdotool key space"), 0);
    EXPECT_EQ(saver->waitForExit(std::chrono::seconds(30)), 0) << readText(scratch_ / "saver.err");
    std::string trace = readText(traceFile);
    ASSERT_NE(trace.find("PutImage"), std::string::npos) << "the trace holds none of the saver's drawing";
    for (const char* request : {"MIT-SCREEN-SAVER-Request(", "ForceScreenSaver"})
        EXPECT_EQ(trace.find(request), std::string::npos) << "the saver sent " << request;
}

// With no session bus announced, libdbus would start one for the saver's SDL_Init: a
// dbus-launch of the test's own on the PATH notes whether it was asked to.
TEST_F(XvfbRun, NoSessionBusIsStarted)
{
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    auto tools = scratch_ / "tools";
    std::filesystem::create_directories(tools);
    auto launcher = tools / "dbus-launch";
    std::ofstream(launcher) << "#!/bin/sh\ntouch '" << (scratch_ / "launched").string() << "'\nexit 1\n";
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
    std::unique_ptr<Process> saver =
        startSaver({}, "dummy", {}, {"PATH=" + tools.string() + ":" + std::getenv("PATH")});
    ASSERT_TRUE(shown(*saver));
    EXPECT_FALSE(std::filesystem::exists(scratch_ / "launched"));
}

// Another client unmaps or shrinks a protected saver's window, and so frees its grab: the saver
// covers the screen again and takes the keyboard and pointer back; a terminal's stop does not
// stop it.
TEST_F(XvfbRun, AProtectedSaverCoversTheScreenAgainKeepsItsGrabAndIsNotStopped)
{
    setProtection("1");
    std::unique_ptr<Process> saver = startSaver({});
    ASSERT_TRUE(shown(*saver));
    Display* other = XOpenDisplay(server_.name().c_str());
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(grabOutcome(other), AlreadyGrabbed);
    std::optional<::Window> window = mappedTopLevel(other);
    ASSERT_TRUE(window);
    struct Disturbance {
        const char* name;
        void (*apply)(Display*, ::Window);
    };
    const Disturbance disturbances[] = {
        {"unmapped", [](Display* d, ::Window w) { XUnmapWindow(d, w); }},
        {"resized", [](Display* d, ::Window w) { XResizeWindow(d, w, 200, 100); }},
        {"moved", [](Display* d, ::Window w) { XMoveWindow(d, w, 300, 200); }},
    };
    for (const Disturbance& disturbance : disturbances) {
        SCOPED_TRACE(disturbance.name);
        disturbance.apply(other, *window);
        XSync(other, False);
        EXPECT_TRUE(coversTheScreen(other, *window));
        EXPECT_EQ(grabOutcome(other), AlreadyGrabbed);
    }
    XCloseDisplay(other);
    ::kill(saver->pid(), SIGTSTP);
    for (int tries = 0; tries < 10; ++tries) {
        EXPECT_NE(processState(saver->pid()), 'T') << "stopped";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(saver->pid(), SIGCONT);
    EXPECT_TRUE(saver->running()) << readText(scratch_ / "saver.err");
}

// The display goes away under the saver: one line and exit code 3, as for a given window.
TEST_F(XvfbRun, ALostDisplayEndsTheSaverWithCode3)
{
    std::optional<VirtualDisplay> doomed;
    doomed.emplace(640, 480);
    ASSERT_TRUE(doomed->started());
    std::unique_ptr<Process> saver = startSaver({}, "dummy", doomed->name());
    Display* other = XOpenDisplay(doomed->name().c_str());
    ASSERT_NE(other, nullptr);
    // Mapped, and its status line drawn: the saver is running.
    bool opened = false;
    for (int tries = 0; tries < 300 && !opened; ++tries) {
        if (mappedTopLevel(other)) {
            XImage* image = XGetImage(other, DefaultRootWindow(other), 0, 0, 640, 480, AllPlanes, ZPixmap);
            for (int y = 0; image && y < 60 && !opened; ++y)
                for (int x = 0; x < 300 && !opened; ++x)
                    opened = (XGetPixel(image, x, y) & 0xFFFFFF) == 0xFFFFFF;
            if (image)
                XDestroyImage(image);
        }
        if (!opened)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    XCloseDisplay(other);
    ASSERT_TRUE(opened) << notSeen(*saver);
    doomed.reset();
    EXPECT_EQ(saver->waitForExit(std::chrono::seconds(30)), 3) << readText(scratch_ / "saver.err");
    EXPECT_EQ(readText(scratch_ / "saver.err"), "ossivant: lost the connection to the display\n");
}
