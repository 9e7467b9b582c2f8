// The web backend over the page's calls: presenting converts the changed rectangles to the
// canvas's byte order, input arrives as small records from the page's listeners.
#include "host/web/web_backend.h"

#include "host/headless/wave_image.h"
#include "host/web/page_calls.h"
#include "platform/user_messages.h"

#include <algorithm>
#include <chrono>

namespace platform::host {
namespace {

// One input of the page, as web_library.js writes it.
struct PageInput {
    enum Kind : std::int32_t { KeyDown, KeyUp, Move, ButtonDown, ButtonUp, FocusIn, FocusOut, Zoom };
    enum Modifier : std::int32_t { Alt = 1, Ctrl = 2 };
    std::int32_t kind;
    std::int32_t key; // the browser's key code, which is the platform's virtual-key code; Zoom: the zoom
    std::int32_t x;   // canvas point, in the page's pixels
    std::int32_t y;
    std::int32_t button; // 0 left, 1 middle, 2 right, as the browser counts them
    std::int32_t modifiers;
};

constexpr int unassignedKey = 0xFF;

// As the desktop hosts tell them: Alt itself, F10, or any key with Alt held and Ctrl not.
bool isSystemKey(const PageInput& input)
{
    bool alt = input.modifiers & PageInput::Alt, ctrl = input.modifiers & PageInput::Ctrl;
    return input.key == VK_MENU || input.key == VK_F10 || (alt && !ctrl);
}

PictureFit fitAtZoom(int screenWidth, int screenHeight, int zoom)
{
    return fitScreen(screenWidth, screenHeight, screenWidth * zoom, screenHeight * zoom);
}

std::uint32_t canvasPixel(std::uint32_t rgb)
{
    // 0x00RRGGBB to the bytes R, G, B, A of a little-endian word
    return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

DWORD millisecondsOf(std::chrono::steady_clock::duration elapsed)
{
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

} // namespace

// The clock stands still until the program first waits: all it does before that is its start,
// so a given seed starts the same show on every run.
WebBackend::WebBackend(const Options& options)
    : options_(options),
      clockBase_(options.seed.value_or(millisecondsOf(std::chrono::steady_clock::now().time_since_epoch()))),
      pointer_(fitAtZoom(options.screenWidth, options.screenHeight, 1))
{
}

DWORD WebBackend::now()
{
    return running_ ? clockBase_ + millisecondsOf(std::chrono::steady_clock::now() - *running_) : clockBase_;
}

std::optional<InputEvent> WebBackend::wait(std::optional<DWORD> deadline)
{
    if (!running_)
        running_ = std::chrono::steady_clock::now();
    if (options_.holdAt && ticks_ >= *options_.holdAt)
        deadline.reset();
    for (;;) {
        if (auto input = nextInput())
            return input;
        int left = deadline ? std::max(0, int(std::int32_t(*deadline - now()))) : -1;
        if (!ossivant_web_wait(left) && deadline)
            return std::nullopt;
    }
}

void WebBackend::afterTimerMessage(const TraceRecord&) { ossivant_web_tick(++ticks_); }

std::optional<InputEvent> WebBackend::nextInput()
{
    using Kind = InputEvent::Kind;
    PageInput input{};
    while (ossivant_web_next_input(&input.kind)) {
        switch (input.kind) {
        case PageInput::KeyDown:
            return InputEvent{.kind = isSystemKey(input) ? Kind::SysKeyDown : Kind::KeyDown,
                              .vk = input.key > 0 && input.key < 0xFF ? input.key : unassignedKey};
        case PageInput::KeyUp:
            return InputEvent{.kind = Kind::KeyUp, .vk = input.key > 0 && input.key < 0xFF ? input.key : unassignedKey};
        case PageInput::Move:
        case PageInput::ButtonDown:
        case PageInput::ButtonUp: {
            static constexpr MouseButton buttons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right};
            if (input.kind != PageInput::Move && (input.button < 0 || input.button > 2))
                continue;
            ScreenPoint point = pointer_.moved(input.x, input.y);
            Kind kind = input.kind == PageInput::Move         ? Kind::MouseMove
                        : input.kind == PageInput::ButtonDown ? Kind::ButtonDown
                                                              : Kind::ButtonUp;
            return InputEvent{.kind = kind,
                              .x = point.x,
                              .y = point.y,
                              .button = input.kind == PageInput::Move ? MouseButton::Left : buttons[input.button]};
        }
        case PageInput::FocusIn: return InputEvent{.kind = Kind::FocusIn};
        case PageInput::FocusOut: return InputEvent{.kind = Kind::FocusOut};
        case PageInput::Zoom:
            pointer_.refit(fitAtZoom(options_.screenWidth, options_.screenHeight, std::max(1, int(input.key))));
            continue;
        default: continue;
        }
    }
    return std::nullopt;
}

void WebBackend::present(const Surface& screen, const std::vector<RECT>& changed)
{
    for (const RECT& rect : changed) {
        int left = std::max(0, int(rect.left)), top = std::max(0, int(rect.top));
        int right = std::min(screen.width, int(rect.right)), bottom = std::min(screen.height, int(rect.bottom));
        if (left >= right || top >= bottom)
            continue;
        int width = right - left;
        pixels_.resize(std::size_t(width) * std::size_t(bottom - top));
        auto out = pixels_.begin();
        for (int y = top; y < bottom; ++y) {
            auto row = screen.colour.begin() + std::ptrdiff_t(y) * screen.width + left;
            out = std::transform(row, row + width, out, canvasPixel);
        }
        ossivant_web_put(pixels_.data(), left, top, width, bottom - top);
    }
}

void WebBackend::setCursorVisible(bool visible)
{
    pointer_.setCursorHidden(!visible);
    ossivant_web_show_cursor(visible ? 1 : 0);
}

// A page cannot move the pointer; the program's cursor goes there all the same, and the real
// pointer's next move is measured from where it is.
void WebBackend::warpCursor(int x, int y) { pointer_.warpTo(ScreenPoint{x, y}); }

int WebBackend::waveDeviceCount() { return ossivant_web_audio_devices(); }

bool WebBackend::playWave(const std::uint8_t* image, std::size_t size)
{
    auto wave = parseWaveImage(std::span(image, size));
    if (!wave)
        return false;
    std::size_t frames = wave->frameCount();
    int bytes = wave->bitsPerSample / 8;
    samples_.resize(frames * std::size_t(wave->channels));
    for (std::size_t frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < wave->channels; ++channel) {
            const std::uint8_t* at = wave->samples.data() +
                                     (frame * std::size_t(wave->channels) + std::size_t(channel)) * std::size_t(bytes);
            float value = bytes == 1 ? float(int(at[0]) - 128) / 128.0f
                                     : float(std::int16_t(std::uint16_t(at[0] | (at[1] << 8)))) / 32768.0f;
            samples_[std::size_t(channel) * frames + frame] = value;
        }
    ossivant_web_play(samples_.data(), int(frames), wave->channels, wave->sampleRate);
    return true;
}

void WebBackend::stopWave() { ossivant_web_stop(); }

} // namespace platform::host
