// loadFrame on tiny hand-made bitmap resources: which loader a bitmap goes through, the
// sizes it records, and what a missing image or mask does.
#include "assets/loader.h"
#include "gdi/display.h"
#include "host/host.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "program/program.h"
#include "shell/frame_tick.h"
#include "shell/saver_shell.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A 4 x 2 bottom-up DIB of DEPTH bits with USED colours named in its header.
std::vector<unsigned char> tinyDib(WORD depth, DWORD used, int tableEntries)
{
    // USED goes into the header while the table length is passed separately, so callers must keep
    // them in step. A USED of 0 stands for the full table of the depth, 16 entries at 4 bits and 2
    // at 1 bit.
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 4;
    header.biHeight = 2;
    header.biPlanes = 1;
    header.biBitCount = depth;
    header.biClrUsed = used;
    std::vector<unsigned char> data(sizeof header);
    std::memcpy(data.data(), &header, sizeof header);
    for (int k = 0; k < tableEntries; ++k) {
        // Entries are stored blue, green, red, reserved. With 16 entries the blue value ends at 15
        // * 16 = 240, still within a byte.
        const unsigned char entry[4] = {static_cast<unsigned char>(k * 16), 0, static_cast<unsigned char>(255 - k), 0};
        data.insert(data.end(), entry, entry + 4);
    }
    // DIB rows are padded to 4 bytes: 4 pixels of 4 bits are 16 bits, and (16 + 31) / 32 gives one
    // 4-byte unit.
    const int rowBytes = ((4 * depth + 31) / 32) * 4;
    data.insert(data.end(), static_cast<std::size_t>(2 * rowBytes), 0x10);
    return data;
}

const std::vector<unsigned char> twoColourFourBit = tinyDib(4, 2, 2);
const std::vector<unsigned char> sixteenColour = tinyDib(4, 0, 16);
const std::vector<unsigned char> monoMask = tinyDib(1, 0, 2);

// Holds pointers into the vectors above, so it must come after them to be initialised later. There
// is no mask entry for the two-colour bitmap.
const platform::ResourceEntry entries[] = {
    {{nullptr, 2}, {"TWOCOLOUR", 0}, twoColourFourBit.data(), twoColourFourBit.size()},
    {{nullptr, 2}, {"SIXTEEN", 0}, sixteenColour.data(), sixteenColour.size()},
    {{nullptr, 2}, {"MSIXTEEN", 0}, monoMask.data(), monoMask.size()},
};
const platform::ResourceModule module{entries, std::size(entries)};

class LoadFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::clearFaults();
        platform::gdi::initDisplay(64, 48, 24);
        appInstance = platform::registerModule(module, "LOADFRAMEFIXTURE");
        screen = platform::gdi::createWindowDC(0, 0, {RECT{0, 0, 64, 48}});
        resetLoader();
    }
    void TearDown() override
    {
        for (HBITMAP* bitmap : {&frame.image, &frame.mask})
            if (*bitmap)
                DeleteObject(*bitmap);
        platform::gdi::releaseWindowDC(screen);
    }

    int bitsPerPixel(HBITMAP bitmap)
    {
        BITMAP info{};
        GetObject(bitmap, sizeof info, &info);
        // Depth may be spread over planes, so only the product tells monochrome from colour.
        return info.bmBitsPixel * info.bmPlanes;
    }

    HDC screen;
    FrameBitmap frame{};
    // Wider than neither and higher than both: the 4 x 2 bitmap must raise the width to 4 and
    // leave the height at 5.
    SIZE largest{3, 5};
};

TEST_F(LoadFrameTest, ATwoColourTableMakesAMonochromeBitmapWhateverTheDepth)
{
    // The bitmap has 4 bits per pixel, so only its two-entry table can lead to the monochrome
    // result. Its mask does not exist, which must not count as a failure.
    loadFrame(screen, frame, largest, "twocolour", "mtwocolour");
    ASSERT_TRUE(frame.image);
    EXPECT_EQ(bitsPerPixel(frame.image), 1);
    EXPECT_FALSE(frame.mask);
    EXPECT_EQ(loader.resourcesFailed, 0);
}

TEST_F(LoadFrameTest, AColourBitmapTakesTheScreenFormatAndItsMask)
{
    loadFrame(screen, frame, largest, "sixteen", "msixteen");
    ASSERT_TRUE(frame.image);
    EXPECT_GT(bitsPerPixel(frame.image), 1);
    EXPECT_TRUE(frame.mask);
    EXPECT_EQ(loader.resourcesFailed, 0);
}

TEST_F(LoadFrameTest, TheLargestSizeGrowsEachWaySeparately)
{
    loadFrame(screen, frame, largest, "sixteen", "none");
    EXPECT_EQ(frame.width, 4);
    EXPECT_EQ(frame.height, 2);
    EXPECT_EQ(largest.cx, 4);
    EXPECT_EQ(largest.cy, 5);
}

TEST_F(LoadFrameTest, AMissingImageRaisesTheFlagAndLeavesBothHandles)
{
    // The mask named here does exist; its handle stays empty because a missing image ends the load
    // first.
    loadFrame(screen, frame, largest, "absent", "msixteen");
    EXPECT_FALSE(frame.image);
    EXPECT_FALSE(frame.mask);
    EXPECT_EQ(frame.width, 0);
    EXPECT_EQ(loader.resourcesFailed, 1);
}

TEST_F(LoadFrameTest, AFailedConversionRaisesTheFlagButKeepsTheSize)
{
    // Only the first bitmap creation fails. That is the image's, so the mask is still made, and
    // the size is recorded although no image came of it.
    platform::failCreation(platform::ObjectKind::Bitmap, 1);
    loadFrame(screen, frame, largest, "sixteen", "msixteen");
    EXPECT_FALSE(frame.image);
    EXPECT_TRUE(frame.mask);
    EXPECT_EQ(frame.width, 4);
    EXPECT_EQ(loader.resourcesFailed, 1);
}

} // namespace
