// The SDL2 host: the virtual screen shown full screen, in a window or in a window another
// program owns, zoomed by an integer; input turned into the layer's events; sleeping until
// input comes or the next deadline.
#pragma once

#include "host/host.h"
#include "host/sdl/event_wait.h"
#include "host/sdl/fps_overlay.h"
#include "host/sdl/presenter.h"
#include "host/sdl/saver_window.h"
#include "host/sdl/sdl_audio.h"
#include "host/shared/lit_bands.h"
#include "host/shared/picture_fit.h"
#include "host/shared/pointer_motion.h"
#include "host/shared/scale_down.h"

#include <SDL.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace platform::host {

enum class Placement { FullScreen, Window, Foreign };

struct SdlConfig {
    Placement placement = Placement::FullScreen;
    std::optional<int> zoom{};       // unset: the largest that fits the design
    unsigned long foreignWindow = 0; // Placement::Foreign: the X11 window id
    bool audio = true;
    bool fps = false;
};

class SdlBackend final : public Backend {
public:
    // Starts SDL and opens the window; nullptr and a message when that fails.
    static std::unique_ptr<SdlBackend> create(const SdlConfig& config, std::string& error);
    ~SdlBackend() override;

    // The virtual screen's size: the window's divided by the zoom, or the design's when the
    // window is smaller than it.
    int screenWidth() const { return fit_.screenWidth; }
    int screenHeight() const { return fit_.screenHeight; }
    int zoom() const { return fit_.zoom; }

    DWORD now() override;
    std::optional<InputEvent> wait(std::optional<DWORD> deadline) override;
    void present(const Surface& screen, const std::vector<RECT>& changed) override;
    void setCursorVisible(bool visible) override;
    void warpCursor(int x, int y) override;
    void holdInput(bool hold) override;
    void showProgramIcon(const IconPicture& icon) override;
    // The output opens the first time the program asks for it: a run without sound, and the
    // configuration dialogs, hold no sound thread or stream.
    int waveDeviceCount() override;
    bool playWave(const std::uint8_t* image, std::size_t size) override;
    void stopWave() override;
    void afterTimerMessage(const TraceRecord&) override;
    bool readsTrace() const override { return false; }

private:
    SdlBackend() = default;
    bool open(const SdlConfig& config, std::string& error);
    // Input that is ready at this time, without waiting. The display connection is read at most
    // once a millisecond: the message loop polls several times a tick, and each read is a system
    // call that between ticks finds nothing.
    bool poll(SDL_Event& event, DWORD time);
    std::optional<InputEvent> translate(const SDL_Event& event);
    std::optional<InputEvent> translateWindowEvent(const SDL_WindowEvent& event);
    InputEvent mouseEvent(InputEvent::Kind kind, int windowX, int windowY);
    std::optional<InputEvent> pointerInWindow();
    void refit(int width, int height);
    void presentWhole();
    void clearWindow();

    SDL_Window* window_ = nullptr;
    Placement placement_ = Placement::FullScreen;
    std::unique_ptr<EventWait> events_{};
    std::unique_ptr<Presenter> presenter_{};
    LitBands lit_{};
    const Surface* presentedScreen_ = nullptr; // shown again when the window is exposed
    std::optional<DWORD> lastPump_{};          // when SDL last read the display connection
    std::optional<DWORD> wholeUntil_{};        // ticks show the whole picture until then
    bool audioWanted_ = true;
    bool holdingInput_ = false; // the full screen holds the keyboard and pointer
    CoveredArea covered_{};     // where the full screen stands
    std::unique_ptr<SdlAudio> audio_{};
    PictureFit fit_{};
    int windowLeft_ = 0; // where the window stands on the display, as SDL last said
    int windowTop_ = 0;
    std::unique_ptr<ScaledDownPicture> scaledDown_{};
    std::unique_ptr<FpsOverlay> fps_{};
    PointerMotion pointer_{PictureFit{}};
    std::optional<InputEvent> initialPointer_{}; // where the pointer stands as the window opens
};

} // namespace platform::host
