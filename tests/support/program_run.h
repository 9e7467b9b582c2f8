// Runs the program on the headless host with a profile of its own and an input script, for the
// tests that drive the dialogs end to end, and reads the profile back through the real profile
// functions. Nothing here prints a password: callers compare stored values, never show them.
#pragma once

#include "host/host.h"
#include "password/scrambler.h"
#include "platform/kernel.h"
#include "platform/support/run_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace dialogtest {

class ProgramRun {
public:
    explicit ProgramRun(const std::string& name) : folder_(name)
    {
        std::filesystem::create_directories(folder_ / "profile");
        platform::setProfileDirectory((folder_ / "profile").string());
    }

    void writeProfile(const std::string& text) const
    {
        std::ofstream(folder_ / "profile" / "control.ini", std::ios::binary) << text;
    }
    std::string profileText() const { return hosttest::readText(folder_ / "profile" / "control.ini"); }

    // The value as the program reads it; "<absent>" when the key is missing.
    std::string value(const char* section, const char* key) const
    {
        char text[256];
        GetPrivateProfileString(section, key, "<absent>", text, sizeof text, "control.ini");
        return text;
    }
    std::string option(const char* key) const { return value("ScreenSaver.Ossivant", key); }
    bool storedPasswordIs(std::string password) const
    {
        password.resize(20 < password.size() ? 20 : password.size());
        scramblePassword(password.data());
        return value("ScreenSaver", "Password") == password;
    }

    // Runs `ossivant --headless ... commandLine` for at most `steps` steps with the input lines
    // ("STEP verb ..."); gives the exit code and keeps the trace.
    int run(const std::string& commandLine, const std::vector<std::string>& input, int steps,
            const std::string& options = "")
    {
        std::ofstream script(folder_ / "input.txt");
        for (const std::string& line : input)
            script << line << '\n';
        script.close();
        const auto binary = hosttest::ossivantBinary();
        if (!binary) {
            ADD_FAILURE() << "the program is not built";
            return -1;
        }
        const std::string command = binary->string() + " --headless --profile-dir " + (folder_ / "profile").string() +
                                    " --ticks " + std::to_string(steps) + " --input " +
                                    (folder_ / "input.txt").string() + " --trace " + (folder_ / "trace.json").string() +
                                    " " + options + " " + commandLine + " 2>" + (folder_ / "stderr.txt").string();
        const int code = hosttest::run(command);
        trace = hosttest::readLines(folder_ / "trace.json");
        EXPECT_NE(code, 2) << hosttest::readText(folder_ / "stderr.txt");
        return code;
    }

    // Options that capture the screen after these steps into the run's folder.
    std::string captureAt(const std::string& steps) const
    {
        return "--capture " + folder_.path().string() + " --capture-at " + steps;
    }
    std::filesystem::path capture(int step) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "tick-%06d.png", step);
        return folder_ / name;
    }
    const std::filesystem::path& folder() const { return folder_.path(); }

    // The "windows" list of the trace line of this tick or step, "" when there is none.
    std::string windowsAt(int step) const
    {
        for (const std::string& line : trace) {
            auto tick = hosttest::field(line, "tick");
            auto configurationStep = hosttest::field(line, "step");
            if ((tick && *tick == std::to_string(step)) ||
                (configurationStep && *configurationStep == std::to_string(step))) {
                const std::size_t at = line.find("\"windows\": ");
                return at == std::string::npos ? "" : line.substr(at); // the rest of the line
            }
        }
        return "";
    }

    // True when no trace line and nothing on standard error holds the text.
    bool neverShows(const std::string& text) const
    {
        for (const std::string& line : trace)
            if (line.find(text) != std::string::npos)
                return false;
        return hosttest::readText(folder_ / "stderr.txt").find(text) == std::string::npos;
    }

    std::vector<std::string> trace;

private:
    hosttest::ScratchFolder folder_;
};

// The templates of the open dialogs in a "windows" list, bottom to top, and which is active.
inline std::vector<std::string> dialogsIn(const std::string& windows)
{
    std::vector<std::string> found;
    for (std::size_t at = windows.find("\"template\": \""); at != std::string::npos;
         at = windows.find("\"template\": \"", at + 1)) {
        const std::size_t start = at + 13, end = windows.find('"', start);
        const std::size_t active = windows.find("\"active\": ", end);
        found.push_back(windows.substr(start, end - start) + (windows.compare(active + 10, 4, "true") == 0 ? "*" : ""));
    }
    return found;
}

// A field of control `id` in the dialog of template `dialog`: "true", "1", "12", ...
inline std::string controlField(const std::string& windows, const std::string& dialog, int id, const std::string& key)
{
    const std::size_t from = windows.find("\"template\": \"" + dialog + "\"");
    if (from == std::string::npos)
        return "<no dialog>";
    const std::size_t until = windows.find("{\"kind\"", from);
    const std::size_t control = windows.find("{\"id\": " + std::to_string(id) + ",", from);
    if (control == std::string::npos || control > until)
        return "<no control>";
    const std::size_t value = windows.find("\"" + key + "\": ", control);
    const std::size_t close = windows.find('}', control);
    if (value == std::string::npos || value > close)
        return "<no field>";
    const std::size_t start = value + key.size() + 4;
    return windows.substr(start, windows.find_first_of(",}", start) - start);
}

// A field of the dialog of template `dialog` itself: "focus", "default", "caption", ...
inline std::string dialogField(const std::string& windows, const std::string& dialog, const std::string& key)
{
    const std::size_t from = windows.find("\"template\": \"" + dialog + "\"");
    if (from == std::string::npos)
        return "<no dialog>";
    const std::size_t value = windows.find("\"" + key + "\": ", from);
    const std::size_t start = value + key.size() + 4;
    return windows.substr(start, windows.find_first_of(",}", start) - start);
}

// The centre on the screen of a control at x, y, cx, cy in dialog units, in a dialog whose
// client area starts at `client` (pixels); a dialog unit is 2 x 2 pixels in the system font.
inline std::string at(POINT client, int x, int y, int cx, int cy)
{
    return std::to_string(client.x + 2 * x + cx) + " " + std::to_string(client.y + 2 * y + cy);
}

} // namespace dialogtest
