// The headless backend: virtual time, scripted input, trace lines and captures per tick.
#include "host/headless/headless_backend.h"
#include "host/headless/same_file.h"

#include "host/shared/zoom.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace platform::host {

HeadlessBackend::HeadlessBackend(HeadlessConfig config, std::function<void()> endSaver)
    : config_(std::move(config)), endSaver_(std::move(endSaver)), clock_(config_.startMs),
      sounds_(config_.keepPlayedSounds)
{
}

HeadlessBackend::~HeadlessBackend()
{
    // Still open only when finish did not run; finish sets the pointer to null.
    if (trace_)
        std::fclose(trace_);
}

bool HeadlessBackend::open()
{
    std::string reason;
    // The file is released from its owner into trace_, so finish or the destructor has to close
    // it.
    if (!config_.traceFile.empty() && !(trace_ = openOutput(config_.traceFile, reason).release())) {
        failures_.push_back("cannot create " + config_.traceFile + ": " + reason);
        return false;
    }
    if (!config_.captureDir.empty()) {
        // A failure here is not reported at once; a capture that cannot be written ends up in
        // failedCaptures_.
        std::error_code ignored;
        std::filesystem::create_directories(config_.captureDir, ignored);
    }
    if (!config_.audioOut.empty() && !sounds_.record(config_.audioOut, config_.startMs)) {
        failures_.push_back("cannot create " + config_.audioOut + ": " + sounds_.recordError());
        return false;
    }
    if (!config_.recordGif.empty()) {
        // A failed open leaves recorder_ set, though addTick then does nothing.
        if (auto problem = recorder_.emplace(config_.recordGif).open()) {
            failures_.push_back(*problem);
            return false;
        }
    }
    return true;
}

std::optional<InputEvent> HeadlessBackend::wait(std::optional<DWORD> deadline)
{
    // Input for tick n is handed out while tick n is still to come: with ticks_ at 0, events of
    // tick 1 are due. Events leave in list order, one a call, so an event listed behind a later
    // tick's waits for it.
    if (!ended_ && nextInput_ < config_.input.size() && config_.input[nextInput_].tick <= ticks_ + 1) {
        InputEvent event = config_.input[nextInput_++].event;
        if (event.kind == InputEvent::Kind::MouseMove) {
            cursorX_ = event.x;
            cursorY_ = event.y;
        } else if (event.kind == InputEvent::Kind::ButtonDown || event.kind == InputEvent::Kind::ButtonUp) {
            // Button events take the position of the last move or warp, not one of their own.
            event.x = cursorX_;
            event.y = cursorY_;
        }
        return event;
    }
    if (config_.steps && !ended_)
        return waitInSteps(deadline);
    // Nothing can ever arrive: with no deadline, or once the saver was ended, a real
    // host would sleep for good.
    if (!deadline || ended_)
        return InputEvent{.kind = InputEvent::Kind::Quit};
    // The signed difference keeps the order right when the 32-bit clock wraps: from 0xFFFFFFF0 to
    // 0x10 is 32 ms ahead. A deadline already past leaves the clock alone, so time does not run
    // backwards.
    if (std::int32_t(*deadline - clock_) > 0)
        clock_ = *deadline;
    return std::nullopt;
}

// For the trace, FNV-1a over the rectangles and their pixels: a digest that changes with any
// pixel shown.
void HeadlessBackend::present(const Surface& screen, const std::vector<RECT>& changed)
{
    // Only the address is kept, and endOfTick reads the pixels later, so the surface must live
    // until then.
    presentedScreen_ = &screen;
    if (!trace_)
        return;
    // Carries on from earlier presents of the same tick; writeTraceLine clears the digest after
    // each line.
    std::uint32_t digest = presentedDigest_.value_or(2166136261u);
    auto fold = [&digest](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            digest = (digest ^ ((value >> shift) & 0xFF)) * 16777619u;
    };
    for (const RECT& rect : changed) {
        // The corners are folded in unclipped, ahead of the pixels, so the position of a change
        // counts as well as its colours.
        for (std::int16_t corner : {rect.left, rect.top, rect.right, rect.bottom})
            fold(std::uint16_t(corner));
        // Clipped to the screen, as a rectangle may reach past it. The top byte of a pixel is
        // masked off because it is no part of the colour.
        for (int y = std::max(0, int(rect.top)); y < std::min(screen.height, int(rect.bottom)); ++y)
            for (int x = std::max(0, int(rect.left)); x < std::min(screen.width, int(rect.right)); ++x)
                fold(screen.colour[std::size_t(y) * std::size_t(screen.width) + std::size_t(x)] & 0xFFFFFF);
    }
    presentedDigest_ = digest;
}

// Queues no move event; later scripted button events use the new position.
void HeadlessBackend::warpCursor(int x, int y)
{
    cursorX_ = x;
    cursorY_ = y;
}

bool HeadlessBackend::playWave(const std::uint8_t* image, std::size_t size)
{
    if (!config_.audio || !image)
        return false;
    return sounds_.play(clock_, ticks_, std::span(image, size));
}

