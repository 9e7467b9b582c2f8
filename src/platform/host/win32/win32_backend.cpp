// The Win32 backend: the fit of the picture, presenting, and the event wait.
#include "host/win32/win32_backend.h"

#include "host/shared/zoom.h"

#include <algorithm>
#include <utility>

namespace platform::host::win32 {
namespace {

// The picture a window smaller than the screen shows; none for a window that is not.
std::unique_ptr<ScaledDownPicture> scaledDownFor(const PictureFit& fit)
{
    if (!fit.scaledDown)
        return nullptr;
    return std::make_unique<ScaledDownPicture>(fit.screenWidth, fit.screenHeight, fit.shownWidth, fit.shownHeight);
}

} // namespace

// The window comes first because the fit is computed from the client size it really got. If
// opening fails, error holds the window's message and no backend exists.
std::unique_ptr<Win32Backend> Win32Backend::create(const WindowRequest& request, std::string& error)
{
    std::unique_ptr<NativeWindow> window = NativeWindow::open(request, error);
    if (!window)
        return nullptr;
    // The configuration dialogs are laid out on the design's screen, which the window was sized for.
    PictureFit fit = request.role == WindowRole::Dialogs
                         ? fitScreen(designWidth, designHeight, window->clientWidth(), window->clientHeight())
                         : fitWindow(window->clientWidth(), window->clientHeight(), std::nullopt);
    std::unique_ptr<Win32Backend> backend(new Win32Backend(std::move(window), fit, request.role));
    // Blackens the client area at once, since present draws only the picture's rectangles and
    // never the border around them.
    backend->window_->clear();
    return backend;
}

Win32Backend::Win32Backend(std::unique_ptr<NativeWindow> window, PictureFit fit, WindowRole role)
    : window_(std::move(window)), role_(role), fit_(fit), pointer_(fit), scaledDown_(scaledDownFor(fit))
{
    // The start position goes through pointer_ like a later move, so the motion state begins where
    // the pointer stands and the event holds virtual screen coordinates. A pointer outside the
    // client area gives no event.
    if (auto point = window_->pointer())
        initialPointer_ = InputEvent{.kind = InputEvent::Kind::MouseMove, .x = point->first, .y = point->second};
    if (initialPointer_) {
        ScreenPoint moved = pointer_.moved(initialPointer_->x, initialPointer_->y);
        initialPointer_->x = moved.x;
        initialPointer_->y = moved.y;
    }
}

DWORD Win32Backend::now() { return tickCount(); }

std::optional<InputEvent> Win32Backend::wait(std::optional<DWORD> deadline)
{
    // The exchange empties the member, so the start position is delivered once, ahead of anything
    // the window has queued.
    if (auto initial = std::exchange(initialPointer_, std::nullopt))
        return initial;
    for (;;) {
        std::optional<std::uint32_t> timeout;
        if (deadline) {
            // The signed difference stays right when the tick count wraps: a deadline of 0x10 seen
            // at 0xFFFFFFF0 leaves 32 ms. A deadline already past gives 0, which still lets the
            // window hand over an event that is waiting.
            std::int32_t left = std::int32_t(*deadline - now());
            timeout = std::uint32_t(left > 0 ? left : 0);
        }
        // Nothing comes back only when the timeout has run out, so without a deadline this returns
        // with an event.
        std::optional<NativeEvent> event = window_->next(timeout);
        if (!event)
            return std::nullopt;
        // Size changes and exposures are dealt with inside translate and yield nothing. The loop
        // then waits on, with the remaining time worked out afresh from the same deadline.
        if (auto translated = translate(*event))
            return translated;
    }
}

std::optional<InputEvent> Win32Backend::translate(const NativeEvent& event)
{
    using Kind = InputEvent::Kind;
    using From = NativeEvent::Kind;
    // Indexed by the button number that pushMouse stores: 0, 1 and 2. A plain move carries 0 and
    // so reads as Left, which says nothing about a pressed button.
    static constexpr MouseButton buttons[] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};
    switch (event.kind) {
    case From::KeyDown: return InputEvent{.kind = Kind::KeyDown, .vk = event.vk};
    case From::SysKeyDown: return InputEvent{.kind = Kind::SysKeyDown, .vk = event.vk};
    case From::KeyUp: return InputEvent{.kind = Kind::KeyUp, .vk = event.vk};
    case From::MouseMove:
    case From::ButtonDown:
    case From::ButtonUp: {
        ScreenPoint point = pointer_.moved(event.x, event.y);
        Kind kind = event.kind == From::MouseMove    ? Kind::MouseMove
                    : event.kind == From::ButtonDown ? Kind::ButtonDown
                                                     : Kind::ButtonUp;
        return InputEvent{.kind = kind, .x = point.x, .y = point.y, .button = buttons[event.button]};
    }
    case From::FocusIn: return InputEvent{.kind = Kind::FocusIn};
    case From::FocusOut: return InputEvent{.kind = Kind::FocusOut};
    case From::CloseRequest: return InputEvent{.kind = Kind::CloseRequest};
    case From::WindowGone: return InputEvent{.kind = Kind::Quit};
    case From::Resized:
        // Only a preview gets a new fit, and it must have it before the picture is shown again.
        // The other roles repaint with the fit they started with.
        if (role_ == WindowRole::Preview)
            refit(event.width, event.height);
        window_->clear();
        presentWhole();
        return std::nullopt;
    case From::Exposed:
        // The virtual screen still holds the picture: shown again, the program need not redraw.
        window_->clear();
        presentWhole();
        return std::nullopt;
    }
    return std::nullopt;
}

