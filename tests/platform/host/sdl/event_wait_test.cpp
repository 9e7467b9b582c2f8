// The SDL host's wait on a virtual X display: it sleeps out its time when nothing comes, wakes
// when the server sends something, and does not sleep over an event Xlib or xcb has already read
// or a request not yet sent.
#include "host/sdl/event_wait.h"
#include "platform/support/virtual_display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib-xcb.h>
#include <poll.h>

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

// Once a tick's picture is flushed, the wait sleeps on the socket without reading it first. What
// the socket no longer shows must still end the wait at once: an event Xlib has read (as it may
// while it writes), one xcb read on its own during a round trip of another library, and one the
// server sends only once a request still buffered reaches it.
struct UnseenCase;

class EventWaitUnseen : public EventWaitTest, public testing::WithParamInterface<UnseenCase> {
public:
    void queueInXlib()
    {
        XEvent event = exposure();
        XPutBackEvent(xDisplay_, &event);
    }

    void readByXcb()
    {
        Display* other = XOpenDisplay(display_.name().c_str());
        XEvent event = exposure();
        XSendEvent(other, xWindow_, False, ExposureMask, &event);
        XSync(other, False);
        XCloseDisplay(other);
        xcb_connection_t* connection = XGetXCBConnection(xDisplay_);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        ASSERT_EQ(QLength(xDisplay_), 0) << "the event went to Xlib's queue, not xcb's";
    }

    void leaveRequestUnsent() { XClearArea(xDisplay_, xWindow_, 0, 0, 10, 10, True); }
};

struct UnseenCase {
    const char* name;
    void (EventWaitUnseen::*leave)();
};

void PrintTo(const UnseenCase& unseen, std::ostream* out) { *out << unseen.name; }

TEST_P(EventWaitUnseen, EndsTheWaitAtOnce)
{
    wait_->flush();
    (this->*GetParam().leave)();
    pollfd connection{.fd = ConnectionNumber(xDisplay_), .events = POLLIN, .revents = 0};
    ASSERT_EQ(::poll(&connection, 1, 100), 0) << "the socket shows it";
    auto [took, exposed] = waitFor(10000);
    EXPECT_TRUE(exposed);
    EXPECT_LT(took, std::chrono::seconds(5));
}

INSTANTIATE_TEST_SUITE_P(AfterAFlush, EventWaitUnseen,
                         testing::Values(UnseenCase{"AnEventXlibHasQueued", &EventWaitUnseen::queueInXlib},
                                         UnseenCase{"AnEventXcbReadDuringARoundTrip", &EventWaitUnseen::readByXcb},
                                         UnseenCase{"ARequestStillBuffered", &EventWaitUnseen::leaveRequestUnsent}),
                         [](const testing::TestParamInfo<UnseenCase>& info) { return info.param.name; });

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
