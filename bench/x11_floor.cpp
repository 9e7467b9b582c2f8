// The least a 10 Hz X11 client costs on this machine, for bench/display.py to measure beside
// the saver: a full-screen window, and every 100 ms, on its own schedule, one image put into
// it of as many bytes as the saver sends a tick on average, then sleep on the connection.
//
//     bench_x11_floor [BYTES]     (default 16384; 0 puts nothing and only wakes)
#include "usage.h"
#include "x11_tick.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

constexpr const char* usage =
    "Usage: bench_x11_floor [BYTES]\n"
    "A full-screen X11 window that puts one image of BYTES (default 16384; 0: none) every 100 ms and\n"
    "sleeps between: the least a 10 Hz client costs, for bench/display.py to measure.\n";

int main(int argc, char** argv)
{
    bench::readCommandLine(argc, argv, usage, 1);
    char* end = nullptr;
    long bytes = argc > 1 ? std::strtol(argv[1], &end, 10) : 16384;
    if (argc > 1 && (*end != '\0' || end == argv[1]))
        bench::exitWithUsage(usage, false);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = KeyPressMask | ExposureMask;
    Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, unsigned(DisplayWidth(display, screen)),
                                  unsigned(DisplayHeight(display, screen)), 0, CopyFromParent, InputOutput,
                                  CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    XMapWindow(display, window);
    GC gc = XCreateGC(display, window, 0, nullptr);
    constexpr int width = 64;
    int height = int(std::max(1L, bytes / 4 / width));
    std::vector<char> pixels(std::size_t(width * height * 4));
    XImage* image = XCreateImage(display, DefaultVisual(display, screen), unsigned(DefaultDepth(display, screen)),
                                 ZPixmap, 0, pixels.data(), width, unsigned(height), 32, 0);
    bench::TickClock::time_point due = bench::TickClock::now();
    for (int tick = 0;; ++tick) {
        due += std::chrono::milliseconds(100);
        bench::waitForTick(display, due);
        if (bytes > 0) {
            std::fill(pixels.begin(), pixels.end(), char(tick));
            XPutImage(display, window, gc, image, 0, 0, tick * 37 % 1800, tick * 23 % 1000, unsigned(width),
                      unsigned(height));
        }
        XFlush(display);
    }
}
