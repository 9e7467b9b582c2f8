// Scripted input of the headless host: one event a line, each applied before a given tick.
//   TICK key VK | TICK syskey VK | TICK move X Y | TICK button left|right|middle
//   TICK focus out|in | TICK paint        (blank lines and lines starting with # are skipped)
//   TICK keydown VK | TICK keyup VK | TICK down BUTTON | TICK up BUTTON | TICK click X Y
//   TICK type TEXT                         (the rest of the line, each character as its keys)
// In configuration mode TICK counts the host's steps of 100 ms.
#pragma once

#include "host/host.h"

#include <cstdint>
#include <istream>
#include <string>
#include <variant>
#include <vector>

namespace platform::host {

struct ScriptedEvent {
    std::int64_t tick = 0; // delivered once tick - 1 timer messages have been handled
    InputEvent event;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// A key becomes its press and release, a button likewise; the result is ordered by tick,
// keeping the file's order within a tick. Button events carry no position: the host fills
// in the cursor's when it delivers them.
std::variant<std::vector<ScriptedEvent>, ScriptError> parseInputScript(std::istream& in);

} // namespace platform::host
