// Measures the block transfers and fills of the gdi on a 640 x 480 colour surface, unclipped
// and clipped by a region of 20 rectangles, against memcpy of the same bytes in the same run.
#include "gdi/dc.h"
#include "gdi/display.h"
#include "host/host.h"
#include "platform/gdi.h"
#include "usage.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Times a piece of work in batches until a quarter of a second has passed and turns the time per
// call into a rate per pixel, so clipped and unclipped runs can be compared. The memcpy figure is
// taken first because each later row is printed as a multiple of it. The same list of cases then
// runs twice over, first without and then with the clip region, on contexts, a brush and a region
// that stay alive until the last case is done.
constexpr int width = 640;
constexpr int height = 480;

// Seconds per call of work, over enough calls to take about a quarter of a second.
double secondsPerCall(const std::function<void()>& work)
{
    using Clock = std::chrono::steady_clock;
    // One untimed call keeps first-use costs, such as touching fresh memory, out of the figure.
    work();
    int calls = 0;
    auto start = Clock::now();
    std::chrono::duration<double> spent{};
    do {
        // The clock is read once per 20 calls, so its own cost hardly counts. Even very slow work
        // runs 20 times.
        for (int i = 0; i < 20; ++i)
            work();
        calls += 20;
        spent = Clock::now() - start;
    } while (spent.count() < 0.25);
    return spent.count() / calls;
}

// A 5 x 4 grid of rectangles with 8-pixel gaps: 20 rectangles over most of the surface.
HRGN gridRegion(long& pixels)
{
    // CombineRgn writes into an existing region, so the union starts from an empty one.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    pixels = 0;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 5; ++column) {
            // The last cell spans 512 to 632 across and 360 to 472 down, so the whole grid lies
            // inside the surface.
            int left = column * 128, top = row * 120;
            HRGN cell = CreateRectRgn(left, top, left + 120, top + 112);
            CombineRgn(region, region, cell, RGN_OR);
            DeleteObject(cell);
            // The cells don't overlap, so their areas simply add up: 20 x 13440 = 268800 of the
            // surface's 307200 pixels.
            pixels += 120 * 112;
        }
    return region;
}

// Entry i of both arrays belongs to the i-th of dest, colourSource and monoSource. The screen
// context has no entry because no bitmap is selected into it here.
struct Contexts {
    HDC screen, dest, colourSource, monoSource;
    HBITMAP bitmaps[3];
    HBITMAP originals[3];
};

Contexts makeContexts()
{
    Contexts c{};
    c.screen = platform::gdi::createWindowDC(0, 0, {RECT{0, 0, width, height}});
    HDC dcs[3] = {c.dest = CreateCompatibleDC(c.screen), c.colourSource = CreateCompatibleDC(c.screen),
                  c.monoSource = CreateCompatibleDC(c.screen)};
    // Made from the screen context, since a new memory context holds a monochrome bitmap and would
    // yield another one.
    c.bitmaps[0] = CreateCompatibleBitmap(c.screen, width, height);
    c.bitmaps[1] = CreateCompatibleBitmap(c.screen, width, height);
    c.bitmaps[2] = CreateBitmap(width, height, 1, 1, nullptr);
    for (int i = 0; i < 3; ++i)
        c.originals[i] = SelectObject(dcs[i], c.bitmaps[i]);
    RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(RGB(12, 200, 99));
    FillRect(c.colourSource, &all, brush);
    DeleteObject(brush);
    return c;
}

void report(const char* name, double seconds, long pixels, double memcpySecondsPerPixel)
{
    // The seconds are for one whole call: 307200 pixels in 0.0001 s print as 3072 Mpixel/s.
    double perPixel = seconds / pixels;
    std::printf("%-34s %9.1f Mpixel/s  %5.2f x memcpy\n", name, 1e-6 / perPixel, perPixel / memcpySecondsPerPixel);
}

} // namespace

constexpr const char* usage =
    "Usage: bench_blit\n"
    "Block transfers and fills of the gdi on a 640 x 480 colour surface, unclipped and clipped by a\n"
    "region of 20 rectangles, against memcpy of the same bytes in the same run.\n";

int main(int argc, char** argv)
{
    bench::readCommandLine(argc, argv, usage);
    platform::gdi::initDisplay(width, height, 24);
    Contexts c = makeContexts();
    long clippedPixels = 0;
    HRGN grid = gridRegion(clippedPixels);
    const long allPixels = long{width} * height;

    std::vector<std::uint32_t> from(allPixels, 0x123456), to(allPixels);
    double memcpySeconds = secondsPerCall([&] { std::memcpy(to.data(), from.data(), from.size() * 4); });
    double memcpyPerPixel = memcpySeconds / allPixels;
    std::printf("%-34s %9.1f Mpixel/s  (%.1f GB/s)\n", "memcpy 640x480x4", 1e-6 * allPixels / memcpySeconds,
                1e-9 * allPixels * 4 / memcpySeconds);

    struct Case {
        const char* name;
        std::function<void()> work;
    };
    RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(RGB(200, 10, 10));
    // The lambdas capture by reference, so the contexts, the rectangle and the brush must outlive
    // this array's last use.
    const Case cases[] = {
        {"SRCCOPY colour", [&] { BitBlt(c.dest, 0, 0, width, height, c.colourSource, 0, 0, SRCCOPY); }},
        {"SRCAND colour", [&] { BitBlt(c.dest, 0, 0, width, height, c.colourSource, 0, 0, SRCAND); }},
        {"SRCPAINT colour", [&] { BitBlt(c.dest, 0, 0, width, height, c.colourSource, 0, 0, SRCPAINT); }},
        {"SRCCOPY mono to colour", [&] { BitBlt(c.dest, 0, 0, width, height, c.monoSource, 0, 0, SRCCOPY); }},
        {"FillRect", [&] { FillRect(c.dest, &all, brush); }},
    };
    for (bool clipped : {false, true}) {
        // A null region removes the clip.
        SelectClipRgn(c.dest, clipped ? grid : HRGN());
        for (const Case& test : cases) {
            char name[64];
            std::snprintf(name, sizeof name, "%s%s", test.name, clipped ? " (20 rects)" : "");
            // A clipped call is charged only for the pixels inside the grid, not for the full
            // rectangle it asks for.
            report(name, secondsPerCall(test.work), clipped ? clippedPixels : allPixels, memcpyPerPixel);
        }
    }
    SelectClipRgn(c.dest, HRGN());
    DeleteObject(brush);
    DeleteObject(grid);
    HDC dcs[3] = {c.dest, c.colourSource, c.monoSource};
    // The original bitmap goes back first, because a bitmap should not be deleted while a context
    // still has it selected.
    for (int i = 0; i < 3; ++i) {
        SelectObject(dcs[i], c.originals[i]);
        DeleteObject(c.bitmaps[i]);
        DeleteDC(dcs[i]);
    }
    platform::gdi::releaseWindowDC(c.screen);
    return 0;
}
