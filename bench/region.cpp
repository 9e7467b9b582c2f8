// Measures the region work of the show: building the figure's region from its 17 pieces, and
// a tick's dirty region collected from small rectangles and a band cut to the figure.
#include "gdi/region.h"
#include "core/handle_table.h"
#include "platform/gdi_region.h"
#include "usage.h"

#include <chrono>
#include <cstdio>

namespace {

// Pieces of a standing figure: head, neck, torso, arms, hands, hips, legs, feet.
const RECT figurePieces[17] = {
    {150, 40, 190, 80},   {160, 80, 180, 92},   {130, 92, 210, 150},  {135, 150, 205, 190}, {100, 95, 130, 150},
    {210, 95, 240, 150},  {95, 150, 125, 200},  {215, 150, 245, 200}, {92, 200, 120, 222},  {220, 200, 248, 222},
    {140, 190, 200, 215}, {140, 215, 168, 290}, {172, 215, 200, 290}, {138, 290, 166, 350}, {174, 290, 202, 350},
    {128, 350, 166, 362}, {174, 350, 212, 362},
};

void release(HRGN region) { platform::handles().remove(region.value(), platform::ObjectKind::Region); }

HRGN buildFigure()
{
    HRGN figure = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& piece : figurePieces) {
        HRGN part = CreateRectRgnIndirect(&piece);
        CombineRgn(figure, figure, part, RGN_OR);
        release(part);
    }
    return figure;
}

void addDirty(HRGN dirty, int left, int top, int right, int bottom)
{
    HRGN part = CreateRectRgn(left, top, right, bottom);
    CombineRgn(dirty, dirty, part, RGN_OR);
    release(part);
}

// One busy tick: a scan band cut to the figure, a digit row, and a few text cells.
void runTick(HRGN figure, int tick)
{
    HRGN dirty = CreateRectRgn(0, 0, 0, 0);
    int y = 40 + tick % 320;
    HRGN band = CreateRectRgn(90, y, 250, y + 5);
    CombineRgn(band, figure, band, RGN_AND);
    CombineRgn(dirty, dirty, band, RGN_OR);
    release(band);
    addDirty(dirty, 20, 60 + 12 * (tick % 24), 105, 72 + 12 * (tick % 24));
    for (int cell = 0; cell < 6; ++cell)
        addDirty(dirty, 330 + 8 * cell, 100, 346 + 8 * cell, 114);
    release(dirty);
}

template <class Work>
double nanosecondsPerRun(int runs, Work work)
{
    auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < runs; ++run)
        work(run);
    std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / runs;
}

} // namespace

constexpr const char* usage = "Usage: bench_region\n"
                              "Building the figure's region from its 17 pieces, and a tick's dirty region.\n";

int main(int argc, char** argv)
{
    bench::readCommandLine(argc, argv, usage);
    constexpr int runs = 20000;
    double build = nanosecondsPerRun(runs, [](int) { release(buildFigure()); });
    HRGN figure = buildFigure();
    double tick = nanosecondsPerRun(runs, [figure](int run) { runTick(figure, run); });
    const platform::gdi::Region* shape = platform::gdi::regionFromHandle(figure);
    std::printf("figure of 17 pieces: %zu boxes, %.0f ns to build\n", shape->rectCount(), build);
    std::printf("dirty region of one tick (band cut to the figure, 7 small rectangles): %.0f ns\n", tick);
    release(figure);
    return 0;
}
