// PNG output read back through libpng: pixels, size and refusal of bad handles.
#include "gdi_test_support.h"

#include "gdi/png.h"

#include <png.h>

#include <cstring>
#include <filesystem>

using namespace gditest;

namespace {

// Returns no pixels and leaves width and height alone if the file cannot be opened as a PNG.
std::vector<std::uint8_t> readRgb(const std::string& path, int& width, int& height)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    // Makes libpng convert whatever the file holds to three bytes per pixel. It has to be set
    // before the buffer is sized, because PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

std::string tempPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string("gdi_png_") + name + ".png")).string();
}

using PngOutput = GdiTest;

TEST_F(PngOutput, ColourAndMonochromeBitmapsReadBackPixelForPixel)
{
    MemoryCanvas colour(colourBitmap(3, 2));
    colour.fill(RGB(10, 20, 30));
    // The right and bottom edges are exclusive, so this covers the single pixel at (2, 1).
    RECT corner{2, 1, 3, 2};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(colour.dc, &corner, red);
    DeleteObject(red);
    std::string path = tempPath("colour");
    ASSERT_TRUE(platform::gdi::writePng(colour.dc, path));
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels = readRgb(path, width, height);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    // Three by two pixels of three bytes each, without padding between rows.
    ASSERT_EQ(pixels.size(), 18u);
    EXPECT_EQ((std::vector<int>(pixels.begin(), pixels.begin() + 3)), (std::vector<int>{10, 20, 30}));
    // The last three bytes are the bottom right pixel, the one painted red.
    EXPECT_EQ((std::vector<int>(pixels.end() - 3, pixels.end())), (std::vector<int>{255, 0, 0}));

    HBITMAP mono = monoBitmap(2, 1);
    platform::gdi::setBitAt(platform::gdi::monoRow(surfaceOf(mono), 0), 1, true);
    // This time a bitmap handle is passed instead of a context, and the same file is written
    // again.
    ASSERT_TRUE(platform::gdi::writePng(mono, path));
    pixels = readRgb(path, width, height);
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{0, 0, 0, 255, 255, 255}));
    DeleteObject(mono);
    std::filesystem::remove(path);
}

TEST_F(PngOutput, WindowContextWritesItsPartOfTheScreen)
{
    platform::gdi::initDisplay(6, 4, 24);
    // The window starts at (2, 1) on the screen and shows columns 2 to 4 and rows 1 to 2, which
    // gives the 3 by 2 picture expected below.
    HDC window = platform::gdi::createWindowDC(2, 1, {RECT{2, 1, 5, 3}});
    // The coordinates are the window's own, so this whitens screen pixel (2, 1), the first one in
    // the file.
    PatBlt(window, 0, 0, 1, 1, WHITENESS);
    std::string path = tempPath("window");
    ASSERT_TRUE(platform::gdi::writePng(window, path));
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels = readRgb(path, width, height);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels[0], 255);
    // Byte 3 is the red value of the second pixel, which was not painted.
    EXPECT_EQ(pixels[3], 0);
    platform::gdi::releaseWindowDC(window);
    std::filesystem::remove(path);
}

TEST_F(PngOutput, BadHandlesAndUnwritablePathsFail)
{
    EXPECT_FALSE(platform::gdi::writePng(HBITMAP(), tempPath("none")));
    EXPECT_FALSE(platform::gdi::writePng(HDC(), tempPath("none")));
    HBITMAP bitmap = monoBitmap(1, 1);
    // The handle is valid here, so only the missing directory can make the call fail.
    EXPECT_FALSE(platform::gdi::writePng(bitmap, "/nonexistent-directory/x.png"));
    DeleteObject(bitmap);
}

} // namespace
