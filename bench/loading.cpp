// Measures the CPU time of each of the 54 loading steps and of a full repaint, at 640 x 480
// and 1920 x 1080, and prints the figures (step by step on the 24-bit display; the slowest
// step on the 8-bit one, where every colour bitmap is matched against the palette).
#include "assets/catalogue.h"
#include "assets/loader.h"
#include "compose/layout.h"
#include "compose/show_canvas.h"
#include "gdi/display.h"
#include "host/host.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/resources.h"
#include "program/program.h"
#include "shell/frame_tick.h"
#include "shell/saver_shell.h"
#include "usage.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Drives the loading and painting code directly, without a timer, and times each call by the
// processor time the process has used, so waiting for other programs doesn't count. For each
// screen size and depth it sets up the display, module and canvas, calls the loading step until
// that reports the end, and only then prepares the composition and times repeated full repaints.
// The loader is shared global state, so one screen is released before the next is set up.
double cpuMilliseconds() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

std::string recordName(LoaderCursor at)
{
    // The index counts within the stage's own table, so the stage decides which table to look in.
    // A cursor in none of the three stages has no record to name.
    switch (at.stage) {
    case loadingParts: return std::string("part ") + PartTable.parts[at.index].stem;
    case loadingDecorations: return std::string("tile ") + DecorationTable[at.index].name;
    case loadingPieces: return std::string("piece ") + SchematicTable.pieces[at.index].name;
    default: return "end";
    }
}

struct Figures {
    double worstStep = 0;
    std::string worstRecord;
    double repaintMean = 0;
    double repaintWorst = 0;
};

Figures measure(std::int16_t width, std::int16_t height, int depth, bool listSteps)
{
    // Comes first, as the screen context and all that is created from it depend on this display.
    platform::gdi::initDisplay(width, height, depth);
    appInstance = platform::registerModule(ossivantResources());
    HDC screen = platform::gdi::createWindowDC(0, 0, {RECT{0, 0, width, height}});
    setShowScreen(RECT{0, 0, width, height});
    beginLoading();

    Figures figures;
    double start = cpuMilliseconds();
    createShowCanvas(screen);
    prepareAssets(screen);
    std::printf("  startShow's asset setup (catalogue and palette): %7.3f ms\n", cpuMilliseconds() - start);
    for (int call = 1;; ++call) {
        // Copied before the call, because the step may move the shared cursor on and the time
        // would then be listed under the wrong record.
        const LoaderCursor at = loader.cursor;
        start = cpuMilliseconds();
        // The call that returns 1 is still timed and listed; the loop ends after that.
        const bool done = loadStep(screen) == 1;
        const double spent = cpuMilliseconds() - start;
        if (listSteps)
            std::printf("  step %2d  %-18s %7.3f ms\n", call, recordName(at).c_str(), spent);
        // Starting from 0 and comparing strictly, this keeps the earliest of equally slow steps.
        if (spent > figures.worstStep) {
            figures.worstStep = spent;
            figures.worstRecord = recordName(at);
        }
        if (done)
            break;
    }
    prepareComposition(screen);
    loader.loading = 0;

    constexpr int repaints = 30;
    for (int i = 0; i < repaints; ++i) {
        start = cpuMilliseconds();
        repaintAll(screen);
        const double spent = cpuMilliseconds() - start;
        // Adding a thirtieth of each time gives the mean without a final division: 30 repaints of
        // 3 ms add 0.1 each and end at 3.
        figures.repaintMean += spent / repaints;
        figures.repaintWorst = std::max(figures.repaintWorst, spent);
    }
    // Checked only once the timing is over; the figures are returned all the same, with this
    // warning printed above them.
    if (loader.resourcesFailed)
        std::printf("  (a resource failed to load: the figures are not representative)\n");
    // The show is released while the screen context it was created with still exists.
    releaseShow();
    platform::gdi::releaseWindowDC(screen);
    return figures;
}

} // namespace

constexpr const char* usage =
    "Usage: bench_loading\n"
    "CPU time of each loading step and of a full repaint at 640 x 480 and 1920 x 1080, on the 24-bit\n"
    "and the 8-bit display.\n";

int main(int argc, char** argv)
{
    bench::readCommandLine(argc, argv, usage);
    const struct {
        std::int16_t width, height;
        int depth;
    } screens[] = {{640, 480, 24}, {1920, 1080, 24}, {640, 480, 8}, {1920, 1080, 8}};
    for (const auto& s : screens) {
        std::printf("%d x %d, %d-bit display\n", s.width, s.height, s.depth);
        const Figures f = measure(s.width, s.height, s.depth, s.depth == 24);
        std::printf("  slowest step: %s, %.3f ms (target under 10 ms)\n", f.worstRecord.c_str(), f.worstStep);
        std::printf("  repaintAll: mean %.3f ms, worst %.3f ms over 30 (target under 5 ms)\n\n", f.repaintMean,
                    f.repaintWorst);
    }
    return 0;
}
