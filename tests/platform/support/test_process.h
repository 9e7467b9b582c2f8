// A process that a test of the real binary starts, with its standard error in a file, and
// the check for the tools such tests need.
#pragma once

#include <csignal>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace hosttest {

// A process the test started; killed by its id at the end. Its environment is the test's own
// without DISPLAY and XSCREENSAVER_WINDOW, plus what is given.
class Process {
public:
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const std::string& errorFile = "/dev/null");
    ~Process() { stop(SIGKILL); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void stop(int signal);
    // The exit code once it has ended within the limit (-1 for a signal), else nullopt.
    std::optional<int> waitForExit(std::chrono::seconds limit);

private:
    pid_t pid_ = -1;
    std::vector<std::string> environment_;
};

// Whether a command of this name is on the PATH.
bool haveTool(const std::string& name);

} // namespace hosttest
