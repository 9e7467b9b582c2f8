// What a tick's pictures cost to put, by the two ways an X11 client has: every 100 ms, as many
// bytes as the saver sends a tick, in rectangles of 40 x 24 screen pixels zoomed, each put in
// bands of at most 64 K window pixels as the SDL host's presenter puts them; then sleep.
// "plain" sends them in the requests (XPutImage); "shm" writes them into a segment shared with
// the server (MIT-SHM), as the presenter does: the bands fill a segment of 96 K bytes times the
// zoom squared one after another, and one round trip (XSync) before it is filled again from the
// start makes sure that the server has read it. bench/display.py --puts measures both in one run.
#include "usage.h"
#include "x11_tick.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* usage =
    "Usage: bench_x11_puts plain|shm ZOOM [BYTES]\n"
    "A full-screen window that puts BYTES (default 163840) of zoomed picture every 100 ms, in the\n"
    "requests (plain) or through a shared memory segment (shm), for bench/display.py --puts to\n"
    "measure.\n";

constexpr int rectWidth = 40, rectHeight = 24; // screen pixels of one changed rectangle
constexpr int bandPixels = 64 * 1024;
constexpr std::size_t segmentBytesAtZoom1 = 96 * 1024;

struct Puts {
    Display* display;
    Window window;
    GC gc;
    XImage* image;
    bool shared;
};

// Puts one rectangle zoomed, in bands, from the image's pixels; a shared image takes its
// bands one after another in the segment, from its start again once the server has read it.
void putRectangle(Puts& puts, int zoom, int x, int y, int tick, std::size_t& offset, std::size_t segmentBytes)
{
    int width = rectWidth * zoom;
    int rows = std::max(1, bandPixels / width);
    for (int top = 0; top < rectHeight * zoom; top += rows) {
        int height = std::min(rows, rectHeight * zoom - top);
        XImage band = *puts.image;
        band.width = width;
        band.height = height;
        band.bytes_per_line = width * 4;
        std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
        if (puts.shared && offset + bytes > segmentBytes) {
            XSync(puts.display, False);
            offset = 0;
        }
        band.data = puts.image->data + (puts.shared ? offset : 0);
        std::memset(band.data, tick & 0xFF, bytes);
        if (puts.shared) {
            XShmPutImage(puts.display, puts.window, puts.gc, &band, 0, 0, x, y + top, unsigned(width), unsigned(height),
                         False);
            offset += bytes;
        } else {
            XPutImage(puts.display, puts.window, puts.gc, &band, 0, 0, x, y + top, unsigned(width), unsigned(height));
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    bench::readCommandLine(argc, argv, usage, 3);
    if (argc < 3 || (std::string(argv[1]) != "plain" && std::string(argv[1]) != "shm"))
        bench::exitWithUsage(usage, false);
    bool shared = std::string(argv[1]) == "shm";
    int zoom = std::max(1, std::atoi(argv[2]));
    long bytes = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 163840;
    int rects = int(std::max(1L, bytes / (long(rectWidth) * rectHeight * zoom * zoom * 4)));
    Display* display = XOpenDisplay(nullptr);
    if (!display || (shared && !XShmQueryExtension(display)))
        return 1;
    int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display, screen);
    Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, unsigned(DisplayWidth(display, screen)),
                                  unsigned(DisplayHeight(display, screen)), 0, CopyFromParent, InputOutput,
                                  CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapWindow(display, window);
    std::size_t segmentBytes =
        std::max(segmentBytesAtZoom1 * std::size_t(zoom) * std::size_t(zoom), std::size_t(bandPixels) * 4);
    XShmSegmentInfo segment{};
    std::vector<char> pixels;
    XImage* image = nullptr;
    Visual* visual = DefaultVisual(display, screen);
    unsigned depth = unsigned(DefaultDepth(display, screen));
    if (shared) {
        image = XShmCreateImage(display, visual, depth, ZPixmap, nullptr, &segment, 1, 1);
        segment.shmid = shmget(IPC_PRIVATE, segmentBytes, IPC_CREAT | 0600);
        segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        segment.readOnly = True;
        XShmAttach(display, &segment);
        XSync(display, False);
        shmctl(segment.shmid, IPC_RMID, nullptr); // gone with the last of the two that hold it
    } else {
        pixels.resize(std::size_t(bandPixels) * 4);
        image = XCreateImage(display, visual, depth, ZPixmap, 0, pixels.data(), 1, 1, 32, 0);
    }
    Puts puts{display, window, XCreateGC(display, window, 0, nullptr), image, shared};
    bench::TickClock::time_point due = bench::TickClock::now();
    std::size_t offset = 0; // where the next band goes in the segment
    for (int tick = 0;; ++tick) {
        due += std::chrono::milliseconds(100);
        bench::waitForTick(display, due);
        for (int rect = 0; rect < rects; ++rect)
            putRectangle(puts, zoom, (tick * 37 + rect * 211) % 1800, (tick * 23 + rect * 97) % 1000, tick, offset,
                         segmentBytes);
        XFlush(display);
    }
}
