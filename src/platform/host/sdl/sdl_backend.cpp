// The SDL2 backend: window placement and zoom, presenting, and the event wait.
#include "host/sdl/sdl_backend.h"

#include "host/sdl/event_wait.h"
#include "host/sdl/foreign_window.h"
#include "host/sdl/key_map.h"
#include "host/sdl/x11_desktop.h"
#include "host/shared/clock_start.h"
#include "host/shared/zoom.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace platform::host {
namespace {

constexpr DWORD wholeAfterExposure = 1000; // ms

// The picture a window smaller than the screen shows; none for a window that is not.
std::unique_ptr<ScaledDownPicture> scaledDownFor(const PictureFit& fit)
{
    if (!fit.scaledDown)
        return nullptr;
    return std::make_unique<ScaledDownPicture>(fit.screenWidth, fit.screenHeight, fit.shownWidth, fit.shownHeight);
}

// SDL_Init connects to the session bus, and where none is announced libdbus starts one (an
// extra daemon for the whole login, and tens of milliseconds before the first frame). The
// saver needs no bus: without one announced, it is told that there is none.
void withoutSessionBusLaunch()
{
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    if (runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ignored))
        return; // the bus libdbus finds there by itself
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

// SDL opens an input method on X11, and libX11's own reads the locale's whole table of compose
// sequences (half a megabyte held for the run). The program takes keys, never composed text:
// an empty table serves it as well.
void withoutComposeTable() { ::setenv("XCOMPOSEFILE", "/dev/null", 1); }

// A borderless window of the desktop's size covers the screen at once; made full screen by SDL,
// it would first wait a tenth of a second for a window manager's answer, with or without one.
// A manager is asked as it maps the window, so that it puts the window above its panels.
SDL_Window* openFullScreen(const SDL_DisplayMode& desktop)
{
    SDL_Window* window =
        SDL_CreateWindow("Ossivant", 0, 0, desktop.w, desktop.h, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!window)
        return nullptr;
    if (windowManagerRuns(window))
        askFullScreenOnMap(window);
    SDL_ShowWindow(window);
    return window;
}

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlConfig& config, std::string& error)
{
    // Where the window surface is used, a plain one: the accelerated path costs several times
    // the CPU and memory for the few small rectangles a tick changes.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SIGTERM (how xscreensaver ends a saver) must end the process, not become a close
    // request that the saver refuses.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL would suspend the display's own screen saver, and with it the monitor's power saving,
    // for as long as a saver runs: the opposite of what a screen saver is for.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    withoutSessionBusLaunch();
    withoutComposeTable();
    // A real display or none: without one SDL would fall back to its offscreen or dummy driver,
    // and an unseen saver would run for ever, holding the instance lock. SDL_VIDEODRIVER, when
    // set, still chooses.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    endOnLostDisplay();
    std::unique_ptr<SdlBackend> backend(new SdlBackend);
    if (!backend->open(config, error))
        return nullptr;
    backend->audioWanted_ = config.audio;
    if (config.fps)
        backend->fps_ = std::make_unique<FpsOverlay>();
    return backend;
}

bool SdlBackend::open(const SdlConfig& config, std::string& error)
{
    SDL_DisplayMode desktop{};
    if (config.placement != Placement::Foreign && SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        error = std::string("cannot read the display mode: ") + SDL_GetError();
        return false;
    }
    placement_ = config.placement;
    switch (config.placement) {
    case Placement::FullScreen:
        window_ = openFullScreen(desktop);
        covered_ = CoveredArea{0, 0, desktop.w, desktop.h};
        SDL_ShowCursor(SDL_DISABLE);
        break;
    case Placement::Window:
        fit_ = fitDesignWindow(desktop.w, desktop.h, config.zoom);
        window_ = SDL_CreateWindow("Ossivant", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, fit_.shownWidth,
                                   fit_.shownHeight, 0);
        break;
    case Placement::Foreign:
        if (!checkForeignWindow(config.foreignWindow, error))
            return false;
        window_ =
            SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(config.foreignWindow)));
        endOnLostWindow(config.foreignWindow);
        if (window_)
            receiveWindowEvents(window_);
        break;
    }
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    if (config.placement != Placement::Window) {
        int width = 0, height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        fit_ = fitWindow(width, height, config.zoom);
    }
    if (!fit_.note.empty())
        std::fprintf(stderr, "ossivant: %s\n", fit_.note.c_str());
    pointer_ = PointerMotion(fit_);
    SDL_GetWindowPosition(window_, &windowLeft_, &windowTop_);
    initialPointer_ = pointerInWindow();
    scaledDown_ = scaledDownFor(fit_);
    events_ = makeEventWait(window_);
    presenter_ = makePresenter(window_, fit_, error);
    if (!presenter_)
        return false;
    clearWindow();
    return true;
}

