// The presenters of the SDL host on a virtual display: the window, read back from the X
// server, shows the zoomed changed rectangles, what was shown before elsewhere, and black
// where the screen does not reach. The X11 presenter paints the same through memory shared
// with the server and, on a server without the extension, through the requests.
#include "host/sdl/presenter.h"
#include "platform/support/virtual_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

using namespace platform::host;
using platform::Surface;

namespace {

// The picture 300 x 250 at zoom 2, set in from the window's corner with a margin all round.
const PictureFit fit{.screenWidth = 300, .screenHeight = 250, .zoom = 2, .left = 7, .top = 4};
constexpr int windowWidth = 2 * 300 + 12, windowHeight = 2 * 250 + 9;

struct PresenterCase {
    const char* name;
    std::unique_ptr<Presenter> (*make)(SDL_Window*, const PictureFit&);
    std::vector<std::string> serverOptions;
    const char* host; // before the display's number: "" for the local socket
    bool sharesMemory;
};

void PrintTo(const PresenterCase& presenter, std::ostream* out) { *out << presenter.name; }

class PresenterTest : public testing::TestWithParam<PresenterCase> {
protected:
    void SetUp() override
    {
        display_ = std::make_unique<hosttest::VirtualDisplay>(800, 600, GetParam().serverOptions);
        if (!display_->started())
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
        ::setenv("DISPLAY", (GetParam().host + display_->name()).c_str(), 1);
        // As the host sets it: an accelerated window surface would be another window.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("presenter", 0, 0, windowWidth, windowHeight, 0);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
    }

    void TearDown() override
    {
        if (window_)
            SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The window's pixels as the server holds them, 0x00RRGGBB.
    std::vector<std::uint32_t> windowPixels()
    {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        EXPECT_TRUE(SDL_GetWindowWMInfo(window_, &info));
        Display* display = info.info.x11.display;
        XSync(display, False);
        XImage* image = XGetImage(display, info.info.x11.window, 0, 0, windowWidth, windowHeight, AllPlanes, ZPixmap);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < windowHeight; ++y)
            for (int x = 0; x < windowWidth; ++x)
                pixels.push_back(std::uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF);
        XDestroyImage(image);
        return pixels;
    }

    std::unique_ptr<hosttest::VirtualDisplay> display_{};
    SDL_Window* window_ = nullptr;
};

void fillRandom(Surface& screen, std::mt19937& random)
{
    for (auto& pixel : screen.colour)
        pixel = random() & 0xFFFFFF;
}

// What the window should show: each pixel of shown inside rect, zoomed, over expected.
void expectShown(std::vector<std::uint32_t>& expected, const Surface& shown, const RECT& rect)
{
    for (int y = fit.top; y < windowHeight; ++y)
        for (int x = fit.left; x < windowWidth; ++x) {
            int sx = (x - fit.left) / fit.zoom, sy = (y - fit.top) / fit.zoom;
            if (sx >= rect.left && sx < rect.right && sy >= rect.top && sy < rect.bottom && sx < shown.width &&
                sy < shown.height)
                expected[std::size_t(y * windowWidth + x)] = shown.colour[std::size_t(sy * shown.width + sx)];
        }
}

void compare(const std::vector<std::uint32_t>& actual, const std::vector<std::uint32_t>& expected, const char* step)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t at = 0; at < actual.size(); ++at)
        ASSERT_EQ(actual[at], expected[at]) << step << ": pixel " << at % windowWidth << "," << at / windowWidth;
}

} // namespace

TEST_P(PresenterTest, WindowShowsWhatWasPresented)
{
    auto presenter = GetParam().make(window_, fit);
    ASSERT_NE(presenter, nullptr);
    EXPECT_EQ(presenter->sharesMemory(), GetParam().sharesMemory);
    std::mt19937 random(11);
    Surface screen = Surface::makeColour(300, 250);
    fillRandom(screen, random);
    presenter->clear();
    // The whole screen at once: far more than one band.
    RECT whole{0, 0, 300, 250};
    presenter->present(screen, std::span(&whole, 1));
    std::vector<std::uint32_t> expected(std::size_t(windowWidth) * windowHeight, 0);
    expectShown(expected, screen, whole);
    compare(windowPixels(), expected, "whole screen");

    // A new picture, of which only some rectangles are presented, one reaching past the screen.
    fillRandom(screen, random);
    const RECT changed[] = {{10, 20, 30, 24}, {290, 240, 320, 270}, {-5, 100, 3, 101}, {50, 50, 50, 80}};
    presenter->present(screen, changed);
    for (const RECT& rect : changed)
        expectShown(expected, screen, rect);
    compare(windowPixels(), expected, "changed rectangles");

    // Ticks of small changes, many times the bands a shared segment holds, each a new picture.
    for (int tick = 0; tick < 120; ++tick) {
        fillRandom(screen, random);
        std::vector<RECT> rects;
        for (int count = 0; count < 6; ++count) {
            auto left = std::int16_t(random() % 280), top = std::int16_t(random() % 230);
            rects.push_back(RECT{left, top, std::int16_t(left + 20), std::int16_t(top + 20)});
        }
        presenter->present(screen, rects);
        for (const RECT& rect : rects)
            expectShown(expected, screen, rect);
    }
    compare(windowPixels(), expected, "ticks of small changes");
}

INSTANTIATE_TEST_SUITE_P(
    Presenters, PresenterTest,
    testing::Values(PresenterCase{"X11SharedMemory", makeX11Presenter, {}, "", true},
                    PresenterCase{"X11WithoutSharedMemory", makeX11Presenter, {"-extension", "MIT-SHM"}, "", false},
                    // As a server reached over the network is: its segments are not this machine's.
                    PresenterCase{"X11OverTcp", makeX11Presenter, {"-listen", "tcp"}, "127.0.0.1", false},
                    PresenterCase{"WindowSurface", makeSurfacePresenter, {}, "", false}),
    [](const testing::TestParamInfo<PresenterCase>& info) { return info.param.name; });
