// The GIF recording through giflib: frames gathered as the run goes, the palette and the
// file made at the end.
#include "host/headless/gif_recorder.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace platform::host {
namespace {

constexpr int centisecondsPerTick = 10;
constexpr std::size_t paletteSize = 256;

using Palette = std::vector<std::uint32_t>;

// The colours in use, most used first, at most one palette's worth.
Palette paletteOf(const std::unordered_map<std::uint32_t, std::size_t>& uses)
{
    std::vector<std::pair<std::uint32_t, std::size_t>> sorted(uses.begin(), uses.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    Palette palette;
    for (std::size_t i = 0; i < sorted.size() && i < paletteSize; ++i)
        palette.push_back(sorted[i].first);
    return palette;
}

int distance(std::uint32_t a, std::uint32_t b)
{
    int total = 0;
    for (int shift : {0, 8, 16}) {
        int d = int(a >> shift & 0xFF) - int(b >> shift & 0xFF);
        total += d * d;
    }
    return total;
}

GifByteType nearestIndex(const Palette& palette, std::uint32_t colour)
{
    auto best = std::min_element(palette.begin(), palette.end(), [&](std::uint32_t a, std::uint32_t b) {
        return distance(a, colour) < distance(b, colour);
    });
    return GifByteType(best - palette.begin());
}

struct GifCloser {
    void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};

bool putLoopForever(GifFileType* gif)
{
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0}; // sub-block 1: repeat count 0, for ever
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof application, application) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

} // namespace

std::optional<RECT> GifRecorder::changedBox(const Surface& screen) const
{
    if (previous_.width != screen.width || previous_.height != screen.height)
        return RECT{0, 0, std::int16_t(screen.width), std::int16_t(screen.height)};
    int left = screen.width, top = screen.height, right = 0, bottom = 0;
    for (int y = 0; y < screen.height; ++y) {
        auto row = std::size_t(y) * std::size_t(screen.width);
        auto [now, before] = std::mismatch(screen.colour.begin() + std::ptrdiff_t(row),
                                           screen.colour.begin() + std::ptrdiff_t(row + std::size_t(screen.width)),
                                           previous_.colour.begin() + std::ptrdiff_t(row));
        if (now == screen.colour.begin() + std::ptrdiff_t(row + std::size_t(screen.width)))
            continue;
        int first = int(now - screen.colour.begin() - std::ptrdiff_t(row));
        int last = screen.width - 1;
        while (screen.colour[row + std::size_t(last)] == previous_.colour[row + std::size_t(last)])
            --last;
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (left >= right)
        return std::nullopt;
    return RECT{std::int16_t(left), std::int16_t(top), std::int16_t(right), std::int16_t(bottom)};
}

void GifRecorder::addTick(const Surface& screen)
{
    auto box = changedBox(screen); // the whole screen at the first tick
    if (!box) {
        ++frames_.back().ticks;
        return;
    }
    Frame frame{*box, {}, 1};
    for (int y = box->top; y < box->bottom; ++y) {
        auto row = screen.colour.begin() + std::ptrdiff_t(y) * screen.width;
        frame.pixels.insert(frame.pixels.end(), row + box->left, row + box->right);
    }
    frames_.push_back(std::move(frame));
    previous_ = screen;
}

std::optional<std::string> GifRecorder::finish()
{
    if (frames_.empty())
        return "no tick was recorded for " + path_;
    std::unordered_map<std::uint32_t, std::size_t> uses;
    for (const Frame& frame : frames_)
        for (std::uint32_t pixel : frame.pixels)
            ++uses[pixel];
    Palette palette = paletteOf(uses);
    std::unordered_map<std::uint32_t, GifByteType> indexOf;
    for (std::size_t i = 0; i < palette.size(); ++i)
        indexOf[palette[i]] = GifByteType(i);
    approximated_ = uses.size() - palette.size();
    for (const auto& [colour, count] : uses)
        if (!indexOf.contains(colour))
            indexOf[colour] = nearestIndex(palette, colour);

    int error = 0;
    // Opened here, not by giflib, so that the file gets the usual permissions.
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return "cannot create " + path_;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpenFileHandle(fd, &error));
    if (!gif) {
        ::close(fd);
        return "cannot create " + path_ + ": " + GifErrorString(error);
    }
    EGifSetGifVersion(gif.get(), true);
    int bits = std::max(1, GifBitSize(int(palette.size())));
    std::vector<GifColorType> colours(std::size_t(1) << bits, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = GifColorType{GifByteType(palette[i] >> 16), GifByteType(palette[i] >> 8), GifByteType(palette[i])};
    ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
    const Frame& first = frames_.front();
    bool written = map && EGifPutScreenDesc(gif.get(), first.box.right, first.box.bottom, bits, 0, map) == GIF_OK &&
                   putLoopForever(gif.get());
    GifFreeMapObject(map);
    std::vector<GifByteType> line;
    for (const Frame& frame : frames_) {
        if (!written)
            break;
        GraphicsControlBlock timing{DISPOSE_DO_NOT, false, frame.ticks * centisecondsPerTick, NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        EGifGCBToExtension(&timing, extension);
        int width = frame.box.right - frame.box.left;
        written = EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_OK &&
                  EGifPutImageDesc(gif.get(), frame.box.left, frame.box.top, width, frame.box.bottom - frame.box.top,
                                   false, nullptr) == GIF_OK;
        for (std::size_t start = 0; written && start < frame.pixels.size(); start += std::size_t(width)) {
            line.resize(std::size_t(width));
            std::transform(frame.pixels.begin() + std::ptrdiff_t(start),
                           frame.pixels.begin() + std::ptrdiff_t(start + std::size_t(width)), line.begin(),
                           [&](std::uint32_t pixel) { return indexOf[pixel]; });
            written = EGifPutLine(gif.get(), line.data(), width) == GIF_OK;
        }
    }
    if (!written)
        return "cannot write " + path_ + ": " + GifErrorString(gif->Error);
    if (EGifCloseFile(gif.release(), &error) != GIF_OK)
        return "cannot write " + path_ + ": " + GifErrorString(error);
    return std::nullopt;
}

} // namespace platform::host
