// FreeType's library object and the opened faces live in one registry, so that the faces
// are closed before the library at exit.
#include "gdi/font_faces.h"

#include <array>
#include <map>
#include <string>

namespace platform::gdi {
namespace {

struct FamilyFiles {
    std::string_view name;
    std::string_view directory;
    std::array<std::string_view, 4> files; // by FaceStyle
};

constexpr FamilyFiles familyTable[] = {
    {"Liberation Sans Narrow",
     "liberation",
     {"LiberationSansNarrow-Regular.ttf", "LiberationSansNarrow-Bold.ttf", "LiberationSansNarrow-Italic.ttf",
      "LiberationSansNarrow-BoldItalic.ttf"}},
    {"Liberation Sans",
     "liberation",
     {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
      "LiberationSans-BoldItalic.ttf"}},
    {"Liberation Serif",
     "liberation",
     {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
      "LiberationSerif-BoldItalic.ttf"}},
    {"Liberation Mono",
     "liberation",
     {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Italic.ttf",
      "LiberationMono-BoldItalic.ttf"}},
    {"DejaVu Sans",
     "dejavu",
     {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}},
    {"DejaVu Sans Condensed",
     "dejavu",
     {"DejaVuSansCondensed.ttf", "DejaVuSansCondensed-Bold.ttf", "DejaVuSansCondensed-Oblique.ttf",
      "DejaVuSansCondensed-BoldOblique.ttf"}},
    {"DejaVu Sans Mono",
     "dejavu",
     {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf"}},
};

constexpr std::string_view fontRoots[] = {"/usr/share/fonts/truetype/", "/usr/local/share/fonts/truetype/"};

bool sameWithoutCase(std::string_view a, std::string_view b)
{
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

class FaceRegistry {
public:
    FaceRegistry()
    {
        if (FT_Init_FreeType(&library_) != 0)
            library_ = nullptr;
    }
    ~FaceRegistry()
    {
        for (auto& [key, face] : faces_)
            if (face)
                FT_Done_Face(face);
        if (library_)
            FT_Done_FreeType(library_);
    }
    FaceRegistry(const FaceRegistry&) = delete;
    FaceRegistry& operator=(const FaceRegistry&) = delete;

    // A failed open is remembered too, so a missing file is looked for only once.
    FT_Face face(FaceFamily family, FaceStyle style)
    {
        auto key = std::pair(family, style);
        auto found = faces_.find(key);
        if (found == faces_.end())
            found = faces_
                        .emplace(key, open(familyTable[static_cast<int>(family)].directory,
                                           familyTable[static_cast<int>(family)].files[static_cast<int>(style)]))
                        .first;
        return found->second;
    }

private:
    FT_Face open(std::string_view directory, std::string_view file) const
    {
        if (!library_)
            return nullptr;
        for (std::string_view root : fontRoots) {
            std::string path = std::string(root).append(directory).append("/").append(file);
            FT_Face face = nullptr;
            if (FT_New_Face(library_, path.c_str(), 0, &face) == 0)
                return face;
        }
        return nullptr;
    }

    FT_Library library_ = nullptr;
    std::map<std::pair<FaceFamily, FaceStyle>, FT_Face> faces_;
};

FaceRegistry& registry()
{
    static FaceRegistry instance;
    return instance;
}

} // namespace

std::optional<FaceFamily> familyFromName(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(familyTable); ++i)
        if (sameWithoutCase(familyTable[i].name, name))
            return static_cast<FaceFamily>(i);
    return std::nullopt;
}

std::string_view familyName(FaceFamily family) { return familyTable[static_cast<int>(family)].name; }

std::optional<OpenFace> openFace(FaceFamily family, FaceStyle style)
{
    auto attempt = [&](FaceFamily candidate, FaceStyle wanted) -> std::optional<OpenFace> {
        if (FT_Face face = registry().face(candidate, wanted))
            return OpenFace{face, candidate, wanted};
        return std::nullopt;
    };
    if (auto found = attempt(family, style))
        return found;
    if (auto found = attempt(family, FaceStyle::Regular))
        return found;
    for (std::size_t i = 0; i < std::size(familyTable); ++i)
        for (FaceStyle wanted : {style, FaceStyle::Regular})
            if (auto found = attempt(static_cast<FaceFamily>(i), wanted))
                return found;
    return std::nullopt;
}

} // namespace platform::gdi
