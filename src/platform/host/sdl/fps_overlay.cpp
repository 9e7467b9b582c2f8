// The figures of --fps: counted per second of the wall clock, drawn white on a black box in
// the layer's own monospaced face.
#include "host/sdl/fps_overlay.h"

#include "host/sdl/process_cpu.h"

#include <algorithm>
#include <cstdio>

namespace platform::host {
namespace {

// Counts ticks, turns them into two lines of text about once a second, and draws these over a
// private copy of the picture. countTick renews lines_ and compose brings copy_ up to date from
// the changed rectangles, redrawing the box when they touched it or linesChanged_ is set. The
// caller's picture is never drawn on, so the pixels under the box can be fetched from it again.
constexpr int cellHeight = 14;
constexpr int margin = 4;

// Right and bottom edges are exclusive: a rectangle whose bottom is 444 does not touch a box whose
// top is 444.
bool overlaps(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

FpsOverlay::FpsOverlay() : periodStart_(std::chrono::steady_clock::now()), cpuAtStart_(processCpuSeconds()) { }

bool FpsOverlay::countTick()
{
    ++ticks_;
    auto now = std::chrono::steady_clock::now();
    double wall = std::chrono::duration<double>(now - periodStart_).count();
    // The period ends at the first tick after a full second, so it usually runs a little over;
    // dividing by its true length corrects that: 19 ticks in 1.05 s show as 18.1.
    if (wall < 1.0)
        return false;
    double cpu = processCpuSeconds();
    char text[2][32];
    std::snprintf(text[0], sizeof text[0], "Ticks/s: %.1f", ticks_ / wall);
    std::snprintf(text[1], sizeof text[1], "CPU: %.1f%%", 100.0 * (cpu - cpuAtStart_) / wall);
    std::vector<std::string> lines{text[0], text[1]};
    linesChanged_ = lines != lines_;
    lines_ = std::move(lines);
    ticks_ = 0;
    // Reuses the readings taken above, so that no time falls between two periods.
    periodStart_ = now;
    cpuAtStart_ = cpu;
    return linesChanged_;
}

void FpsOverlay::copyRect(const Surface& picture, const RECT& rect)
{
    // Clips to the picture; the left < right test keeps std::copy from getting a reversed range
    // for a rectangle wholly outside. copy_ must already have the picture's size.
    int left = std::max<int>(rect.left, 0), right = std::min<int>(rect.right, picture.width);
    for (int y = std::max<int>(rect.top, 0); y < std::min<int>(rect.bottom, picture.height) && left < right; ++y) {
        auto row = std::ptrdiff_t(y) * picture.width;
        std::copy(picture.colour.begin() + row + left, picture.colour.begin() + row + right,
                  copy_.colour.begin() + row + left);
    }
}

const Surface& FpsOverlay::compose(const Surface& picture, std::vector<RECT>& changed)
{
    // Also true on the first call, when copy_ is still empty. The full copy wipes out the box, so
    // it has to be drawn again.
    if (copy_.width != picture.width || copy_.height != picture.height) {
        copy_ = picture;
        linesChanged_ = true;
    }
    for (const RECT& rect : changed)
        copyRect(picture, rect);
    bool drawnOver = std::any_of(changed.begin(), changed.end(), [&](const RECT& r) { return overlaps(r, box_); });
    if (!(drawnOver || linesChanged_))
        return copy_;
    RECT previous = box_;
    copyRect(picture, previous); // a narrower box leaves no trace of the wider one
    // Without a face box_ is unchanged and linesChanged_ keeps its value, so a pending redraw is
    // tried again on the next call.
    if (!drawBox())
        return copy_;
    // Old and new box are joined so that a shrinking one is also cleared on screen. The first time
    // there is no old box, and joining with its zero top would stretch the rectangle up the whole
    // height.
    bool hadBox = previous.right > previous.left;
    changed.push_back(hadBox ? RECT{0, std::min(previous.top, box_.top), std::max(previous.right, box_.right),
                                    std::max(previous.bottom, box_.bottom)}
                             : box_);
    linesChanged_ = false;
    return copy_;
}

bool FpsOverlay::drawBox()
{
    std::vector<HostTextLine> texts;
    int width = 0;
    for (const std::string& line : lines_) {
        std::optional<HostTextLine> text = hostTextLine(line, cellHeight);
        if (!text)
            return false;
        width = std::max(width, text->ink.width);
        texts.push_back(std::move(*text));
    }
    int height = int(texts.size()) * cellHeight;
    // Sits on the bottom edge: two lines need 2 * 14 + 2 * 4 = 36 rows, so on a picture 480 high
    // the top is 444. A smaller picture cuts the box to its own size.
    box_ = RECT{0, std::int16_t(std::max(0, copy_.height - height - 2 * margin)),
                std::int16_t(std::min(copy_.width, width + 2 * margin)), std::int16_t(copy_.height)};
    for (int y = box_.top; y < box_.bottom; ++y)
        std::fill_n(copy_.colour.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(copy_.width)), box_.right, 0u);
    for (std::size_t line = 0; line < texts.size(); ++line) {
        const Surface& ink = texts[line].ink;
        int top = box_.top + margin + int(line) * cellHeight;
        for (int row = 0; row < ink.height; ++row)
            for (int column = 0; column < ink.width; ++column) {
                int x = margin + texts[line].left + column, y = top + row;
                // Eight pixels to a byte, the leftmost in the highest bit: column 10 is byte 1,
                // shifted right by 5.
                bool white = (ink.mono[rowMajorIndex(column / 8, row, ink.monoStride)] >> (7 - column % 8)) & 1;
                // Ink can start left of the pen or exceed a box that was cut to the picture, so
                // each pixel is checked before it is written.
                if (white && x >= 0 && x < box_.right && y >= box_.top && y < box_.bottom)
                    copy_.colour[std::size_t(y) * std::size_t(copy_.width) + std::size_t(x)] = 0xFFFFFF;
            }
    }
    return true;
}

} // namespace platform::host
