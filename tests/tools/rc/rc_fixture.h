// A scratch folder for resource-compiler tests: write a script and the files it names, compile
// it, and pick resources out of the result.
#pragma once

#include "compiler.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace rc {

// Each test gets its own folder in folder_, which SetUp makes and TearDown removes. Files that a
// script names must be written before compile is called, since it reads them from there.
class RcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterized tests have slashes in their suite and test names, which would otherwise
        // turn into nested folders.
        for (char& c : name)
            if (c == '/')
                c = '_';
        folder_ = std::filesystem::path(::testing::TempDir()) / ("rc_" + name + "_" + std::to_string(::getpid()));
        // Leftovers of an earlier run with the same process number must not reach this test.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void writeFile(const std::string& name, const std::string& bytes)
    {
        // Binary mode keeps line ends and zero bytes as given. The stream closes on return, so the
        // file is complete before a compile reads it.
        std::ofstream out(folder_ / name, std::ios::binary);
        out << bytes;
    }

    std::filesystem::path script(const std::string& text)
    {
        writeFile("test.rc", text);
        return folder_ / "test.rc";
    }

    Compilation compile(const std::string& text) { return compileScript(script(text)); }

    // Returns the first match, or null. The pointer leads into c.resources, so the Compilation
    // must outlive it.
    static const CompiledResource* find(const Compilation& c, ResourceName type, ResourceName name)
    {
        for (const CompiledResource& r : c.resources)
            if (r.type == type && r.name == name)
                return &r;
        return nullptr;
    }

    std::filesystem::path folder_;
};

inline ResourceName id(std::uint16_t value) { return {value, {}}; }
inline ResourceName named(std::string text) { return {std::nullopt, std::move(text)}; }

inline std::uint32_t dwordAt(const Bytes& data, std::size_t at)
{
    // The bytes are little-endian, and at + 3 must lie within the data. The top byte is widened
    // before its shift because a byte promotes to int, and 0x80 << 24 does not fit a signed 32-bit
    // int.
    return data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) | (std::uint32_t(data[at + 3]) << 24);
}

} // namespace rc
