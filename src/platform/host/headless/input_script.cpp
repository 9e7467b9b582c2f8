// Parsing of the headless host's input script.
#include "host/headless/input_script.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>
#include <string_view>
#include <tuple>

namespace platform::host {
namespace {

using Kind = InputEvent::Kind;

// Far beyond any run (decades of ticks); a larger number is a typing mistake.
constexpr std::int64_t latestTick = std::int64_t(1) << 40;

// The whole word has to be a decimal number within the inclusive bounds. "12x" fails because
// parsing ends before the word does, "+5" because from_chars takes no plus sign, and a value too
// large for 64 bits comes back as an error.
std::optional<std::int64_t> number(const std::string& word, std::int64_t low, std::int64_t high)
{
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<MouseButton> buttonNamed(const std::string& name)
{
    if (name == "left")
        return MouseButton::Left;
    if (name == "right")
        return MouseButton::Right;
    if (name == "middle")
        return MouseButton::Middle;
    return std::nullopt;
}

struct KeyStroke {
    int vk = 0;
    bool shift = false;
};

// The key of a plain US layout that types the character, if any.
std::optional<KeyStroke> strokeFor(char c)
{
    // The position in the string is the digit: ')' at 0 is Shift with 0, '*' at 8 is Shift with 8.
    static constexpr std::string_view digitsShifted = ")!@#$%^&*(";
    // The position is the offset from 0xBA, so '/' at 5 gives 0xBF. The shifted string below has
    // to keep the same order, as '?' at 5 is the same key.
    static constexpr std::string_view punctuation = ";=,-./`"; // 0xBA to 0xC0
    static constexpr std::string_view punctuationShifted = ":+<_>?~";
    static constexpr std::string_view brackets = "[\\]'"; // 0xDB to 0xDE
    static constexpr std::string_view bracketsShifted = "{|}\"";
    // Both cases of a letter give the code of its capital; 'a' becomes 65 without Shift and 'A' 65
    // with it.
    if (c >= 'a' && c <= 'z')
        return KeyStroke{c - 'a' + 'A', false};
    if (c >= 'A' && c <= 'Z')
        return KeyStroke{c, true};
    if (c >= '0' && c <= '9')
        return KeyStroke{c, false};
    if (c == ' ')
        return KeyStroke{0x20, false};
    // Each entry holds the characters, the key code of the first one and whether Shift is held.
    // For '_', found at 3 in punctuationShifted, the result is 0xBD with Shift.
    for (auto [keys, first, shift] : {std::tuple(digitsShifted, int('0'), true), std::tuple(punctuation, 0xBA, false),
                                      std::tuple(punctuationShifted, 0xBA, true), std::tuple(brackets, 0xDB, false),
                                      std::tuple(bracketsShifted, 0xDB, true)})
        if (std::size_t at = keys.find(c); at != std::string_view::npos)
            return KeyStroke{first + int(at), shift};
    return std::nullopt;
}

// Each character as its key pressed and released, with Shift around it where it needs it.
std::variant<std::vector<InputEvent>, std::string> typed(std::string_view text)
{
    constexpr int shiftKey = 0x10;
    std::vector<InputEvent> events;
    for (char c : text) {
        std::optional<KeyStroke> stroke = strokeFor(c);
        // One character without a key rejects the whole text, a tab or a non-ASCII byte included,
        // and the events gathered so far are dropped.
        if (!stroke)
            return std::string("type takes the printable characters of a US keyboard");
        // Shift is pressed and released anew for each character: "A" makes four events and "AB"
        // eight, while "a" makes two.
        if (stroke->shift)
            events.push_back(InputEvent{.kind = Kind::KeyDown, .vk = shiftKey});
        events.push_back(InputEvent{.kind = Kind::KeyDown, .vk = stroke->vk});
        events.push_back(InputEvent{.kind = Kind::KeyUp, .vk = stroke->vk});
        if (stroke->shift)
            events.push_back(InputEvent{.kind = Kind::KeyUp, .vk = shiftKey});
    }
    if (events.empty())
        return std::string("type wants the text to type");
    return events;
}

// The events of one line after its tick, or the reason it is wrong.
std::variant<std::vector<InputEvent>, std::string> eventsOf(const std::string& verb,
                                                            const std::vector<std::string>& args)
{
    // Tested before any args element is read, so a line with too few words gives the message and
    // not an access past the end.
    auto wants = [&](std::size_t count) { return args.size() == count; };
    if (verb == "keydown" || verb == "keyup") {
        auto vk = wants(1) ? number(args[0], 1, 255) : std::nullopt;
        if (!vk)
            return verb + " wants a virtual-key code from 1 to 255";
        return std::vector{InputEvent{.kind = verb == "keydown" ? Kind::KeyDown : Kind::KeyUp, .vk = int(*vk)}};
    }
    if (verb == "down" || verb == "up") {
        auto button = wants(1) ? buttonNamed(args[0]) : std::nullopt;
        if (!button)
            return verb + " wants left, right or middle";
        return std::vector{InputEvent{.kind = verb == "down" ? Kind::ButtonDown : Kind::ButtonUp, .button = *button}};
    }
    if (verb == "click") {
        auto x = wants(2) ? number(args[0], -32768, 32767) : std::nullopt;
        auto y = wants(2) ? number(args[1], -32768, 32767) : std::nullopt;
        if (!x || !y)
            return std::string("click wants X Y");
        // The move comes first because the button events carry no position and take the cursor's
        // at delivery. Their button is left at the default of InputEvent.
        return std::vector{InputEvent{.kind = Kind::MouseMove, .x = int(*x), .y = int(*y)},
                           InputEvent{.kind = Kind::ButtonDown}, InputEvent{.kind = Kind::ButtonUp}};
    }
    if (verb == "key" || verb == "syskey") {
        auto vk = wants(1) ? number(args[0], 1, 255) : std::nullopt;
        if (!vk)
            return verb + " wants a virtual-key code from 1 to 255";
        // Only the press differs between the two verbs; the release is a plain KeyUp for both.
        Kind down = verb == "key" ? Kind::KeyDown : Kind::SysKeyDown;
        return std::vector{InputEvent{.kind = down, .vk = int(*vk)}, InputEvent{.kind = Kind::KeyUp, .vk = int(*vk)}};
    }
    if (verb == "move") {
        auto x = wants(2) ? number(args[0], -32768, 32767) : std::nullopt;
        auto y = wants(2) ? number(args[1], -32768, 32767) : std::nullopt;
        if (!x || !y)
            return std::string("move wants X Y");
        return std::vector{InputEvent{.kind = Kind::MouseMove, .x = int(*x), .y = int(*y)}};
    }
    if (verb == "button") {
        auto button = wants(1) ? buttonNamed(args[0]) : std::nullopt;
        if (!button)
            return std::string("button wants left, right or middle");
        return std::vector{InputEvent{.kind = Kind::ButtonDown, .button = *button},
                           InputEvent{.kind = Kind::ButtonUp, .button = *button}};
    }
    if (verb == "focus") {
        if (!wants(1) || (args[0] != "in" && args[0] != "out"))
            return std::string("focus wants in or out");
        return std::vector{InputEvent{.kind = args[0] == "in" ? Kind::FocusIn : Kind::FocusOut}};
    }
    if (verb == "paint") {
        if (!wants(0))
            return std::string("paint takes nothing more");
        return std::vector{InputEvent{.kind = Kind::Expose}};
    }
    return "unknown event '" + verb + "'";
}

// The text after the tick, the verb and the one blank that follows it, blanks kept.
std::string_view restAfterVerb(std::string_view line)
{
    // The tick before the verb has already passed as digits only, so the first "type" in the line
    // is the verb itself, even if the text contains the word again.
    std::size_t verb = line.find("type");
    std::size_t rest = verb + 4;
    // Just one blank is dropped: "5 type  hi" with two blanks yields " hi". With nothing after the
    // verb the result is empty, which typed refuses.
    return rest < line.size() ? line.substr(rest + 1) : std::string_view();
}

} // namespace

std::variant<std::vector<ScriptedEvent>, ScriptError> parseInputScript(std::istream& in)
{
    std::vector<ScriptedEvent> script;
    std::string line;
    // Skipped lines are counted too, so the number in an error matches the line in the file.
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        std::istringstream words(line);
        std::vector<std::string> args;
        for (std::string word; words >> word;)
            args.push_back(word);
        if (args.empty() || args[0].starts_with('#'))
            continue;
        // Tick 0 is accepted. The size test also guards args[1] and the begin() + 2 below.
        auto tick = number(args[0], 0, latestTick);
        if (!tick || args.size() < 2)
            return ScriptError{lineNumber, "a line starts with a tick number and an event"};
        // Typed text is taken from the raw line, since splitting into words would lose leading and
        // repeated blanks.
        auto events = args[1] == "type" ? typed(restAfterVerb(line))
                                        : eventsOf(args[1], std::vector(args.begin() + 2, args.end()));
        if (auto* message = std::get_if<std::string>(&events))
            return ScriptError{lineNumber, *message};
        for (const InputEvent& event : std::get<std::vector<InputEvent>>(events))
            script.push_back(ScriptedEvent{*tick, event});
    }
    // The sort must be stable: the events of one line share a tick, and a release could otherwise
    // land before its press. Lines for ticks 5, 3, 5 come out as 3, then both 5s in file order.
    std::stable_sort(script.begin(), script.end(), [](const auto& a, const auto& b) { return a.tick < b.tick; });
    return script;
}

} // namespace platform::host
