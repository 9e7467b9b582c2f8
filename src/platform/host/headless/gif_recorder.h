// --record: the show as an animated GIF at its own pace, one frame a tick of 10 centiseconds,
// written to the file as the run goes, in constant memory. A frame holds only the box that
// changed since the one before, and a tick that changed nothing lengthens the frame before it,
// so one frame waits until the next change gives its length. The first frame's colours make
// the file's palette; a frame with a colour outside it carries a palette of its own colours, so
// every frame of 256 colours or fewer (every frame at 8-bit depth) is recorded exactly.
#pragma once

#include "host/headless/output_file.h"
#include "host/host.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct GifFileType;

namespace platform::host {

struct GifSink;

class GifRecorder {
public:
    explicit GifRecorder(std::string path);
    ~GifRecorder();
    GifRecorder(const GifRecorder&) = delete;
    GifRecorder& operator=(const GifRecorder&) = delete;

    // Creates the file, before the run; the reason when it cannot be.
    std::optional<std::string> open();

    // Whether this build writes GIF files (it does where giflib is found).
    static bool available();

    // After each tick, the screen as it now stands.
    void addTick(const Surface& screen);

    // Writes the last frame and ends the file; a message naming the file and the reason when
    // it could not be written whole, and the partial file is then removed.
    std::optional<std::string> finish();

private:
    struct Frame {
        RECT box{};
        std::vector<std::uint32_t> pixels{}; // 0x00RRGGBB, rows of the box
        int ticks = 1;
    };
    using ColourIndex = std::unordered_map<std::uint32_t, std::uint8_t>;

    std::optional<RECT> changedBox(const Surface& screen) const;
    bool writeFrame(const Frame& frame);
    bool writeStart(const Frame& first);

    std::string path_;
    std::unique_ptr<GifSink> sink_; // where giflib writes, at an address that stays
    GifFileType* gif_ = nullptr;
    ColourIndex fileColours_{}; // the file's own palette, from the first frame
    Surface previous_{};
    std::optional<Frame> pending_{};
    bool failed_ = false;
};

} // namespace platform::host
