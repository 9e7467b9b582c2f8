// The shared start-up: what every program of every host does before and around its host's run.
#include "host/start/start_up.h"

#include "host/host.h"

#include <cstdio>
#include <cstdlib>
#include <variant>

namespace platform::host {
namespace {

// Takes a program from its arguments to WinMain. startUp parses the options, answers errors, help
// and version itself, applies the layer options and hands over to the chosen host's run.
// runProgram then registers the resources, settles the instance lock and enters WinMain. Messages
// go through fail, with code 0 and the result ignored where the run carries on.
constexpr std::int16_t showNormal = 1;

// The profile directory, the setting overrides and the injected faults; false with a message
// for a bad fault.
bool applyLayerOptions(const HostOptions& options, const std::string& defaultProfileDirectory, std::string& error)
{
    platform::setProfileDirectory(options.profileDir.empty() ? defaultProfileDirectory : options.profileDir);
    overrideSettings(options.settings.soundMode, options.settings.teletype);
    for (const std::string& name : options.hiddenResources)
        platform::hideResource(name);
    for (const std::string& fault : options.failCreations) {
        // The first bad fault ends the loop; the profile directory, overrides and hidden resources
        // set above stay in force, and the caller ends the start-up.
        if (!platform::failCreationFromText(fault)) {
            error = "--fail-create wants KIND:N with a known object kind, not " + fault;
            return false;
        }
    }
    return true;
}

} // namespace

int fail(int code, const std::string& message)
{
    std::fprintf(stderr, "ossivant: %s\n", message.c_str());
    return code;
}

std::string xdgProfileDirectory()
{
    // An unset, empty or relative value falls through to HOME, which must pass the same test.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::string(config) + "/ossivant";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::string(home) + "/.config/ossivant";
    return {};
}

namespace {

// The program's resources, and its icon for a host that shows one.
HINSTANCE registerProgram()
{
    HINSTANCE instance = platform::registerModule(ossivantResources());
    // This reaches for the backend, so a host must have set its own before it runs the program.
    if (const platform::IconPicture* icon = platform::programIconPicture(instance))
        backend().showProgramIcon(*icon);
    return instance;
}

} // namespace

int runProgram(const std::string& commandLine, const std::string& lockFolder, bool ownWindow)
{
    HINSTANCE instance = registerProgram();
    std::string lockPath = instanceLockPath(lockFolder);
    // Declared outside the branch so that it lives until WinMain returns; inside, it would be
    // destroyed before the program ran.
    InstanceLock lock;
    bool another = false;
    if (isSaverCommandLine(commandLine.c_str()) && !ownWindow) {
        LockAttempt attempt = lock.acquire(lockPath);
        // Failing to take the lock does not stop the run: the reason is printed, and only
        // HeldElsewhere counts as another instance. After any other failure the program starts as
        // if it were alone.
        if (attempt.result != LockResult::Taken)
            fail(0, attempt.reason);
        another = attempt.result == LockResult::HeldElsewhere;
    } else if (!ownWindow) {
        another = InstanceLock::heldElsewhere(lockPath);
    }
    // WinMain learns of the other instance the 16-bit Windows way, by a previous handle that is
    // not null.
    HINSTANCE previous = another ? instance : HINSTANCE();
    std::string line = commandLine;
    return WinMain(instance, previous, line.data(), showNormal);
}

int runChangePasswordProgram() { return runChangePassword(registerProgram()); }

int startUp(std::span<const std::string_view> args, const StartUp& startUp)
{
    auto parsed = parseHostOptions(args, startUp.xscreensaverWindow);
    if (auto* error = std::get_if<OptionError>(&parsed)) {
        fail(usageFailure, error->message);
        if (error->usage) {
            // As other hacks answer a word they do not know: the usage, and 1.
            std::fputs(hostOptionsHelp().c_str(), stderr);
            return 1;
        }
        std::fputs("Try 'ossivant --help' for the host options.\n", stderr);
        return usageFailure;
    }
    const HostOptions& options = std::get<HostOptions>(parsed);
    for (const std::string& note : options.notes)
        fail(0, note);
    if (options.help) {
        std::fputs(hostOptionsHelp().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("ossivant %s\n", OSSIVANT_VERSION);
        return 0;
    }
    HostRun run = options.headless ? startUp.hosts.headless : startUp.hosts.display;
    if (!run)
        return fail(usageFailure, "this program has the headless host alone: run it with --headless");
    std::string error;
    // This comes before the host's run, so the settings and faults are in place when the program
    // starts.
    if (!applyLayerOptions(options, startUp.profileDirectory, error))
        return fail(usageFailure, error);
    return run(options);
}

} // namespace platform::host
