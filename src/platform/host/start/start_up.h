// The start-up steps every host shares: the host options read, --help and --version answered,
// the layer options applied, then the host's own run, which calls runProgram once its backend
// is set. A program's main is a few lines around startUp.
#pragma once

#include "host/shared/host_options.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::host {

constexpr int hostFailure = 3; // the program's own codes are 0 and 1
constexpr int usageFailure = 2;

// "ossivant: MESSAGE" on standard error; returns `code`, so that a failure reads `return fail(...)`.
int fail(int code, const std::string& message);

// A host's run of the program: its backend made and set, runProgram, and the exit code.
using HostRun = int (*)(const HostOptions& options);

struct Hosts {
    HostRun headless = nullptr; // --headless
    HostRun display = nullptr;  // any other run; null in a program without one
};

struct StartUp {
    // The value of XSCREENSAVER_WINDOW, where the host has such a thing.
    std::optional<std::string_view> xscreensaverWindow{};
    // The profile folder when no --profile-dir is given; empty: the layer keeps no settings.
    std::string profileDirectory{};
    Hosts hosts{};
};

// The whole start-up of a program from the arguments after its name; the exit code.
int startUp(std::span<const std::string_view> args, const StartUp& startUp);

// $XDG_CONFIG_HOME/ossivant, or ~/.config/ossivant; empty when neither is an absolute path,
// so that settings never land in the working directory.
std::string xdgProfileDirectory();

// Registers the program's resources and runs its entry. A saver holds the instance lock in
// `lockFolder` for as long as it runs; any other mode only looks whether a saver holds it. A
// saver in a window that another program gave it (`ownWindow`) is a saver of its own and
// takes no lock: xscreensaver starts one per screen at once.
int runProgram(const std::string& commandLine, const std::string& lockFolder, bool ownWindow = false);

// Registers the program's resources and runs its change-password dialog alone.
int runChangePasswordProgram();

} // namespace platform::host
