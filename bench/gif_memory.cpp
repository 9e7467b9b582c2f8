// Peak memory of the headless saver recording the show as a GIF, beside the same run without
// a recording: whole runs of the binary, their peak resident sizes from the system.
// Usage: bench_gif_memory [BINARY]
#include "usage.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs the binary in a child process for each measurement, so that no run's memory counts towards
// another's, and takes the peak from what the kernel reports when the child is reaped. For each
// length a plain run comes before a recorded one, and both share a scratch folder that is deleted
// at the end. A failed run doesn't stop the table but makes the exit code 1.
constexpr int ticksPerHour = 36000; // 10 ticks a second

struct Run {
    bool ok = false;
    long peakKilobytes = 0;
    double seconds = 0;
    std::uintmax_t gifBytes = 0;
};

Run runOnce(const std::string& binary, const std::string& folder, int ticks, bool record)
{
    const std::string gif = folder + "/show.gif";
    // The previous length's GIF must not be there to be measured in place of this run's.
    std::filesystem::remove(gif);
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        std::string count = std::to_string(ticks), profile = folder + "/profile";
        // The array holds bare pointers into these strings, which therefore have to live until
        // execv.
        std::vector<const char*> argv{binary.c_str(),  "--headless",    "--no-audio", "--seed",     "7",
                                      "--profile-dir", profile.c_str(), "--ticks",    count.c_str()};
        if (record) {
            argv.push_back("--record");
            argv.push_back(gif.c_str());
        }
        argv.push_back("/s");
        argv.push_back(nullptr);
        execv(binary.c_str(), const_cast<char* const*>(argv.data()));
        // Reached only when execv fails. _exit skips the parent's exit handlers and buffered
        // output, which the child has copies of, and 127 makes the run count as failed.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this child alone, while getrusage for children would give the
    // largest peak of all those reaped so far.
    wait4(child, &status, 0, &usage);
    Run run;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Linux counts this field in kilobytes, hence the division by 1024 for the MB columns.
    run.peakKilobytes = usage.ru_maxrss;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::error_code error;
    run.gifBytes = record ? std::filesystem::file_size(gif, error) : 0;
    return run;
}

} // namespace

constexpr const char* usage =
    "Usage: bench_gif_memory [BINARY]\n"
    "Peak resident memory of a headless run that records the show as a GIF (--record), for 600\n"
    "ticks and for an hour of show (36000 ticks), beside the same runs without a recording, with\n"
    "the GIF's size and the run's wall time; BINARY defaults to the ossivant beside the\n"
    "benchmarks' folder.\n";

int main(int argc, char** argv)
{
    bench::readCommandLine(argc, argv, usage, 1);
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    // Two parents up from the executable: build/bench/bench_gif_memory leads to build/ossivant.
    std::string binary = argc > 1 ? argv[1] : (self.parent_path().parent_path() / "ossivant").string();
    std::string folder =
        (std::filesystem::temp_directory_path() / ("ossivant-bench-gif-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    std::printf("%-8s %14s %14s %12s %10s\n", "ticks", "peak, no GIF", "peak, GIF", "GIF size", "seconds");
    bool ok = true;
    for (int ticks : {600, ticksPerHour}) {
        Run plain = runOnce(binary, folder, ticks, false);
        Run recorded = runOnce(binary, folder, ticks, true);
        ok = ok && plain.ok && recorded.ok;
        // The seconds column is the recorded run's time; the plain run's is not shown.
        std::printf("%-8d %11.1f MB %11.1f MB %9.1f KB %10.1f\n", ticks, double(plain.peakKilobytes) / 1024,
                    double(recorded.peakKilobytes) / 1024, double(recorded.gifBytes) / 1024, recorded.seconds);
    }
    std::filesystem::remove_all(folder);
    if (!ok)
        std::fprintf(stderr, "a run failed\n");
    return ok ? 0 : 1;
}
