// CPU time of every running tick of a ten-minute headless show (6,000 ticks, one seed) at
// 640 x 480 and 1920 x 1080, and the screen pixels each tick presents, by phase.
// Each screen size runs in a process of its own, so that each starts as the program does.
// With --cold, every tick starts with caches and TLB emptied of the show, as on a real display
// where a tick follows 100 ms of sleep: that cost is what a tick's memory and allocations add.
// Usage: bench_show_ticks [--cold] [SEED]
#include "assets/loader.h"
#include "gdi/display.h"
#include "host/headless/headless_backend.h"
#include "platform/kernel.h"
#include "platform/resources.h"
#include "platform/user.h"
#include "program/program.h"
#include "shell/frame_tick.h"
#include "shell/saver_shell.h"
#include "show/show_state.h"
#include "usage.h"

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int runningTicks = 6000;
// Indexed by the value of ShowPhase, so the order here must follow that enumeration, and the count
// must match the six entries of phases in measure().
const char* const phaseNames[] = {"choose", "scan", "highlight", "readout", "views", "warning"};

// Reads the calling thread's own CPU clock, so time asleep or spent in other threads does not
// count; only differences between two readings are used.
double threadMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// Far larger than the last-level cache, and touched a page apart and a line apart.
constexpr std::size_t evictionBytes = std::size_t{64} << 20;

// Writes one byte in every 64, so a full buffer takes 1,048,576 writes. An empty buffer makes this
// a no-op, which lets the tick loop call it without testing for a cold run.
void evictCaches(std::vector<std::uint8_t>& buffer)
{
    for (std::size_t at = 0; at < buffer.size(); at += 64)
        buffer[at] = static_cast<std::uint8_t>(buffer[at] + 1);
}

long area(const RECT& r) { return long(r.right - r.left) * long(r.bottom - r.top); }

bool inside(const RECT& r, const RECT& box)
{
    return r.left >= box.left && r.top >= box.top && r.right <= box.right && r.bottom <= box.bottom;
}

// Holds running sums and maxima; averages are worked out only when a row is printed.
struct PhaseFigures {
    int ticks = 0;
    double cpu = 0;
    double worstCpu = 0;
    long pixels = 0;
    long worstPixels = 0;
};