// The program waits: timers due within the step run first; with none, the step is over and
// the clock moves to the start of the next one.
std::optional<InputEvent> HeadlessBackend::waitInSteps(std::optional<DWORD> deadline)
{
    // Counted from the start time rather than from clock_, so timers inside a step cannot make the
    // steps drift: the third ends at startMs + 3 * stepMs.
    DWORD stepEnd = config_.startMs + DWORD(ticks_ + 1) * stepMs;
    if (deadline && std::int32_t(*deadline - clock_) <= 0)
        return std::nullopt;
    // A timer inside the step moves the clock to its deadline without ending the step. A deadline
    // exactly at the step's end lets the step finish first, and the next call finds it due.
    if (deadline && std::int32_t(*deadline - stepEnd) < 0) {
        clock_ = *deadline;
        return std::nullopt;
    }
    clock_ = stepEnd;
    ++ticks_;
    endOfTick(readsTrace() ? layerTraceRecord() : TraceRecord{});
    // The close request is sent once; with ended_ set, the next wait returns Quit.
    if (config_.ticks && ticks_ >= *config_.ticks) {
        ended_ = true;
        return InputEvent{.kind = InputEvent::Kind::CloseRequest};
    }
    return std::nullopt;
}

void HeadlessBackend::afterTimerMessage(const TraceRecord& record)
{
    // In step mode waitInSteps counts the ticks, so counting timer messages too would end each one
    // twice.
    if (config_.steps)
        return;
    ++ticks_;
    endOfTick(record);
    // ended_ is set before the callback runs, so the saver is asked to end only once.
    if (config_.ticks && ticks_ == *config_.ticks && !ended_) {
        ended_ = true;
        if (endSaver_)
            endSaver_();
    }
}

void HeadlessBackend::endOfTick(const TraceRecord& record)
{
    writeTraceLine(record);
    bool capturing = std::find(config_.captureAt.begin(), config_.captureAt.end(), ticks_) != config_.captureAt.end();
    // With nothing presented yet there is no picture: a capture asked for at this tick is listed
    // as failed, and the recorder gets no tick.
    if (!presentedScreen_ || (!recorder_ && !capturing)) {
        if (capturing)
            failedCaptures_.push_back(capturePath());
        return;
    }
    const Surface& shown = shownScreen();
    if (recorder_)
        recorder_->addTick(shown);
    if (capturing && !gdi::writePng(shown, capturePath()))
        failedCaptures_.push_back(capturePath());
}

// The presented screen as a display shows it at the zoom: each pixel a zoom x zoom block.
const Surface& HeadlessBackend::shownScreen()
{
    const Surface& screen = *presentedScreen_;
    int zoom = config_.zoom;
    // At zoom 1, or in a format other than 32-bit colour, the presented surface itself is returned
    // without a copy.
    if (zoom == 1 || screen.format != PixelFormat::Colour32)
        return screen;
    // The buffer is kept from tick to tick and made anew only when the size changes. The next call
    // overwrites it, so callers must use the result before then.
    if (zoomed_.width != screen.width * zoom || zoomed_.height != screen.height * zoom)
        zoomed_ = Surface::makeColour(screen.width * zoom, screen.height * zoom);
    scaleRect(screen, RECT{0, 0, std::int16_t(screen.width), std::int16_t(screen.height)}, zoom,
              PixelTarget{zoomed_.colour.data(), zoomed_.width, zoomed_.height, zoomed_.width});
    return zoomed_;
}

void HeadlessBackend::writeTraceLine(const TraceRecord& tickRecord)
{
    if (!trace_)
        return;
    TraceRecord record;
    record.set(config_.steps ? "step" : "tick", ticks_);
    record.set("ms", clock_);
    record.setAll(tickRecord);
    if (presentedDigest_)
        record.set("presented", *presentedDigest_);
    else
        record.setNull("presented");
    presentedDigest_.reset();
    std::string line = record.json() + "\n";
    // Flushed line by line, so the trace is complete up to the last tick even if the run breaks
    // off. The first errno is kept for finish.
    if ((std::fwrite(line.data(), 1, line.size(), trace_) != line.size() || std::fflush(trace_) != 0) && !traceError_)
        traceError_ = errno;
}

std::string HeadlessBackend::capturePath() const { return capturePathFor(config_.captureDir, ticks_); }

bool HeadlessBackend::finish(int exitCode, int liveObjects)
{
    if (trace_) {
        TraceRecord record;
        record.set("exit", exitCode);
        record.set("objects", liveObjects);
        std::string line = record.json() + "\n";
        if ((std::fwrite(line.data(), 1, line.size(), trace_) != line.size() || std::fflush(trace_) != 0) &&
            !traceError_)
            traceError_ = errno;
        // Cleared while closing so that the destructor does not close it again. The close can fail
        // too, when buffered data cannot be written.
        if (std::fclose(std::exchange(trace_, nullptr)) != 0 && !traceError_)
            traceError_ = errno;
        if (traceError_) {
            // A trace with a failed write is removed, so that a partial one is not taken for a
            // whole run.
            discardOutput(config_.traceFile);
            failures_.push_back("cannot write " + config_.traceFile + ": " + std::strerror(traceError_));
        }
    }
    // Runs whether or not the trace failed, as does the recorder below, so each output is finished
    // and each problem is listed.
    if (auto problem = sounds_.finish(clock_))
        failures_.push_back(*problem);
    if (auto problem = recorder_ ? recorder_->finish() : std::nullopt)
        failures_.push_back(*problem);
    // Failures noted by open count here too.
    return failures_.empty();
}

} // namespace platform::host
