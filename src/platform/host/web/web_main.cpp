// Start-up of the page's program: the virtual screen of 640 x 480 on the page's canvas, the
// profile among the page's stored files, then the program entry with the command line the page
// gave ("/s" for the show; none for the configuration dialog). Each run is a fresh instance.
#include "host/host.h"
#include "host/start/start_up.h"
#include "host/web/page_calls.h"
#include "host/web/web_backend.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;
constexpr int screenDepth = 24;
// The folder of control.ini among the files the page keeps in its IndexedDB; the instance lock
// lives there too.
constexpr const char* profileFolder = "/ossivant";

// The page's own options (--seed N, --hold N) come first; the rest is the program's command line.
std::optional<int> numberAfter(std::string_view option, std::string_view name, const char* value)
{
    int number = 0;
    if (option != name || !value)
        return std::nullopt;
    auto [end, error] = std::from_chars(value, value + std::strlen(value), number);
    return error == std::errc() && *end == 0 && number >= 0 ? std::optional<int>(number) : std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    platform::host::WebBackend::Options options{.screenWidth = screenWidth, .screenHeight = screenHeight};
    int first = 1;
    for (; first + 1 < argc; first += 2) {
        if (auto seed = numberAfter(argv[first], "--seed", argv[first + 1]))
            options.seed = DWORD(*seed);
        else if (auto hold = numberAfter(argv[first], "--hold", argv[first + 1]))
            options.holdAt = *hold;
        else
            break;
    }
    std::string commandLine;
    for (int i = first; i < argc; ++i)
        commandLine += (i > first ? " " : "") + std::string(argv[i]);
    platform::setProfileDirectory(profileFolder);
    platform::gdi::initDisplay(screenWidth, screenHeight, screenDepth);
    platform::host::WebBackend backend(options);
    platform::host::setBackend(&backend);
    int code = platform::host::runProgram(commandLine, profileFolder);
    platform::host::setBackend(nullptr);
    ossivant_web_ended(code);
    return code;
}
