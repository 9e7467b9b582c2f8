// Starting Xvfb with -displayfd, so that parallel tests never race for a display number.
#include "virtual_display.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

// Spawns Xvfb with a pipe as its descriptor 3 and blocks until the server has written the display
// number it chose there. That number makes up name_, which stays empty when the pipe, the spawn or
// the server fails. The destructor ends and reaps the server if one was spawned.
extern char** environ;

namespace hosttest {

VirtualDisplay::VirtualDisplay(int width, int height, const std::vector<std::string>& options)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> argv{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"};
    argv.insert(argv.end(), options.begin(), options.end());
    std::vector<char*> args;
    for (auto& arg : argv)
        args.push_back(arg.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    // Nothing of the server reaches the test's output, nor holds its pipe open.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&server_, args[0], &actions, nullptr, args.data(), environ) != 0)
        server_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string number;
    char c;
    // The number ends at the newline, so "99\n" gives ":99". Our copy of the write end had to be
    // closed first: otherwise a server that dies early would leave this read waiting for ever
    // instead of at end of file.
    while (server_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    if (!number.empty())
        name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay()
{
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
    }
}

} // namespace hosttest
