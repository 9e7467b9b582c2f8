// Processes of the tests that run the real binary, a window manager or a daemon beside it.
#include "test_process.h"

#include "run_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string_view>
#include <thread>

// Starts a child through posix_spawnp with its standard error sent to a file, and reaps it either
// with a signal or by polling up to a limit. pid_ carries the state between the calls: it is above
// zero until the child has been reaped, and -1 after that or when the spawn failed, so the stop in
// the destructor then does nothing.
extern char** environ;

namespace hosttest {

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::string& errorFile)
{
    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    environment_ = environment;
    for (char** entry = environ; *entry; ++entry)
        if (!std::string_view(*entry).starts_with("XSCREENSAVER_WINDOW=") &&
            !std::string_view(*entry).starts_with("DISPLAY="))
            environment_.emplace_back(*entry);
    std::vector<char*> env;
    // The pointers are taken only once environment_ is complete, since adding an entry could move
    // the strings they point into.
    for (auto& entry : environment_)
        env.push_back(entry.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), env.data()) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

void Process::stop(int signal)
{
    if (pid_ > 0) {
        ::kill(pid_, signal);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

std::optional<int> Process::waitForExit(std::chrono::seconds limit)
{
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        int status = 0;
        // With WNOHANG the call gives 0 while the child runs. When the limit passes, pid_ is kept,
        // so stop can still end the child.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

bool haveTool(const std::string& name) { return run("command -v " + name + " >/dev/null 2>&1") == 0; }

} // namespace hosttest
