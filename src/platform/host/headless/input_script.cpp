// Parsing of the headless host's input script.
#include "host/headless/input_script.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>

namespace platform::host {
namespace {

using Kind = InputEvent::Kind;

std::optional<long> number(const std::string& word, long low, long high)
{
    long value = 0;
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

// The events of one line after its tick, or the reason it is wrong.
std::variant<std::vector<InputEvent>, std::string> eventsOf(const std::string& verb,
                                                            const std::vector<std::string>& args)
{
    auto wants = [&](std::size_t count) { return args.size() == count; };
    if (verb == "key" || verb == "syskey") {
        auto vk = wants(1) ? number(args[0], 1, 255) : std::nullopt;
        if (!vk)
            return verb + " wants a virtual-key code from 1 to 255";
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

} // namespace

std::variant<std::vector<ScriptedEvent>, ScriptError> parseInputScript(std::istream& in)
{
    std::vector<ScriptedEvent> script;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        std::istringstream words(line);
        std::vector<std::string> args;
        for (std::string word; words >> word;)
            args.push_back(word);
        if (args.empty() || args[0].starts_with('#'))
            continue;
        auto tick = number(args[0], 0, 1L << 40);
        if (!tick || args.size() < 2)
            return ScriptError{lineNumber, "a line starts with a tick number and an event"};
        auto events = eventsOf(args[1], std::vector(args.begin() + 2, args.end()));
        if (auto* message = std::get_if<std::string>(&events))
            return ScriptError{lineNumber, *message};
        for (const InputEvent& event : std::get<std::vector<InputEvent>>(events))
            script.push_back(ScriptedEvent{*tick, event});
    }
    std::stable_sort(script.begin(), script.end(), [](const auto& a, const auto& b) { return a.tick < b.tick; });
    return script;
}

} // namespace platform::host