void Win32Backend::present(const Surface& screen, const std::vector<RECT>& changed)
{
    // Only the address is kept, for repainting from within wait, so the surface must outlive that
    // use.
    presentedScreen_ = &screen;
    const Surface* picture = &screen;
    std::vector<RECT> rects = changed;
    if (scaledDown_) {
        // From here the rectangles and the picture both belong to the reduced copy; mixing them
        // with the screen's own would show the wrong parts.
        rects = scaledDown_->update(screen, changed);
        picture = &scaledDown_->picture();
    }
    PixelPicture pixels{picture->colour.data(), picture->width, picture->height};
    for (const RECT& rect : rects) {
        // Clipping comes before zooming, so source and target stay in step: with left 10, zoom 2
        // and a border of 40 the target x is 60. A rectangle wholly outside ends up empty or
        // reversed, and show ignores it.
        int left = std::max<int>(rect.left, 0), top = std::max<int>(rect.top, 0);
        int right = std::min<int>(rect.right, picture->width), bottom = std::min<int>(rect.bottom, picture->height);
        window_->show(pixels, left, top, right, bottom, fit_.zoom, fit_.left + left * fit_.zoom,
                      fit_.top + top * fit_.zoom);
    }
}

// A preview's parent may change size (the settings dialog resized): the program keeps the
// screen it laid out, shown anew in the window's new size.
void Win32Backend::refit(int width, int height)
{
    fit_ = fitScreen(fit_.screenWidth, fit_.screenHeight, width, height);
    // The new reduced picture has taken in no updates yet, so the whole screen has to be presented
    // after a refit; translate does so.
    scaledDown_ = scaledDownFor(fit_);
    pointer_.refit(fit_);
}

void Win32Backend::presentWhole()
{
    // Before the first present there is no screen to show, and the window just stays black.
    if (presentedScreen_)
        present(*presentedScreen_,
                {RECT{0, 0, std::int16_t(presentedScreen_->width), std::int16_t(presentedScreen_->height)}});
}

void Win32Backend::setCursorVisible(bool visible)
{
    pointer_.setCursorHidden(!visible);
    window_->setCursorHidden(!visible);
}

void Win32Backend::warpCursor(int x, int y)
{
    // pointer_ turns the virtual screen point into the window's client point, allowing for the
    // fit, and learns of the jump before the system cursor moves.
    ScreenPoint target = pointer_.warpTo(ScreenPoint{x, y});
    window_->warpCursor(target.x, target.y);
}

// A preview keeps the icon of the settings dialog it sits in.
void Win32Backend::showProgramIcon(const IconPicture& icon)
{
    if (role_ != WindowRole::Preview)
        window_->setIcon(icon.argb, icon.width, icon.height);
}

int Win32Backend::waveDeviceCount() { return win32::waveDeviceCount(); }

bool Win32Backend::playWave(const std::uint8_t* image, std::size_t size)
{
    win32::stopWave(); // before the image it reads is replaced
    // PlaySound goes on reading after this returns, so it gets the backend's own copy and the
    // caller's image may go away.
    playing_.assign(image, image + size);
    return playWaveImage(playing_.data(), playing_.size());
}

void Win32Backend::stopWave() { win32::stopWave(); }

} // namespace platform::host::win32
