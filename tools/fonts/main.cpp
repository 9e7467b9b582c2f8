// ossivant-fonts: bakes the layer's raster fonts from the system's outline fonts.
//   ossivant-fonts DIR          writes every font resource into DIR
//   ossivant-fonts --check DIR  renders them again and compares with DIR's, byte for byte
#include "fnt_writer.h"
#include "outline_render.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The logical fonts that the program and the layer ask for: the program's face at the heights
// of its readouts, the stock system font, the dialog font and the --fps figures.
const fonts::FontSpec bakedFonts[] = {
    {"narrow15.fnt", "liberation/LiberationSansNarrow-Regular.ttf", "Liberation Sans Narrow", 15, 0},
    {"narrow17.fnt", "liberation/LiberationSansNarrow-Regular.ttf", "Liberation Sans Narrow", 17, 0},
    {"narrowbd16.fnt", "liberation/LiberationSansNarrow-Bold.ttf", "Liberation Sans Narrow", 16, 8},
    {"narrowbd17.fnt", "liberation/LiberationSansNarrow-Bold.ttf", "Liberation Sans Narrow", 17, 0},
    {"monobd14.fnt", "liberation/LiberationMono-Bold.ttf", "Liberation Mono", 14, 0},
};

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        std::cerr << path.string() << ": cannot write the file\n";
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 + check || std::string(argv[argc - 1]).starts_with("-")) {
        std::cerr << "usage: ossivant-fonts [--check] DIR\n";
        return 2;
    }
    std::filesystem::path folder = argv[argc - 1];
    bool good = true;
    for (const fonts::FontSpec& spec : bakedFonts) {
        std::optional<fonts::RenderedFont> font = fonts::renderFont(spec);
        if (!font) {
            good = false;
            continue;
        }
        std::vector<std::uint8_t> bytes = fonts::fontResourceBytes(*font);
        std::filesystem::path path = folder / spec.outputFile;
        if (!check) {
            good = writeFile(path, bytes) && good;
        } else if (fileBytes(path) != bytes) {
            std::cerr << path.string() << ": differs from the bake\n";
            good = false;
            continue;
        }
        std::cout << spec.outputFile << " " << bytes.size() << " bytes" << (check ? ", as baked" : "") << "\n";
    }
    return good ? 0 : 1;
}