SdlBackend::~SdlBackend()
{
    if (presenter_ && placement_ != Placement::Foreign)
        presenter_->hideAtOnce();
    presenter_.reset();
    if (window_)
        SDL_DestroyWindow(window_);
    // Not SDL_Quit: a sound device still open is left to the end of the process.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DWORD SdlBackend::now()
{
    // Milliseconds since boot, as the platform's clock counts, from a start of this process's own:
    // the program seeds its show from the low bits, so they must differ from saver to saver.
    static const DWORD start = randomClockStart();
    auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    return start + static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
}

std::optional<InputEvent> SdlBackend::wait(std::optional<DWORD> deadline)
{
    if (auto initial = std::exchange(initialPointer_, std::nullopt))
        return initial;
    for (;;) {
        SDL_Event event;
        DWORD time = now();
        std::int32_t left = deadline ? std::int32_t(*deadline - time) : -1;
        if (deadline && left <= 0) {
            if (!poll(event, time))
                return std::nullopt;
        } else {
            if (audio_)
                audio_->settle();
            bool arrived = events_->next(event, left);
            lastPump_ = now();
            if (!arrived && !deadline)
                return InputEvent{.kind = InputEvent::Kind::Quit};
            if (!arrived) {
                // Woken early by something SDL passed nothing on for: the rest is slept too.
                if (std::int32_t(*deadline - *lastPump_) > 0)
                    continue;
                return std::nullopt;
            }
        }
        if (auto translated = translate(event))
            return translated;
    }
}

bool SdlBackend::poll(SDL_Event& event, DWORD time)
{
    if (lastPump_ == time)
        return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
    lastPump_ = time;
    return events_->next(event, 0); // what SDL holds already first
}

std::optional<InputEvent> SdlBackend::translate(const SDL_Event& event)
{
    using Kind = InputEvent::Kind;
    switch (event.type) {
    case SDL_KEYDOWN: {
        bool system = isSystemKey(event.key.keysym.sym, event.key.keysym.mod);
        return InputEvent{.kind = system ? Kind::SysKeyDown : Kind::KeyDown, .vk = virtualKeyFor(event.key.keysym.sym)};
    }
    case SDL_KEYUP: return InputEvent{.kind = Kind::KeyUp, .vk = virtualKeyFor(event.key.keysym.sym)};
    case SDL_MOUSEMOTION: return mouseEvent(Kind::MouseMove, event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        static constexpr MouseButton buttons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right};
        if (event.button.button < SDL_BUTTON_LEFT || event.button.button > SDL_BUTTON_RIGHT)
            return std::nullopt;
        InputEvent input = mouseEvent(event.type == SDL_MOUSEBUTTONDOWN ? Kind::ButtonDown : Kind::ButtonUp,
                                      event.button.x, event.button.y);
        input.button = buttons[event.button.button - SDL_BUTTON_LEFT];
        return input;
    }
    case SDL_WINDOWEVENT: return translateWindowEvent(event.window);
    default: return std::nullopt;
    }
}

std::optional<InputEvent> SdlBackend::translateWindowEvent(const SDL_WindowEvent& event)
{
    using Kind = InputEvent::Kind;
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: return InputEvent{.kind = Kind::FocusIn};
    case SDL_WINDOWEVENT_FOCUS_LOST: return InputEvent{.kind = Kind::FocusOut};
    case SDL_WINDOWEVENT_CLOSE: return InputEvent{.kind = Kind::CloseRequest};
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
        if (placement_ == Placement::FullScreen)
            coverAgain(window_, covered_);
        return std::nullopt;
    case SDL_WINDOWEVENT_MOVED:
        pointer_.windowMoved(event.data1 - windowLeft_, event.data2 - windowTop_);
        windowLeft_ = event.data1;
        windowTop_ = event.data2;
        if (placement_ == Placement::FullScreen && !covers(window_, covered_))
            coverAgain(window_, covered_);
        return std::nullopt;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (placement_ == Placement::Foreign)
            refit(event.data1, event.data2);
        if (placement_ == Placement::FullScreen && !covers(window_, covered_))
            coverAgain(window_, covered_);
        clearWindow();
        [[fallthrough]];
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
        // The virtual screen still holds the picture: show it again, the program need not redraw.
        // A toolkit that owns the window may paint its background there after this, so the
        // ticks of the next second show it whole as well.
        presentWhole();
        if (placement_ == Placement::Foreign)
            wholeUntil_ = now() + wholeAfterExposure;
        return std::nullopt;
    default: return std::nullopt;
    }
}