// Drives the real window procedure by sending it timer messages, with no waiting between ticks. It
// sets process-wide state (display, backend, profile folder, show), so the setup steps must come
// before the window is created.
void measure(int width, int height, std::uint16_t seed, bool cold)
{
    platform::resetWindowing();
    platform::gdi::initDisplay(width, height, 24);
    // The seed enters as the backend's starting time in milliseconds.
    platform::host::HeadlessBackend backend(platform::host::HeadlessConfig{.startMs = seed}, [] {});
    platform::host::setBackend(&backend);
    // The process id in the name keeps concurrent runs out of each other's profile.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ossivant-bench-show-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // anything reads the profile.
    std::ofstream(folder / "control.ini") << "[ScreenSaver.Ossivant]\nSoundWanted=2\nTeleType=1\n";
    platform::setProfileDirectory(folder.string());
    appInstance = platform::registerModule(ossivantResources());
    LoadString(appInstance, 1007, saverSection, sizeof saverSection);
    resetShowState();
    createSaverWindow(appInstance, HINSTANCE());
    // Loading is run to its end here, so that its ticks stay out of the figures.
    while (loader.loading == 1)
        SendMessage(saverShell.window, WM_TIMER, showTimerId, 0);
    // Discards what loading drew; otherwise the first measured tick would be charged for it.
    platform::gdi::takeDamage();

    // Centres a 640 x 480 layout on the screen. At 1920 x 1080 the offsets are 640 and 300, which
    // puts the left panel at 664 to 914 across and 406 to 756 down.
    const int ox = (width - 640) / 2, oy = (height - 480) / 2;
    const RECT leftPanel{std::int16_t(ox + 24), std::int16_t(oy + 106), std::int16_t(ox + 274), std::int16_t(oy + 456)};
    const RECT rightPanel{std::int16_t(ox + 298), std::int16_t(oy + 106), std::int16_t(ox + 616),
                          std::int16_t(oy + 456)};
    PhaseFigures phases[6], paused;
    int outsidePanels = 0;
    double total = 0;
    struct Slow {
        double spent;
        int tick;
        std::int16_t phase;
        std::int16_t step;
    };
    std::vector<Slow> slowest; // the three slowest ticks, slowest first
    std::vector<std::uint8_t> eviction(cold ? evictionBytes : 0);
    for (int tick = 0; tick < runningTicks; ++tick) {
        // Done before the clock is read, so the eviction itself is not counted.
        evictCaches(eviction);
        // Taken before the message is sent, because the tick may move the show on; its cost
        // belongs to the phase it began in.
        const std::int16_t phase = show.ShowPhase;
        const std::int16_t step = phase == Readout ? show.readoutStep
                                  : phase == Views ? show.viewStep
                                                   : show.warningStep;
        double start = threadMicroseconds();
        SendMessage(saverShell.window, WM_TIMER, showTimerId, 0);
        double spent = threadMicroseconds() - start;
        long pixels = 0;
        bool withinOnePanel = true;
        std::vector<RECT> changed = platform::gdi::takeDamage();
        for (const RECT& r : changed) {
            pixels += area(r);
            // Each rectangle must fit wholly in one panel, though different rectangles may lie in
            // different panels. A tick that presents nothing passes.
            withinOnePanel = withinOnePanel && (inside(r, leftPanel) || inside(r, rightPanel));
        }
        // A tick whose step did not run goes to the paused row, whatever its phase.
        PhaseFigures& figures = lastTickRecord().stepRan ? phases[phase] : paused;
        ++figures.ticks;
        figures.cpu += spent;
        figures.worstCpu = std::max(figures.worstCpu, spent);
        figures.pixels += pixels;
        figures.worstPixels = std::max(figures.worstPixels, pixels);
        if (phase != Warning && !withinOnePanel)
            ++outsidePanels;
        total += spent;
        slowest.push_back({spent, tick + 1, phase, step});
        // The list briefly holds four entries, then drops the cheapest.
        std::sort(slowest.begin(), slowest.end(), [](const Slow& a, const Slow& b) { return a.spent > b.spent; });
        if (slowest.size() > 3)
            slowest.pop_back();
    }
    DestroyWindow(saverShell.window);
    platform::resetWindowing();
    // The backend is a local object, so it is unregistered before it goes out of scope, and after
    // the window that may use it is destroyed.
    platform::host::setBackend(nullptr);
    std::filesystem::remove_all(folder);

    std::printf("%d x %d (%ld pixels), seed %u, %d running ticks, %d parts chosen%s\n", width, height,
                long(width) * height, seed, runningTicks, int(show.partsShown), cold ? ", cold caches" : "");
    std::printf("  CPU per running tick: average %.1f us; slowest:", total / runningTicks);
    for (const Slow& slow : slowest)
        std::printf(" %.1f us (tick %d, %s step %d)", slow.spent, slow.tick, phaseNames[slow.phase], slow.step);
    std::printf("\n");
    std::printf("  %-10s %6s %10s %10s %14s %14s\n", "phase", "ticks", "avg us", "worst us", "avg pixels",
                "worst pixels");
    // Skips phases that had no ticks, which also avoids dividing by zero.
    auto row = [](const char* name, const PhaseFigures& f) {
        if (f.ticks)
            std::printf("  %-10s %6d %10.1f %10.1f %14.0f %14ld\n", name, f.ticks, f.cpu / f.ticks, f.worstCpu,
                        double(f.pixels) / f.ticks, f.worstPixels);
    };
    for (int phase = 0; phase < 6; ++phase)
        row(phaseNames[phase], phases[phase]);
    row("paused", paused);
    std::printf("  ticks outside the warning that presented beyond the two panels: %d\n\n", outsidePanels);
}

} // namespace

constexpr const char* usage =
    "Usage: bench_show_ticks [--cold] [SEED]\n"
    "CPU time of every running tick of a ten-minute headless show at 640 x 480 and 1920 x 1080, and\n"
    "the screen pixels each tick presents, by phase; SEED (0 to 65535, default 1) picks the show.\n"
    "--cold empties the caches of the show before every tick, as 100 ms of sleep on a display does.\n";

int main(int argc, char** argv)
{
    bench::readCommandLine(argc, argv, usage, 1, {"--cold"});
    bool cold = false;
    std::uint16_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        // The five-character limit is tested before conversion, so a long run of digits cannot
        // overflow std::stoi; 65536 passes that test and is refused by the range check.
        std::string argument = argv[i];
        if (argument == "--cold")
            cold = true;
        else if (argument.find_first_not_of("0123456789") != std::string::npos || argument.size() > 5 ||
                 std::stoi(argument) > 0xFFFF)
            bench::exitWithUsage(usage, false);
        else
            seed = std::uint16_t(std::stoi(argument));
    }
    for (auto [width, height] : {std::pair{640, 480}, std::pair{1920, 1080}}) {
        // Text still buffered at the fork would be copied into the child and printed twice.
        std::fflush(stdout);
        pid_t child = fork();
        if (child == 0) {
            measure(width, height, seed, cold);
            // _exit does not flush stdio, so without this the report could be lost when output
            // goes to a pipe or file.
            std::fflush(stdout);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child that crashed or failed ends the run, and later sizes are not measured.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return 1;
    }
    return 0;
}
