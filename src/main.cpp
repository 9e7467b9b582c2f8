// Start-up of ossivant: the host options, the host (SDL2 or headless), the layer's set-up,
// then the program entry with the program's own command line.
#include "host/headless/headless_backend.h"
#include "host/headless/same_file.h"
#include "host/host.h"
#include "host/sdl/sdl_backend.h"
#include "host/shared/host_options.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace platform::host;

constexpr int hostFailure = 3; // the program's own codes are 0 and 1
constexpr int usageFailure = 2;
constexpr std::int16_t showNormal = 1;

int fail(int code, const std::string& message)
{
    std::fprintf(stderr, "ossivant: %s\n", message.c_str());
    return code;
}

int allLiveObjects()
{
    int total = 0;
    for (int kind = 0; kind < int(platform::ObjectKind::Count); ++kind)
        total += platform::liveObjects(platform::ObjectKind(kind));
    return total;
}

// The program reads its settings from this file and section; the command line's overrides
// stand in for their values there.
constexpr const char* settingsFile = "control.ini";
constexpr const char* settingsSection = "ScreenSaver.Ossivant";

void applySettingOverrides(const SettingOverrides& overrides)
{
    if (overrides.soundMode)
        platform::overlayProfileValue(settingsFile, settingsSection, "SoundWanted",
                                      std::to_string(*overrides.soundMode));
    if (overrides.teletype)
        platform::overlayProfileValue(settingsFile, settingsSection, "TeleType", *overrides.teletype ? "1" : "0");
}

// Settings live in $XDG_CONFIG_HOME/ossivant, or ~/.config/ossivant; a relative or missing
// location means none (the layer then keeps no settings) rather than the working directory.
std::string defaultProfileDirectory()
{
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::string(config) + "/ossivant";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::string(home) + "/.config/ossivant";
    return {};
}

// The profile directory, the setting overrides and the injected faults; false with a message
// for a bad fault.
bool applyLayerOptions(const HostOptions& options, std::string& error)
{
    platform::setProfileDirectory(options.profileDir.empty() ? defaultProfileDirectory() : options.profileDir);
    applySettingOverrides(options.settings);
    for (const std::string& name : options.hiddenResources)
        platform::hideResource(name);
    for (const std::string& fault : options.failCreations) {
        if (!platform::failCreationFromText(fault)) {
            error = "--fail-create wants KIND:N with a known object kind, not " + fault;
            return false;
        }
    }
    return true;
}

// Registers the program's resources and runs its entry. A saver holds the instance lock for
// as long as it runs; any other mode only looks whether a saver holds it. A saver in a window
// that another program gave it is a saver of its own: xscreensaver starts one per screen at once.
int runProgram(const std::string& commandLine, const std::string& lockFolder, bool ownWindow = false)
{
    HINSTANCE instance = platform::registerModule(ossivantResources());
    if (const platform::IconPicture* icon = platform::programIconPicture(instance))
        backend().showProgramIcon(*icon);
    std::string lockPath = instanceLockPath(lockFolder);
    InstanceLock lock;
    bool another = false;
    if (isSaverCommandLine(commandLine.c_str()) && !ownWindow) {
        LockAttempt attempt = lock.acquire(lockPath);
        if (attempt.result != LockResult::Taken)
            fail(0, attempt.reason);
        another = attempt.result == LockResult::HeldElsewhere;
    } else if (!ownWindow) {
        another = InstanceLock::heldElsewhere(lockPath);
    }
    HINSTANCE previous = another ? instance : HINSTANCE();
    std::string line = commandLine;
    return WinMain(instance, previous, line.data(), showNormal);
}

int runHeadless(const HostOptions& options)
{
    const HeadlessOptions& headless = options.headlessOptions;
    HeadlessConfig config{.startMs = headless.seed,
                          .zoom = options.zoom.value_or(1),
                          .ticks = headless.ticks,
                          .captureDir = headless.captureDir,
                          .captureAt = headless.captureAt,
                          .traceFile = headless.traceFile,
                          .audio = !headless.noAudio,
                          .audioOut = headless.audioOut,
                          .recordGif = headless.recordGif,
                          .keepPlayedSounds = false,
                          .steps = !isSaverCommandLine(options.commandLine.c_str())};
    const std::string profile = platform::profileDirectory();
    if (auto twice = sameFileTwice(headless, profile.empty() ? profile : profile + "/" + settingsFile))
        return fail(usageFailure, *twice);
    if (!headless.inputFile.empty()) {
        std::ifstream in(headless.inputFile);
        if (std::filesystem::is_directory(headless.inputFile))
            return fail(usageFailure, "--input wants a file, not the folder " + headless.inputFile);
        if (!in)
            return fail(usageFailure, "cannot read " + headless.inputFile);
        auto script = parseInputScript(in);
        if (auto* error = std::get_if<ScriptError>(&script))
            return fail(usageFailure, headless.inputFile + ":" + std::to_string(error->line) + ": " + error->message);
        config.input = std::get<std::vector<ScriptedEvent>>(std::move(script));
    }
    HeadlessBackend backend(std::move(config), [] { platform::destroyTopLevelWindows(); });
    if (!backend.open())
        return fail(hostFailure, backend.outputFailures().front());
    platform::gdi::initDisplay(headless.width, headless.height, options.depth);
    setBackend(&backend);
    int code = runProgram(options.commandLine, platform::profileDirectory());
    bool written = backend.finish(code, allLiveObjects());
    setBackend(nullptr);
    for (const std::string& failure : backend.outputFailures())
        fail(0, failure);
    if (!headless.creationCounts.empty() &&
        !(std::ofstream(headless.creationCounts) << platform::creationCountsText()).flush()) {
        fail(0, "cannot write " + headless.creationCounts);
        written = false;
    }
    for (const std::string& path : backend.failedCaptures())
        fail(0, "cannot write " + path);
    return written && backend.failedCaptures().empty() ? code : hostFailure;
}

SdlConfig sdlConfigFor(const HostOptions& options)
{
    const SdlOptions& sdl = options.sdlOptions;
    SdlConfig config{.zoom = options.zoom, .fps = sdl.fps};
    if (sdl.foreignWindow) {
        config.placement = Placement::Foreign;
        config.foreignWindow = *sdl.foreignWindow;
    } else if (sdl.window || !isSaverCommandLine(options.commandLine.c_str())) {
        config.placement = Placement::Window; // configuration shows the 640 x 480 screen in a window
    }
    return config;
}

int runSdl(const HostOptions& options)
{
    if (!options.sdlOptions.display.empty())
        ::setenv("DISPLAY", options.sdlOptions.display.c_str(), 1);
    std::string error;
    auto backend = SdlBackend::create(sdlConfigFor(options), error);
    if (!backend)
        return fail(hostFailure, error);
    platform::gdi::initDisplay(backend->screenWidth(), backend->screenHeight(), options.depth);
    setBackend(backend.get());
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    int code = runProgram(options.commandLine, runtime && *runtime ? runtime : platform::profileDirectory(),
                          options.sdlOptions.foreignWindow.has_value());
    setBackend(nullptr);
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const char* xscreensaverWindow = std::getenv("XSCREENSAVER_WINDOW");
    auto parsed =
        parseHostOptions(args, xscreensaverWindow ? std::optional<std::string_view>(xscreensaverWindow) : std::nullopt);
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
    std::string error;
    if (!applyLayerOptions(options, error))
        return fail(usageFailure, error);
    return options.headless ? runHeadless(options) : runSdl(options);
}