InputEvent SdlBackend::mouseEvent(InputEvent::Kind kind, int windowX, int windowY)
{
    ScreenPoint point = pointer_.moved(windowX, windowY);
    return InputEvent{.kind = kind, .x = point.x, .y = point.y};
}

// The program learns where the pointer stands before it first moves, as a window that opens
// under the pointer is told; else its first move would be measured from the screen's corner.
std::optional<InputEvent> SdlBackend::pointerInWindow()
{
    int globalX = 0, globalY = 0, left = 0, top = 0, width = 0, height = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    SDL_GetWindowPosition(window_, &left, &top);
    SDL_GetWindowSize(window_, &width, &height);
    int x = globalX - left, y = globalY - top;
    if (x < 0 || y < 0 || x >= width || y >= height)
        return std::nullopt;
    return mouseEvent(InputEvent::Kind::MouseMove, x, y);
}

// The screen, scaled down for a small window, with the figures of --fps over it, then zoomed.
void SdlBackend::present(const Surface& screen, const std::vector<RECT>& changed)
{
    presentedScreen_ = &screen;
    const Surface* picture = &screen;
    const std::vector<RECT>* rects = &changed;
    std::vector<RECT> own; // the rectangles where they change on the way
    if (scaledDown_) {
        own = scaledDown_->update(screen, changed);
        rects = &own;
        picture = &scaledDown_->picture();
    }
    if (fps_) {
        if (rects != &own)
            own = changed;
        picture = &fps_->compose(*picture, own);
        rects = &own;
    }
    presenter_->present(*picture, lit_.needed(*picture, *rects));
    events_->flush();
}

void SdlBackend::afterTimerMessage(const TraceRecord&)
{
    // Another client may have taken the keyboard or pointer while the window could not be seen.
    if (holdingInput_)
        grabInput(window_);
    if (wholeUntil_ && std::int32_t(*wholeUntil_ - now()) > 0)
        presentWhole();
    else
        wholeUntil_.reset();
    if (fps_ && fps_->countTick() && presentedScreen_)
        present(*presentedScreen_, {});
}

// A window another program gave may change size (the settings preview as its dialog is
// resized). The program keeps the screen it laid out, shown anew in the window's new size.
void SdlBackend::refit(int width, int height)
{
    PictureFit fit = fitScreen(fit_.screenWidth, fit_.screenHeight, width, height);
    std::string error;
    std::unique_ptr<Presenter> presenter = makePresenter(window_, fit, error);
    if (!presenter)
        return;
    fit_ = fit;
    presenter_ = std::move(presenter);
    scaledDown_ = scaledDownFor(fit_);
    pointer_.refit(fit_);
}

void SdlBackend::clearWindow()
{
    presenter_->clear();
    lit_.clear();
}

void SdlBackend::presentWhole()
{
    if (presentedScreen_)
        present(*presentedScreen_,
                {RECT{0, 0, std::int16_t(presentedScreen_->width), std::int16_t(presentedScreen_->height)}});
}

void SdlBackend::setCursorVisible(bool visible)
{
    pointer_.setCursorHidden(!visible);
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlBackend::warpCursor(int x, int y)
{
    ScreenPoint target = pointer_.warpTo(ScreenPoint{x, y});
    SDL_WarpMouseInWindow(window_, target.x, target.y);
}

// Only the full screen is the whole display; a window of its own or of another program's
// leaves the desktop to the desktop.
void SdlBackend::holdInput(bool hold)
{
    if (placement_ != Placement::FullScreen)
        return;
    holdingInput_ = hold;
    SDL_SetWindowKeyboardGrab(window_, hold ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowMouseGrab(window_, hold ? SDL_TRUE : SDL_FALSE);
    // Ctrl+Z at the terminal that started it would stop the saver, its grab still held.
    std::signal(SIGTSTP, hold ? SIG_IGN : SIG_DFL);
}

// A window another program gave keeps that program's icon.
void SdlBackend::showProgramIcon(const IconPicture& icon)
{
    if (placement_ == Placement::Foreign)
        return;
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.argb.data()), icon.width, icon.height, 32,
                                           icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!picture)
        return;
    SDL_SetWindowIcon(window_, picture);
    SDL_FreeSurface(picture);
}

int SdlBackend::waveDeviceCount()
{
    if (audioWanted_ && !audio_)
        audio_ = std::make_unique<SdlAudio>();
    return audio_ ? audio_->deviceCount() : 0;
}

bool SdlBackend::playWave(const std::uint8_t* image, std::size_t size) { return audio_ && audio_->play(image, size); }

void SdlBackend::stopWave()
{
    if (audio_)
        audio_->stop();
}

} // namespace platform::host
