// Running the binary and reading what it writes.
#include "run_support.h"

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace hosttest {

// Finds a built program, runs shell commands, and reads back what they wrote as lines, text, JSON
// fields or pictures. The functions share no state: a test passes paths from one to the next,
// often inside a ScratchFolder. A missing text file reads as empty, while a picture that cannot be
// read gives nullopt. Both picture readers produce the same 0x00RRGGBB pixels, so countColour
// works on either.
std::optional<std::filesystem::path> ossivantBinary(const std::string& name)
{
    std::filesystem::path binary = std::filesystem::path(OSSIVANT_BINARY_DIR) / name;
    if (!std::filesystem::exists(binary))
        return std::nullopt;
    return binary;
}

int run(const std::string& command)
{
    // std::system gives a wait status, not an exit code: on Linux an exit with 3 arrives as 768
    // and has to be unpacked. A failure to start the shell gives -1, which also ends as -1 here.
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The process id keeps test programs running side by side apart. Within one process the name must
// be unique, since a second folder of the same name would empty the first.
ScratchFolder::ScratchFolder(const std::string& name)
    : path_(std::filesystem::temp_directory_path() / ("ossivant-host-" + name + "-" + std::to_string(::getpid())))
{
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    // A destructor must not throw, so a failed removal is ignored.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> readLines(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::string> field(const std::string& line, const std::string& key)
{
    // The marker needs exactly one space after the colon. In {"pid": 12, "state": "running"} the
    // key pid gives 12, cut at the comma, and state gives "running" with its quotes. An array ends
    // at its first closing bracket and a string at its next quote, so neither nested arrays nor
    // escaped quotes may occur.
    std::string marker = "\"" + key + "\": ";
    auto at = line.find(marker);
    if (at == std::string::npos)
        return std::nullopt;
    at += marker.size();
    auto end = line[at] == '['   ? line.find(']', at) + 1
               : line[at] == '"' ? line.find('"', at + 1) + 1
                                 : line.find_first_of(",}", at);
    return line.substr(at, end - at);
}

std::optional<Picture> readPng(const std::filesystem::path& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return std::nullopt;
    // Bytes in the order blue, green, red, alpha read as 0xAARRGGBB in a little-endian integer.
    // Clearing the top byte below drops alpha, so 0xFF102030 becomes 0x102030.
    image.format = PNG_FORMAT_BGRA;
    Picture picture{int(image.width), int(image.height),
                    std::vector<std::uint32_t>(std::size_t(image.width) * image.height)};
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr))
        return std::nullopt;
    for (auto& pixel : picture.pixels)
        pixel &= 0xFFFFFF;
    return picture;
}

namespace {

std::uint32_t bigEndian(const std::string& bytes, std::size_t at)
{
    // The cast to an unsigned byte prevents sign extension of bytes above 127. The caller makes
    // sure that four bytes exist at this offset.
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | std::uint8_t(bytes[at + i]);
    return value;
}

} // namespace

std::optional<Picture> readXwd(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header's fixed part is 25 big-endian words of 4 bytes, so with 100 bytes present each
    // index used below is in range.
    if (bytes.size() < 100)
        return std::nullopt;
    auto header = [&](int index) { return bigEndian(bytes, std::size_t(index) * 4); };
    std::uint32_t headerSize = header(0), width = header(4), height = header(5), byteOrder = header(7);
    std::uint32_t bitsPerPixel = header(11), bytesPerLine = header(12), colours = header(19);
    // A dump is packed 24 bits a pixel when a window of the screen asked for such images.
    if (header(1) != 7 || header(2) != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24))
        return std::nullopt;
    const std::size_t pixelBytes = bitsPerPixel / 8;
    // Pixels follow the header and a colour table of 12 bytes an entry: a header of 160 bytes with
    // 256 colours puts them at 160 + 3072 = 3232.
    std::size_t data = headerSize + std::size_t(colours) * 12;
    if (bytes.size() < data + std::size_t(bytesPerLine) * height)
        return std::nullopt;
    Picture picture{int(width), int(height), std::vector<std::uint32_t>(std::size_t(width) * height)};
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const auto* p =
                reinterpret_cast<const std::uint8_t*>(bytes.data() + data + y * bytesPerLine + x * pixelBytes);
            // With 32 bits and the most significant byte first, a pixel is stored as pad, red,
            // green, blue, so low skips one byte; with 24 bits it skips none.
            const std::uint8_t* low = byteOrder == 0 ? p : p + pixelBytes - 3; // where blue is, LSB first or last
            std::uint32_t pixel =
                byteOrder == 0 ? low[0] | (low[1] << 8) | (low[2] << 16) : low[2] | (low[1] << 8) | (low[0] << 16);
            picture.pixels[y * width + x] = pixel & 0xFFFFFF;
        }
    return picture;
}

int countColour(const Picture& picture, std::uint32_t colour, int left, int top, int right, int bottom)
{
    int count = 0;
    // Clamping to the picture lets a rectangle reach outside it: columns -5 to 10 of a picture 8
    // wide count as 0 to 7, and an empty or inverted range gives 0.
    for (int y = std::max(top, 0); y < std::min(bottom, picture.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, picture.width); ++x)
            count += picture.at(x, y) == colour;
    return count;
}

} // namespace hosttest
