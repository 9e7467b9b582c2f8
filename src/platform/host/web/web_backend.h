// The web backend: the virtual screen on the page's canvas, the page's keyboard and pointer,
// the wait as the browser's turn until input or the next timer, and sounds through Web Audio.
#pragma once

#include "host/host.h"
#include "host/shared/pointer_motion.h"

#include <chrono>
#include <vector>

namespace platform::host {

class WebBackend final : public Backend {
public:
    struct Options {
        int screenWidth = 640; // the canvas shows the virtual screen, scaled by the page with whole pixels
        int screenHeight = 480;
        std::optional<DWORD> seed{}; // the clock's reading until the program first waits
        std::optional<int> holdAt{}; // after this many timer messages the picture stays as it is
    };
    explicit WebBackend(const Options& options);

    DWORD now() override;
    std::optional<InputEvent> wait(std::optional<DWORD> deadline) override;
    void present(const Surface& screen, const std::vector<RECT>& changed) override;
    void setCursorVisible(bool visible) override;
    void warpCursor(int x, int y) override;
    int waveDeviceCount() override;
    bool playWave(const std::uint8_t* image, std::size_t size) override;
    void stopWave() override;
    void afterTimerMessage(const TraceRecord&) override;
    bool readsTrace() const override { return false; }

private:
    std::optional<InputEvent> nextInput();

    Options options_;
    DWORD clockBase_;
    std::optional<std::chrono::steady_clock::time_point> running_{}; // since the first wait
    int ticks_ = 0;
    PointerMotion pointer_;
    std::vector<std::uint32_t> pixels_; // one rectangle in the canvas's RGBA order
    std::vector<float> samples_;        // the wave playing, planar
};

} // namespace platform::host
