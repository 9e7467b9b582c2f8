// Helpers for the tests that run the real ossivant binary: where it is, running it with a
// shell command line, a scratch folder, and reading flat JSON lines and PNG files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hosttest {

// A built program (ossivant, or the headless program alone), or nullopt while it does not exist yet.
std::optional<std::filesystem::path> ossivantBinary(const std::string& name = "ossivant");

// Runs the command through the shell and returns its exit code (-1 when it did not exit).
int run(const std::string& command);

// A fresh folder for one test, removed again by the destructor.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::vector<std::string> readLines(const std::filesystem::path& path);
std::string readText(const std::filesystem::path& path);

// The value of a top-level field of one flat JSON object line, as written ("12", "\"running\"",
// "null", "[1,2]"); nullopt when absent.
std::optional<std::string> field(const std::string& line, const std::string& key);

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, rows top-down
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};
std::optional<Picture> readPng(const std::filesystem::path& path);
// An X window dump (xwd) of a TrueColor screen.
std::optional<Picture> readXwd(const std::filesystem::path& path);

// Pixels of this colour inside [left, right) x [top, bottom).
int countColour(const Picture& picture, std::uint32_t colour, int left, int top, int right, int bottom);

} // namespace hosttest
