// The headless host: a virtual millisecond clock that jumps to each deadline, scripted
// input delivered before its tick, and after every timer message the trace line, the PNG
// captures and, at the last tick, the end of the saver window.
#pragma once

#include "host/headless/gif_recorder.h"
#include "host/headless/input_script.h"
#include "host/headless/sound_log.h"
#include "host/host.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::host {

struct HeadlessConfig {
    DWORD startMs = 0;
    int zoom = 1; // captures and the recording show each pixel of the screen as a zoom x zoom block
    std::optional<std::int64_t> ticks{};
    std::vector<ScriptedEvent> input{};
    std::string captureDir{};
    std::vector<std::int64_t> captureAt{};
    std::string traceFile{};
    bool audio = true;
    std::string audioOut{};       // WAV of what was played, streamed as the run goes
    std::string recordGif{};      // the show as an animated GIF, written at the end
    bool keepPlayedSounds = true; // the list of sounds() for tests; a program run keeps none
    // Configuration mode: the clock runs in steps of stepMs whenever the program waits, and
    // ticks, input and captures count steps; after the last step the host window is closed.
    bool steps = false;
};

constexpr DWORD stepMs = 100;

class HeadlessBackend final : public Backend {
public:
    // endSaver destroys the program's windows when the last tick of config.ticks has run.
    HeadlessBackend(HeadlessConfig config, std::function<void()> endSaver);
    ~HeadlessBackend() override;

    // Creates the trace and the recordings before the run; false when one cannot be created
    // (see outputFailures).
    bool open();

    DWORD now() override { return clock_; }
    std::optional<InputEvent> wait(std::optional<DWORD> deadline) override;
    void present(const Surface& screen, const std::vector<RECT>& changed) override;
    void setCursorVisible(bool visible) override { cursorVisible_ = visible; }
    void warpCursor(int x, int y) override;
    int waveDeviceCount() override { return config_.audio ? 1 : 0; }
    bool playWave(const std::uint8_t* image, std::size_t size) override;
    void stopWave() override { sounds_.stop(clock_); }
    void afterTimerMessage(const TraceRecord& record) override;
    bool readsTrace() const override { return trace_ != nullptr; }

    // The last trace line (the program's exit code and the objects it left alive) and the
    // end of the recordings; false when one of them cannot be written (see outputFailures).
    bool finish(int exitCode, int liveObjects);
    // Each output that could not be created (after open) or written whole (after finish), with
    // the reason; a partial file is removed. Empty when all is well.
    const std::vector<std::string>& outputFailures() const { return failures_; }

    std::int64_t ticks() const { return ticks_; }
    bool cursorVisible() const { return cursorVisible_; }
    const SoundLog& sounds() const { return sounds_; }
    // Captures that could not be written, as paths.
    const std::vector<std::string>& failedCaptures() const { return failedCaptures_; }

private:
    void writeTraceLine(const TraceRecord& tickRecord);
    std::string capturePath() const;
    const Surface& shownScreen();
    void endOfTick(const TraceRecord& record);
    std::optional<InputEvent> waitInSteps(std::optional<DWORD> deadline);

    HeadlessConfig config_;
    std::function<void()> endSaver_;
    DWORD clock_;
    std::int64_t ticks_ = 0;
    std::size_t nextInput_ = 0;
    int cursorX_ = 0;
    int cursorY_ = 0;
    bool cursorVisible_ = true;
    bool ended_ = false;
    std::FILE* trace_ = nullptr;
    SoundLog sounds_;
    std::optional<GifRecorder> recorder_{};
    int traceError_ = 0; // errno of the first trace write that failed
    std::vector<std::string> failures_;
    std::vector<std::string> failedCaptures_;
    std::optional<std::uint32_t> presentedDigest_{}; // of what was presented since the last trace line
    const Surface* presentedScreen_ = nullptr;       // what captures show
    Surface zoomed_{};                               // the presented screen at the zoom
};

} // namespace platform::host
