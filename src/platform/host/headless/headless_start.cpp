// The headless run: the input script read, the backend opened, the program run on a virtual
// clock, and every failure to write what was asked for reported as a host failure.
#include "host/headless/headless_start.h"

#include "host/headless/headless_backend.h"
#include "host/headless/same_file.h"
#include "host/host.h"
#include "host/start/start_up.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

namespace platform::host {
namespace {

// Checks the options, runs the program on a HeadlessBackend and turns the outcome into an exit
// code. Every refusal of the options returns before the backend is built, so its outputs are not
// yet touched. After that the order matters: open the outputs, set up the display, register the
// backend, run, finish, unregister. The live objects are summed over all kinds once the program
// has returned, and finish puts that total into the last trace line.
int allLiveObjects()
{
    int total = 0;
    for (int kind = 0; kind < int(platform::ObjectKind::Count); ++kind)
        total += platform::liveObjects(platform::ObjectKind(kind));
    return total;
}

} // namespace

int runHeadless(const HostOptions& options)
{
    const HeadlessOptions& headless = options.headlessOptions;
    // Refused before the run, so that nobody waits for a run whose pictures cannot be written.
    if (!headless.captureDir.empty() && !platform::gdi::pngAvailable())
        return fail(usageFailure, "--capture: this build has no libpng, so it makes no PNG captures");
    if (!headless.recordGif.empty() && !GifRecorder::available())
        return fail(usageFailure, "--record: this build has no giflib, so it makes no GIF recordings");
    // The input field stays empty here and is filled from the script further down. A command line
    // that is not a saver's turns on the stepped clock.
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
    std::string settingsFile = settingsFileName(platform::registerModule(ossivantResources()));
    // An empty profile directory is passed on as an empty name, which sameFileTwice skips; adding
    // the settings file to it would compare a path at the root.
    if (auto twice = sameFileTwice(headless, profile.empty() ? profile : profile + "/" + settingsFile))
        return fail(usageFailure, *twice);
    if (!headless.inputFile.empty()) {
        std::ifstream in(headless.inputFile);
        // Opening a folder as a stream can succeed on POSIX systems, so the stream's state alone
        // would not catch it.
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
    // The backend is a local registered by pointer, so it has to be unregistered before this
    // function returns.
    setBackend(&backend);
    int code = runProgram(options.commandLine, platform::profileDirectory());
    bool written = backend.finish(code, allLiveObjects());
    setBackend(nullptr);
    for (const std::string& failure : backend.outputFailures())
        fail(0, failure);
    // The flush pushes buffered text out, so that a failed write shows in the stream's state here
    // and not unnoticed in the destructor.
    if (!headless.creationCounts.empty() &&
        !(std::ofstream(headless.creationCounts) << platform::creationCountsText()).flush()) {
        fail(0, "cannot write " + headless.creationCounts);
        written = false;
    }
    for (const std::string& path : backend.failedCaptures())
        fail(0, "cannot write " + path);
    // One unwritten output replaces even a nonzero code of the program with hostFailure.
    return written && backend.failedCaptures().empty() ? code : hostFailure;
}

} // namespace platform::host
