// --record: the GIF, decoded and played back, shows at every tick exactly what the PNG capture
// of that tick shows, in 10 centiseconds a tick; its frames reach the file as the run goes.
#include "host/headless/gif_recorder.h"
#include "platform/support/run_support.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

using namespace hosttest;
using platform::Surface;
using platform::host::GifRecorder;

namespace {

// The picture the animation shows during each tick, from the first.
struct Playback {
    int width = 0;
    int height = 0;
    // Index 0 is the picture during tick 1, so tick t is found at frames[t - 1].
    std::vector<Picture> frames; // one a tick
    bool loops = false;
};

// Decodes the whole file with giflib and draws its images in order on one canvas, copying that
// canvas once for each 10 centiseconds an image is held. Gives nullopt when the file does not
// open, does not decode to the end, or has no global colour map.
std::optional<Playback> play(const std::filesystem::path& path)
{
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif)
        return std::nullopt;
    // The global map is required because it is the fallback for images without a map of their own.
    // Both failures still close the handle, which frees what was read so far.
    if (DGifSlurp(gif) != GIF_OK || !gif->SColorMap) {
        DGifCloseFile(gif, &error);
        return std::nullopt;
    }
    Playback playback{gif->SWidth, gif->SHeight, {}, false};
    // The canvas starts all black and is kept between images, so an image that covers only part of
    // the screen leaves the earlier pixels around it in place.
    Picture canvas{gif->SWidth, gif->SHeight, std::vector<std::uint32_t>(std::size_t(gif->SWidth * gif->SHeight))};
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        for (int y = 0; y < image.ImageDesc.Height; ++y)
            for (int x = 0; x < image.ImageDesc.Width; ++x) {
                const GifColorType& c = map->Colors[image.RasterBits[y * image.ImageDesc.Width + x]];
                // Top and Left place the image on the canvas. Red 0x12, green 0x34 and blue 0x56
                // become 0x123456, the form in which the PNG pixels are compared.
                canvas.pixels[std::size_t((image.ImageDesc.Top + y) * canvas.width + image.ImageDesc.Left + x)] =
                    std::uint32_t(c.Red) << 16 | std::uint32_t(c.Green) << 8 | c.Blue;
            }
        // An image without timing keeps a delay of 0: it adds no tick, but what it drew stays on
        // the canvas for the next one.
        GraphicsControlBlock timing{};
        DGifSavedExtensionToGCB(gif, i, &timing);
        // A delay of 30 centiseconds gives three equal pictures. The division rounds down, so a
        // delay that is not a multiple of 10 loses its rest and shows up as a wrong frame count.
        for (int tick = 0; tick < timing.DelayTime / 10; ++tick)
            playback.frames.push_back(canvas);
        // Looping is asked for by an application extension whose first 11 bytes are this name. The
        // bytes have no terminating zero, so the length is given.
        for (int e = 0; e < image.ExtensionBlockCount; ++e)
            if (image.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE &&
                std::string_view(reinterpret_cast<const char*>(image.ExtensionBlocks[e].Bytes), 11) == "NETSCAPE2.0")
                playback.loops = true;
    }
    DGifCloseFile(gif, &error);
    return playback;
}

} // namespace

TEST(GifRecording, PlaysBackEveryTickAsItsCaptureShowsIt)
{
    auto binary = ossivantBinary();
    if (!binary)
        GTEST_SKIP() << "the ossivant binary is not built yet";
    // The first tick, the last two, and 54 and 55, between which the headless run tests see
    // loading end.
    const std::vector<long> ticks = {1, 54, 55, 120, 300, 449, 450};
    std::string list;
    for (long tick : ticks)
        list += (list.empty() ? "" : ",") + std::to_string(tick);
    for (int depth : {8, 24}) {
        SCOPED_TRACE(testing::Message() << "depth " << depth);
        // A folder for each depth keeps the second pass from reading the files of the first.
        ScratchFolder scratch("gif_" + std::to_string(depth));
        // One run writes both the GIF and the PNG files, so both describe the same ticks, and the
        // fixed seed makes a failure repeatable.
        ASSERT_EQ(run(binary->string() + " --headless --seed 5 --ticks 450 --depth " + std::to_string(depth) +
                      " --profile-dir " + (scratch / "profile").string() + " --record " +
                      (scratch / "show.gif").string() + " --capture " + (scratch / "shots").string() +
                      " --capture-at " + list + " /s"),
                  0);
        auto playback = play(scratch / "show.gif");
        ASSERT_TRUE(playback.has_value()) << "not a GIF that giflib reads";
        EXPECT_EQ(playback->width, 640);
        EXPECT_EQ(playback->height, 480);
        EXPECT_TRUE(playback->loops);
        // This has to stop the test on failure, because the loop below reads frames up to index
        // 449.
        ASSERT_EQ(playback->frames.size(), 450u) << "one tick of 10 centiseconds each";
        for (long tick : ticks) {
            char name[32];
            // The tick is padded to six digits: 54 gives tick-000054.png, compared with
            // frames[53].
            std::snprintf(name, sizeof name, "tick-%06ld.png", tick);
            auto capture = readPng(scratch / "shots" / name);
            ASSERT_TRUE(capture.has_value()) << name;
            // Comparing inside EXPECT_TRUE makes a failure print the tick alone and no pixel
            // values.
            EXPECT_TRUE(capture->pixels == playback->frames[std::size_t(tick - 1)].pixels) << "tick " << tick;
        }
    }
}

