// CPU use and peak memory of the SDL2 host while the saver runs full screen on a virtual
// 1920 x 1080 display (Xvfb) for 30 s after loading. Usage: bench_host_sdl_idle [BINARY]
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Starts a virtual X server, then the saver as a second child on that server's display, and works
// out the CPU share from two readings of the saver's kernel counters. The first reading is taken
// after the warm-up, so loading is left out of the CPU figure, though the peak memory covers the
// process's whole life. Both readings and the memory figure need the saver still running, so it is
// stopped only afterwards.
constexpr int measuredSeconds = 30;
// Those ticks make 5.4 s, which leaves 1.6 s for start-up.
constexpr int warmUpSeconds = 7; // loading takes 54 ticks of 100 ms

// Starts Xvfb on a display number it picks; returns the number, or -1.
int startXvfb(pid_t& server)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    server = fork();
    if (server == 0) {
        // Descriptor 3 is the one named to Xvfb below, which writes its display number and a
        // newline there once it is ready.
        dup2(fds[1], 3);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // Without this the parent would hold a write end itself, and the read below would never see
    // the end of the pipe if Xvfb failed to start.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    return number.empty() ? -1 : std::atoi(number.c_str());
}

// User plus system CPU seconds of a process so far.
double cpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The process name stands in parentheses and may itself contain blanks or parentheses, so
    // parsing begins after the last one. The 2 steps over it and the blank that follows.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string skip;
    // The text now starts at field 3 of the line; skipping 11 fields leads to 14 and 15, the user
    // and system times in clock ticks.
    for (int i = 0; i < 11; ++i)
        fields >> skip;
    long user = 0, system = 0;
    fields >> user >> system;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

// The value keeps its leading blanks and its unit, which is why the final printf has no space
// after "memory".
std::string peakMemory(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return line.substr(6);
    return "?";
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    std::string binary = argc > 1 ? argv[1] : (self.parent_path().parent_path() / "ossivant").string();
    auto scratch = std::filesystem::temp_directory_path() / ("ossivant-idle-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    pid_t server = 0;
    int display = startXvfb(server);
    if (display < 0) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    pid_t saver = fork();
    if (saver == 0) {
        // Set after the fork, so the benchmark's own environment stays as it was.
        setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
        setenv("XDG_RUNTIME_DIR", scratch.c_str(), 1);
        unsetenv("XSCREENSAVER_WINDOW");
        std::string profile = (scratch / "profile").string();
        execl(binary.c_str(), binary.c_str(), "--profile-dir", profile.c_str(), "/s", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(warmUpSeconds));
    double before = cpuSeconds(saver);
    auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(measuredSeconds));
    double used = cpuSeconds(saver) - before;
    // A sleep may overrun, so the share is taken over the time that really passed: 1.5 CPU s in 30
    // s is 5 %.
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string memory = peakMemory(saver);
    // The saver goes first, so that it doesn't lose its display while running.
    kill(saver, SIGTERM);
    waitpid(saver, nullptr, 0);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    std::filesystem::remove_all(scratch);
    std::printf("SDL2 host, saver full screen at 1920x1080 (zoom 2): %.2f CPU s in %.1f s = %.2f %% of one core; peak "
                "memory%s\n",
                used, elapsed, 100 * used / elapsed, memory.c_str());
    return 0;
}
