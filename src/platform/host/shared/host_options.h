// The host's own command-line options, which come before the program's command line, and
// the choices that follow from them (which host, saver mode, the program's argument text).
#pragma once

#include "host/host.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::host {

struct HeadlessOptions {
    int width = 640;
    int height = 480;
    DWORD seed = 0;
    std::optional<std::int64_t> ticks{};
    std::string inputFile{};
    std::string captureDir{};
    std::vector<std::int64_t> captureAt{};
    std::string traceFile{};
    bool noAudio = false;
    std::string audioOut{};
    std::string recordGif{};
    std::string creationCounts{}; // file for the creation counts of each object kind, at exit
};

struct SdlOptions {
    bool window = false;                          // --window, -window: an ordinary window
    bool root = false;                            // --root: the window xscreensaver names, else full screen
    std::optional<unsigned long> foreignWindow{}; // --window-id ID, XSCREENSAVER_WINDOW
    bool fps = false;                             // --fps: ticks per second and CPU use in a corner
    std::string display{};                        // --display: in place of $DISPLAY
};

// Settings given on the command line for this run, in place of control.ini's.
struct SettingOverrides {
    std::optional<int> soundMode{}; // --sound: 2 full, 1 limited, 0 none (the file's values)
    std::optional<bool> teletype{}; // --teletype, --no-teletype
};

struct HostOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    int depth = 24;
    // --zoom N: on a display, unset is the largest that fits; headless captures and recordings
    // show the screen at this zoom, unset 1.
    std::optional<int> zoom{};
    std::string profileDir{};
    std::vector<std::string> hiddenResources{};
    std::vector<std::string> failCreations{};
    HeadlessOptions headlessOptions{};
    SdlOptions sdlOptions{};
    SettingOverrides settings{};
    // The program's own arguments joined by single blanks.
    std::string commandLine{};
    // One line each for standard error: the options given that mean nothing here.
    std::vector<std::string> notes{};
};

struct OptionError {
    std::string message{};
    bool usage = false; // a word that is no option: the usage follows the message
};

// Parses the arguments after the program name. xscreensaverWindow is the value of
// XSCREENSAVER_WINDOW when it is set.
std::variant<HostOptions, OptionError> parseHostOptions(std::span<const std::string_view> args,
                                                        std::optional<std::string_view> xscreensaverWindow);

// The text of --help.
std::string hostOptionsHelp();

} // namespace platform::host
