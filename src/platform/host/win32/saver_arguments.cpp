// Parsing the screen-saver command line.
#include "host/win32/saver_arguments.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace platform::host::win32 {
namespace {

// A window handle as Windows writes it on the command line: a decimal number, never 0.
std::optional<std::uintptr_t> windowNumber(const std::string& text)
{
    std::uintptr_t value = 0;
    // from_chars takes digits alone for an unsigned type: a sign, a blank or an empty text is an
    // error, and so is a number too large for a handle. The end must also be reached, so "12ab" is
    // refused instead of read as 12.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0)
        return std::nullopt;
    return value;
}

struct Switch {
    char letter;
    SaverMode mode;
    bool windowRequired;
    bool windowAllowed;
};

// A window that is allowed but not required, as for 'c', may be left out; 's' refuses one, so "/s
// 1234" is an error.
constexpr Switch switches[] = {
    {'s', SaverMode::Run, false, false},
    {'p', SaverMode::Preview, true, true},
    {'c', SaverMode::Configure, false, true},
    {'a', SaverMode::ChangePassword, true, true},
};

} // namespace

std::variant<SaverCommand, ArgumentError> parseSaverArguments(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return SaverCommand{};
    const std::string& first = arguments[0];
    // The length is tested first, so the letter at index 1 exists below.
    if (first.size() < 2 || (first[0] != '/' && first[0] != '-'))
        return ArgumentError{"unknown option " + first};
    char letter = char(std::tolower(static_cast<unsigned char>(first[1])));
    const Switch* chosen = nullptr;
    for (const Switch& candidate : switches)
        if (candidate.letter == letter)
            chosen = &candidate;
    // "/c:1234" leaves ":1234" here and "/c" leaves nothing; "/c1234" has no colon and is refused.
    std::string attached = first.substr(2);
    if (!chosen || (!attached.empty() && attached[0] != ':'))
        return ArgumentError{"unknown option " + first};
    std::optional<std::string> windowText;
    if (!attached.empty())
        windowText = attached.substr(1);
    else if (arguments.size() > 1)
        windowText = arguments[1];
    // Counts the arguments taken: "/p 1234" uses 2, "/p:1234" only 1, so a further "5" is reported
    // as unexpected in both.
    std::size_t used = 1 + (attached.empty() && windowText ? 1 : 0);
    if (arguments.size() > used)
        return ArgumentError{"unexpected " + arguments[used]};
    SaverCommand command{.mode = chosen->mode};
    if (!windowText) {
        if (chosen->windowRequired)
            return ArgumentError{first + " wants the number of a window"};
        return command;
    }
    auto window = windowNumber(*windowText);
    if (!chosen->windowAllowed || !window)
        return ArgumentError{first + " does not take " + *windowText};
    command.window = *window;
    return command;
}

} // namespace platform::host::win32
