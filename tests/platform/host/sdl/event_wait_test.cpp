// The SDL host's wait on a virtual X display: it sleeps out its time when nothing comes, wakes
// when the server sends something, and does not sleep over an event Xlib has already read.
#include "host/sdl/event_wait.h"
#include "platform/support/virtual_display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <SDL_syswm.h>

using namespace platform::host;
using Clock = std::chrono::steady_clock;

namespace {

class EventWaitTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!display_.started())
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
        ::setenv("DISPLAY", display_.name().c_str(), 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("wait", 0, 0, 320, 200, 0);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &info));
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        xDisplay_ = info.info.x11.display;
        xWindow_ = info.info.x11.window;
        wait_ = makeEventWait(window_);
        // What opening the window brought (mapping, exposure) is not what these tests wait for.
        XSync(xDisplay_, False);
        SDL_Event event;
        while (wait_->next(event, 50)) {
        }
    }

    void TearDown() override
    {
        wait_.reset();
        if (window_)
            SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    XEvent exposure() const
    {
        XEvent event{};
        event.xexpose.type = Expose;
        event.xexpose.send_event = True;
        event.xexpose.display = xDisplay_;
        event.xexpose.window = xWindow_;
        event.xexpose.width = event.xexpose.height = 10;
        return event;
    }

    // How long the wait took, and whether it gave the window's exposure.
    std::pair<Clock::duration, bool> waitFor(int timeout)
    {
        SDL_Event event{};
        Clock::time_point start = Clock::now();
        bool arrived = wait_->next(event, timeout);
        bool exposed = arrived && event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED;
        return {Clock::now() - start, exposed};
    }

    hosttest::VirtualDisplay display_{640, 480};
    SDL_Window* window_ = nullptr;
    Display* xDisplay_ = nullptr;
    ::Window xWindow_ = 0;
    std::unique_ptr<EventWait> wait_;
};

TEST_F(EventWaitTest, NothingComingSleepsOutTheTimeout)
{
    auto [took, exposed] = waitFor(150);
    EXPECT_FALSE(exposed);
    EXPECT_GE(took, std::chrono::milliseconds(150));
    EXPECT_LT(took, std::chrono::seconds(3));
}

TEST_F(EventWaitTest, AnEventFromTheServerEndsTheWait)
{
    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Display* other = XOpenDisplay(display_.name().c_str());
        XEvent event = exposure();
        XSendEvent(other, xWindow_, False, ExposureMask, &event);
        XCloseDisplay(other);
    });
    auto [took, exposed] = waitFor(10000);
    sender.join();
    EXPECT_TRUE(exposed);
    EXPECT_LT(took, std::chrono::seconds(5));
}

// Without a deadline (no timer runs), something SDL passes nothing on for is no reason to end
// the wait: the host would take that for the display gone.
TEST_F(EventWaitTest, WithoutATimeoutAnEventSdlIgnoresDoesNotEndTheWait)
{
    std::thread sender([&] {
        Display* other = XOpenDisplay(display_.name().c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        XEvent ignored{};
        ignored.xclient.type = ClientMessage;
        ignored.xclient.window = xWindow_;
        ignored.xclient.message_type = XInternAtom(other, "OSSIVANT_TEST_NOTHING", False);
        ignored.xclient.format = 32;
        XSendEvent(other, xWindow_, False, NoEventMask, &ignored);
        XFlush(other);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        XEvent event = exposure();
        XSendEvent(other, xWindow_, False, ExposureMask, &event);
        XCloseDisplay(other);
    });
    auto [took, exposed] = waitFor(-1);
    sender.join();
    EXPECT_TRUE(exposed);
}

// Xlib may read events off the connection while it writes; the socket then has nothing more to
// say, and a wait on it alone would sleep over them.
TEST_F(EventWaitTest, AnEventXlibHasReadAlreadyEndsTheWait)
{
    XEvent event = exposure();
    XPutBackEvent(xDisplay_, &event);
    auto [took, exposed] = waitFor(10000);
    EXPECT_TRUE(exposed);
    EXPECT_LT(took, std::chrono::seconds(5));
}

// Where the display is not X11, SDL's own wait stands in, with the same promise.
TEST(EventWaitElsewhere, SdlsWaitSleepsOutTheTimeout)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    ::unsetenv("SDL_VIDEODRIVER");
    if (started != 0)
        GTEST_SKIP() << "SDL has no offscreen video here: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("wait", 0, 0, 320, 200, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    std::unique_ptr<EventWait> wait = makeEventWait(window);
    SDL_Event event;
    while (wait->next(event, 0)) {
    }
    Clock::time_point start = Clock::now();
    EXPECT_FALSE(wait->next(event, 150));
    // SDL counts whole milliseconds of its own clock, so it may end up to one early by ours.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(149));
    wait.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
