// The GIF recording through giflib, written frame by frame (EGifPutImageDesc, EGifPutLine) as
// each frame's length becomes known, through the standard library's files.
#include "host/headless/gif_recorder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace platform::host {

// Handed to giflib as its user data, so that writeToSink can reach the file and leave the system's
// reason for finish to report.
struct GifSink {
    OutputFile file{};
    int error = 0; // errno of the first write that failed
};

namespace {

// With 10 centiseconds a tick, the longest frame below comes to 65535 / 10 = 6553 ticks, a delay
// of 65530.
constexpr int centisecondsPerTick = 10;
constexpr std::size_t paletteSize = 256;
// A frame's delay is a 16-bit count of centiseconds: a longer hold goes on in a frame of its own.
constexpr int longestFrameTicks = 0xFFFF / centisecondsPerTick;

using Palette = std::vector<std::uint32_t>;
using ColourIndex = std::unordered_map<std::uint32_t, std::uint8_t>;

// The colours of the pixels, most used first, at most one palette's worth.
Palette paletteOf(const std::vector<std::uint32_t>& pixels)
{
    std::unordered_map<std::uint32_t, std::size_t> uses;
    for (std::uint32_t pixel : pixels)
        ++uses[pixel];
    std::vector<std::pair<std::uint32_t, std::size_t>> sorted(uses.begin(), uses.end());
    // Colours used equally often are ordered by value, as the hash map's own order is arbitrary.
    // The same pixels thus give the same palette.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    Palette palette;
    // Beyond 256 colours the least used are dropped; indexIn then maps them to their nearest
    // neighbours.
    for (std::size_t i = 0; i < sorted.size() && i < paletteSize; ++i)
        palette.push_back(sorted[i].first);
    return palette;
}

int distance(std::uint32_t a, std::uint32_t b)
{
    // The sum of squared differences of the three colour bytes. The top byte is ignored, and the
    // largest sum, 3 x 255 x 255 = 195075, fits an int.
    int total = 0;
    for (int shift : {0, 8, 16}) {
        int d = int(a >> shift & 0xFF) - int(b >> shift & 0xFF);
        total += d * d;
    }
    return total;
}

// Each pixel's index in the palette: its own colour's, or the nearest colour's when the pixels
// have more colours than one palette holds.
ColourIndex indexIn(const Palette& palette, const std::vector<std::uint32_t>& pixels)
{
    // With no pixels given, the result holds the palette's own colours only, which is what
    // writeStart wants.
    ColourIndex index;
    for (std::size_t i = 0; i < palette.size(); ++i)
        index[palette[i]] = std::uint8_t(i);
    for (std::uint32_t pixel : pixels)
        if (!index.contains(pixel)) {
            // Found colours are added to the index, so this search runs once for each distinct
            // missing colour, not for each pixel. The palette must not be empty here; one made by
            // paletteOf from the same pixels is not.
            auto nearest = std::min_element(palette.begin(), palette.end(), [&](std::uint32_t a, std::uint32_t b) {
                return distance(a, pixel) < distance(b, pixel);
            });
            index[pixel] = std::uint8_t(nearest - palette.begin());
        }
    return index;
}

bool allIndexed(const ColourIndex& index, const std::vector<std::uint32_t>& pixels)
{
    return std::all_of(pixels.begin(), pixels.end(), [&](std::uint32_t pixel) { return index.contains(pixel); });
}

struct ColourMapFree {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, ColourMapFree>;

// giflib copies the map it is given.
ColourMap colourMapOf(const Palette& palette)
{
    // A GIF colour table has a power of two entries: 5 colours need 3 bits, so the table has 8
    // entries and the last 3 stay black.
    int bits = std::max(1, GifBitSize(int(palette.size())));
    std::vector<GifColorType> colours(std::size_t(1) << bits, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = GifColorType{GifByteType(palette[i] >> 16), GifByteType(palette[i] >> 8), GifByteType(palette[i])};
    return ColourMap(GifMakeMapObject(int(colours.size()), colours.data()));
}

// The output callback of giflib. A count short of length tells giflib that the write failed.
int writeToSink(GifFileType* gif, const GifByteType* bytes, int length)
{
    auto* sink = static_cast<GifSink*>(gif->UserData);
    std::size_t written = std::fwrite(bytes, 1, std::size_t(length), sink->file.get());
    // Only the first error is kept, since later failures may just follow from it. EIO stands in
    // when the library left errno at 0, because 0 in the sink means no error.
    if (written != std::size_t(length) && !sink->error)
        sink->error = errno ? errno : EIO;
    return int(written);
}

bool putLoopForever(GifFileType* gif)
{
    // Exactly eleven characters without a terminating zero, so sizeof gives the block length that
    // the extension needs.
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0}; // sub-block 1: repeat count 0, for ever
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof application, application) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

} // namespace

bool GifRecorder::available() { return true; }

GifRecorder::GifRecorder(std::string path) : path_(std::move(path)), sink_(std::make_unique<GifSink>()) { }

GifRecorder::~GifRecorder()
{
    // Only reached when finish was not called after a successful open, as finish sets gif_ to
    // null. Closing may still write through sink_, which is alive here because members are
    // destroyed after this body.
    if (gif_)
        EGifCloseFile(gif_, nullptr);
}

std::optional<std::string> GifRecorder::open()
{
    std::string reason;
    sink_->file = openOutput(path_, reason);
    if (!sink_->file)
        return "cannot create " + path_ + ": " + reason;
    int error = 0;
    gif_ = EGifOpen(sink_.get(), writeToSink, &error);
    if (!gif_)
        return "cannot create " + path_ + ": " + GifErrorString(error);
    // Selects GIF89a, the version that defines the delay and loop extensions used here. It must be
    // set before the screen descriptor is written.
    EGifSetGifVersion(gif_, true);
    return std::nullopt;
}

std::optional<RECT> GifRecorder::changedBox(const Surface& screen) const
{
    // Surfaces of different sizes cannot be compared pixel by pixel, so the whole screen counts as
    // changed.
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
        // Needs no lower bound: the row differs at first, so the loop stops there at the latest.
        while (screen.colour[row + std::size_t(last)] == previous_.colour[row + std::size_t(last)])
            --last;
        // Right and bottom are exclusive. If only pixels 5 and 9 of row 3 differ, the box is 5, 3,
        // 10, 4.
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    // No row differed, so left still holds the screen width and right still holds 0.
    if (left >= right)
        return std::nullopt;
    return RECT{std::int16_t(left), std::int16_t(top), std::int16_t(right), std::int16_t(bottom)};
}

void GifRecorder::addTick(const Surface& screen)
{
    if (!gif_ || failed_)
        return;
    auto box = changedBox(screen); // the whole screen at the first tick
    // An unchanged tick costs nothing but a longer delay, until the waiting frame reaches the
    // limit of the 16-bit field.
    if (!box && pending_ && pending_->ticks < longestFrameTicks) {
        ++pending_->ticks;
        return;
    }
    // The waiting frame's length is final now, so it is written before the new one takes its
    // place. After a failure later ticks are ignored, and finish reports it.
    if (pending_ && !writeFrame(*pending_)) {
        failed_ = true;
        return;
    }
    // A hold too long for one frame goes on as one unchanged pixel.
    Frame frame{box.value_or(RECT{0, 0, 1, 1}), {}, 1};
    // The pixels are copied because the frame is written only at a later tick, when the screen may
    // have changed.
    for (int y = frame.box.top; y < frame.box.bottom; ++y) {
        auto row = screen.colour.begin() + std::ptrdiff_t(y) * screen.width;
        frame.pixels.insert(frame.pixels.end(), row + frame.box.left, row + frame.box.right);
    }
    pending_ = std::move(frame);
    // Without a box the screen equals previous_ already, so the copy is saved.
    if (box)
        previous_ = screen;
}

// The first frame covers the whole screen from 0, 0, so its right and bottom edges are the size of
// the GIF.
bool GifRecorder::writeStart(const Frame& first)
{
    Palette palette = paletteOf(first.pixels);
    // Holds exact colours only. A first frame with more than 256 colours therefore fails
    // allIndexed in writeFrame and gets a palette of its own, with nearest matches, instead of a
    // missing index.
    fileColours_ = indexIn(palette, {});
    ColourMap map = colourMapOf(palette);
    return map &&
           EGifPutScreenDesc(gif_, first.box.right, first.box.bottom, map->BitsPerPixel, 0, map.get()) == GIF_OK &&
           putLoopForever(gif_);
}

bool GifRecorder::writeFrame(const Frame& frame)
{
    // An empty index means that the header is still to be written; writeStart fills it from the
    // first frame, which has at least one colour.
    if (fileColours_.empty() && !writeStart(frame))
        return false;
    ColourMap own;
    ColourIndex ownColours;
    const ColourIndex* index = &fileColours_;
    if (!allIndexed(fileColours_, frame.pixels)) {
        Palette palette = paletteOf(frame.pixels);
        own = colourMapOf(palette);
        ownColours = indexIn(palette, frame.pixels);
        index = &ownColours;
        if (!own)
            return false;
    }
    // The frame stays on show when the next one comes, which is what lets a later frame carry only
    // its changed box.
    GraphicsControlBlock timing{DISPOSE_DO_NOT, false, frame.ticks * centisecondsPerTick, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&timing, extension);
    const int width = frame.box.right - frame.box.left;
    if (!own && gif_->Image.ColorMap) {
        // giflib forgets the last frame's copy of its own colours, unfreed, at a frame without any
        GifFreeMapObject(gif_->Image.ColorMap);
        // The map has been freed, so the pointer must not stay for giflib to free again.
        gif_->Image.ColorMap = nullptr;
    }
    // The graphics control extension applies to the image that follows it, so it has to come
    // before the image descriptor.
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) != GIF_OK ||
        EGifPutImageDesc(gif_, frame.box.left, frame.box.top, width, frame.box.bottom - frame.box.top, false,
                         own.get()) != GIF_OK)
        return false;
    std::vector<GifByteType> line(static_cast<std::size_t>(width));
    for (std::size_t start = 0; start < frame.pixels.size(); start += std::size_t(width)) {
        // The lookup with at() cannot miss: either allIndexed found every pixel in the file's
        // palette, or indexIn has added each one to the frame's own index.
        std::transform(frame.pixels.begin() + std::ptrdiff_t(start),
                       frame.pixels.begin() + std::ptrdiff_t(start + std::size_t(width)), line.begin(),
                       [&](std::uint32_t pixel) { return index->at(pixel); });
        if (EGifPutLine(gif_, line.data(), width) != GIF_OK)
            return false;
    }
    return true;
}

std::optional<std::string> GifRecorder::finish()
{
    if (!gif_)
        return "cannot create " + path_;
    // The last frame is still waiting, since no later change has ended it. With no tick recorded
    // nothing is written and the result is a failure.
    bool written = !failed_ && pending_ && writeFrame(*pending_);
    const bool anyTick = pending_.has_value();
    pending_.reset();
    int error = 0;
    // The close comes first in the condition so that it runs even after a failed write. It ends
    // the file through sink_, so the file must still be open.
    written = EGifCloseFile(std::exchange(gif_, nullptr), &error) == GIF_OK && written;
    // Released from its owner and closed by hand, because buffered bytes may fail to reach the
    // disk only now and the result has to be checked.
    if (std::fclose(sink_->file.release()) != 0 && !sink_->error)
        sink_->error = errno;
    if (written && !sink_->error)
        return std::nullopt;
    discardOutput(path_);
    if (!anyTick)
        return "no tick was recorded for " + path_;
    // The system's reason is preferred, then giflib's code from closing, then a general write
    // error.
    return "cannot write " + path_ + ": " +
           (sink_->error ? std::strerror(sink_->error) : GifErrorString(error ? error : E_GIF_ERR_WRITE_FAILED));
}

} // namespace platform::host