TEST(GifRecording, AFileThatCannotBeWrittenEndsWithAMessageAndCode3)
{
    auto binary = ossivantBinary();
    if (!binary)
        GTEST_SKIP() << "the ossivant binary is not built yet";
    ScratchFolder scratch("gif_unwritable");
    // The folder no-folder is not created, so the recording cannot be opened. Standard error goes
    // to a file so that the message can be read after the exit code.
    EXPECT_EQ(run(binary->string() + " --headless --ticks 5 --profile-dir " + (scratch / "profile").string() +
                  " --record " + (scratch / "no-folder" / "show.gif").string() + " /s 2>" + (scratch / "err").string()),
              3);
    // Only the file's name is looked for, which leaves the wording of the message free to change.
    EXPECT_NE(readText(scratch / "err").find("show.gif"), std::string::npos) << readText(scratch / "err");
}

// --zoom N records as a display at that zoom shows the screen: every pixel of the zoom 1 capture
// as an N x N block, in the captures and in every tick the GIF plays.
TEST(GifRecording, AtAZoomEveryPixelIsABlockOfIt)
{
    auto binary = ossivantBinary();
    if (!binary)
        GTEST_SKIP() << "the ossivant binary is not built yet";
    constexpr int zoom = 3;
    const std::vector<long> ticks = {55, 200};
    ScratchFolder scratch("gif_zoom");
    // Seed and ticks are the same in both runs, so zoom is the one difference between their
    // pictures. The zoom is part of each output name, which keeps the second run from replacing
    // the first one's files.
    for (int z : {1, zoom})
        ASSERT_EQ(run(binary->string() + " --headless --seed 5 --ticks 200 --zoom " + std::to_string(z) +
                      " --profile-dir " + (scratch / "profile").string() + " --record " +
                      (scratch / ("show" + std::to_string(z) + ".gif")).string() + " --capture " +
                      (scratch / ("shots" + std::to_string(z))).string() + " --capture-at 55,200 /s"),
                  0);
    auto playback = play(scratch / ("show" + std::to_string(zoom) + ".gif"));
    ASSERT_TRUE(playback.has_value()) << "not a GIF that giflib reads";
    EXPECT_EQ(playback->width, 640 * zoom);
    EXPECT_EQ(playback->height, 480 * zoom);
    ASSERT_EQ(playback->frames.size(), 200u);
    for (long tick : ticks) {
        SCOPED_TRACE(testing::Message() << "tick " << tick);
        char name[32];
        std::snprintf(name, sizeof name, "tick-%06ld.png", tick);
        auto plain = readPng(scratch / "shots1" / name);
        auto zoomed = readPng(scratch / ("shots" + std::to_string(zoom)) / name);
        ASSERT_TRUE(plain && zoomed);
        // The sizes are settled before the loop, since they bound the coordinates it passes to
        // both pictures.
        ASSERT_EQ(zoomed->width, 640 * zoom);
        ASSERT_EQ(zoomed->height, 480 * zoom);
        // Mismatches are counted so that a bad picture gives one failure with a number, not one
        // for each of its 1920 x 1440 pixels.
        int wrong = 0;
        // Integer division finds the source pixel: columns 3, 4 and 5 of the zoomed picture all
        // map to column 1 of the plain one.
        for (int y = 0; y < zoomed->height; ++y)
            for (int x = 0; x < zoomed->width; ++x)
                wrong += zoomed->at(x, y) != plain->at(x / zoom, y / zoom);
        EXPECT_EQ(wrong, 0);
        // The zoomed capture has just been checked against the plain one, so equality here carries
        // the block rule over to the GIF.
        EXPECT_TRUE(zoomed->pixels == playback->frames[std::size_t(tick - 1)].pixels);
    }
}

