// A scratch profile directory for each profile test, and reading back what a write left there.
#pragma once

#include "host/host.h"
#include "platform/kernel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace profiletest {

namespace fs = std::filesystem;

// Gives each test a scratch folder named after the test and its process, and points the profile
// functions at a "config" folder inside it. A test puts bytes there with writeIni, calls the
// profile functions, and then compares readIni and the file listings with what it expects. SetUp
// leaves "config" uncreated, so the listings need a write or writeIni first.
class Profile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test's name holds '/', which would make nested folders.
        std::replace(name.begin(), name.end(), '/', '_');
        folder_ = fs::path(::testing::TempDir()) / ("profile_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        platform::setProfileDirectory((folder_ / "config").string());
    }
    void TearDown() override
    {
        // The switch outlives a test that stopped early, so it is turned off here.
        platform::interruptProfileWritesBeforeRename(false);
        fs::remove_all(folder_);
    }

    void writeIni(const std::string& text)
    {
        fs::create_directories(folder_ / "config");
        std::ofstream(folder_ / "config" / "control.ini", std::ios::binary) << text;
    }
    std::string readIni() const
    {
        // Binary mode keeps "\r\n" apart from "\n".
        std::ifstream in(folder_ / "config" / "control.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::set<std::string> filesInFolder() const
    {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_ / "config"))
            names.insert(entry.path().filename().string());
        return names;
    }
    std::size_t temporaryFiles() const
    {
        return static_cast<std::size_t>(std::count_if(
            fs::directory_iterator(folder_ / "config"), fs::directory_iterator(),
            [](const fs::directory_entry& e) { return e.path().filename().string().starts_with(".control.ini.tmp"); }));
    }

    fs::path folder_;
};

} // namespace profiletest
