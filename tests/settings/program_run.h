// Runs the program on the headless host with a profile of its own and an input script, for the
// tests that drive the dialogs end to end, and reads the profile back through the real profile
// functions. Nothing here prints a password: callers compare stored values, never show them.
#pragma once

#include "host/run_support.h"
#include "password/scrambler.h"
#include "platform/kernel.h"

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

    std::vector<std::string> trace;

private:
    hosttest::ScratchFolder folder_;
};

// The centre on the screen of a control at x, y, cx, cy in dialog units, in a dialog whose
// client area starts at `client` (pixels); a dialog unit is 2 x 2 pixels in the system font.
inline std::string at(POINT client, int x, int y, int cx, int cy)
{
    return std::to_string(client.x + 2 * x + cx) + " " + std::to_string(client.y + 2 * y + cy);
}

} // namespace dialogtest