namespace {

// A screen of one colour a pixel, from a count, so that each tick's screen differs everywhere.
void paint(Surface& screen, std::uint32_t (*colour)(int pixel, int tick), int tick)
{
    // Pixels are numbered row by row from the top left, and the surface must be one made with
    // makeColour, since its colour array is what gets filled.
    for (int i = 0; i < screen.width * screen.height; ++i)
        screen.colour[std::size_t(i)] = colour(i, tick);
}

} // namespace

// Frames are written as they come, not kept for the end: the file grows while the run goes.
TEST(GifRecording, FramesReachTheFileWhileTheRunGoes)
{
    ScratchFolder scratch("gif_stream");
    const auto path = scratch / "show.gif";
    GifRecorder recorder(path.string());
    // An empty result means success, here and from finish().
    ASSERT_EQ(recorder.open(), std::nullopt);
    ASSERT_TRUE(std::filesystem::exists(path)) << "created before the first tick";
    Surface screen = Surface::makeColour(640, 480);
    std::vector<std::uintmax_t> sizes;
    constexpr int ticks = 30;
    for (int tick = 0; tick < ticks; ++tick) {
        // The grey level is 0 to 198, so a frame has at most 199 colours and fits one GIF palette.
        // Each tick adds 13 modulo 199, which changes every pixel: pixel 0 goes from 0 to 0x0D0D0D
        // to 0x1A1A1A.
        paint(
            screen, [](int i, int t) { return std::uint32_t((i * 7 + t * 13) % 199) * 0x010101u; }, tick);
        recorder.addTick(screen);
        // The size is taken while the recorder is still open, so only bytes that have already left
        // it count.
        sizes.push_back(std::filesystem::file_size(path));
    }
    EXPECT_GT(sizes[ticks / 2], 0u);
    // Halfway is compared with the end, not each tick with the next, so a recorder that writes
    // several frames at once passes too.
    EXPECT_GT(sizes.back(), sizes[ticks / 2]);
    // The file is complete only after finish(), so playback has to come after it.
    ASSERT_EQ(recorder.finish(), std::nullopt);
    auto playback = play(path);
    ASSERT_TRUE(playback.has_value());
    ASSERT_EQ(playback->frames.size(), std::size_t(ticks));
    EXPECT_TRUE(playback->frames.back().pixels == screen.colour);
}

// Every frame of 256 colours or fewer is exact, also when its colours are not the first
// frame's; a hold longer than one frame's delay can say is played for its whole length.
TEST(GifRecording, FramesWithNewColoursAndLongHoldsPlayBackExactly)
{
    ScratchFolder scratch("gif_colours");
    const auto path = scratch / "show.gif";
    GifRecorder recorder(path.string());
    ASSERT_EQ(recorder.open(), std::nullopt);
    // 16 x 16 is 256 pixels, so each colouring below uses 256 different colours once and fills a
    // whole palette.
    Surface screen = Surface::makeColour(16, 16);
    using Colouring = std::uint32_t (*)(int, int);
    // The second set shares no colour with the first, so its frame cannot be shown with the first
    // one's palette. The third has the first set in reverse order, which changes every pixel
    // again.
    const Colouring colourings[] = {
        [](int i, int) { return std::uint32_t(i) * 0x010101u; },       // 256 greys
        [](int i, int) { return std::uint32_t(i) << 16 | 0x80u; },     // 256 reds, none of them grey
        [](int i, int) { return std::uint32_t(255 - i) * 0x010101u; }, // the greys again
    };
    // A GIF delay is 16 bits of centiseconds: 65535 / 10 is 6553 whole ticks, so this hold needs
    // more than one frame.
    constexpr int heldTicks = 7000; // more than the 6553 ticks a frame's delay holds
    std::vector<std::vector<std::uint32_t>> shown;
    for (Colouring colouring : colourings) {
        paint(screen, colouring, 0);
        recorder.addTick(screen);
        shown.push_back(screen.colour);
    }
    // The screen still holds the third colouring, so that picture is shown for 7001 ticks in all.
    for (int tick = 0; tick < heldTicks; ++tick)
        recorder.addTick(screen);
    ASSERT_EQ(recorder.finish(), std::nullopt);
    auto playback = play(path);
    ASSERT_TRUE(playback.has_value());
    // 3 + 7000 ticks are expected; a delay cut off at 16 bits would come out short here.
    ASSERT_EQ(playback->frames.size(), shown.size() + heldTicks);
    for (std::size_t tick = 0; tick < shown.size(); ++tick)
        EXPECT_TRUE(playback->frames[tick].pixels == shown[tick]) << "tick " << tick + 1;
    EXPECT_TRUE(playback->frames.back().pixels == shown.back());
}
