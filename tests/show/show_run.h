// The saver run in-process as the headless host runs it: a virtual screen, the program's
// resources, control.ini in a scratch folder, the saver window created by the shell, and
// timer and paint messages sent to its procedure one by one.
#pragma once

#include "host/headless/headless_backend.h"
#include "platform/trace.h"
#include "platform/types.h"
#include "shell/frame_tick.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace showtest {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t red = 0xFF0000;
constexpr std::uint32_t green = 0x00FF00;

struct RunOptions {
    int width = 640;
    int height = 480;
    std::uint16_t seed = 1;
    int soundMode = 2;
    int teletype = 1;
    bool audio = true;
};

// The pixels of a rectangle, to compare before and after.
struct Snapshot {
    RECT box{};
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const
    {
        return pixels[std::size_t(y - box.top) * std::size_t(box.right - box.left) + std::size_t(x - box.left)];
    }
    bool operator==(const Snapshot& other) const
    {
        return box.left == other.box.left && box.top == other.box.top && box.right == other.box.right &&
               box.bottom == other.box.bottom && pixels == other.pixels;
    }
};

// What one tick left behind, read after it.
struct TickSeen {
    TickRecord record;
    std::int16_t pause;
    RECT dirty;                  // empty when nothing was added
    std::string trace;           // the saver's fields of the trace line, as JSON
    std::vector<RECT> presented; // the screen rectangles the tick changed
};

class ShowRun {
public:
    explicit ShowRun(RunOptions options = {});
    ~ShowRun();
    ShowRun(const ShowRun&) = delete;
    ShowRun& operator=(const ShowRun&) = delete;

    TickSeen tick();
    void paint();
    // Ticks until loading has ended and the first repaint has drawn the picture.
    void load();
    // Ticks until DONE holds after a tick (at most LIMIT ticks); every tick seen.
    std::vector<TickSeen> tickUntil(const std::function<bool()>& done, int limit = 5000);
    // Ticks until the show is back at ChoosePart after having left it.
    std::vector<TickSeen> runToNextChoice(int limit = 5000);

    Snapshot screen(RECT box) const;
    Snapshot canvas(RECT box) const;
    std::uint32_t screenAt(int x, int y) const;
    std::uint32_t canvasAt(int x, int y) const;

    platform::host::HeadlessBackend& host() { return *backend_; }
    const std::filesystem::path& profileFolder() const { return folder_; }
    std::string profileText() const;

private:
    std::unique_ptr<platform::host::HeadlessBackend> backend_;
    std::filesystem::path folder_;
};

// Rectangles of the 640 x 480 layout, moved by the design's origin on the screen.
RECT leftPanelBox();
RECT rightPanelBox();
RECT viewWindowBox();
RECT digitColumnBox();
RECT designBox();
RECT pieceBox(std::int16_t piece);
bool sameBox(const RECT& a, const RECT& b);

int countColour(const Snapshot& picture, std::uint32_t colour);

} // namespace showtest
