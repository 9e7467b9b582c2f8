// Stand-in profile values for one run, kept in memory and never written.
#include "kernel/profile_overlay.h"
#include "host/host.h"

#include "kernel/ansi_case.h"
#include "platform/kernel.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

struct OverlaidValue {
    std::string fileName;
    std::string section;
    std::string key;
    std::string value;
};

std::vector<OverlaidValue>& overlay()
{
    static std::vector<OverlaidValue> values;
    return values;
}

// Gives overlay().end() when nothing matches. The names are compared as given, without the
// trimming that ProfileDocument does. Adding a value may move the vector's storage, so the
// iterator must not be kept across that.
std::vector<OverlaidValue>::iterator find(std::string_view fileName, std::string_view section, std::string_view key)
{
    return std::find_if(overlay().begin(), overlay().end(), [&](const OverlaidValue& entry) {
        return sameName(entry.fileName, fileName) && sameName(entry.section, section) && sameName(entry.key, key);
    });
}

} // namespace

void overlayProfileValue(std::string_view fileName, std::string_view section, std::string_view key,
                         std::string_view value)
{
    auto found = find(fileName, section, key);
    if (found != overlay().end())
        found->value = std::string(value);
    else
        overlay().push_back({std::string(fileName), std::string(section), std::string(key), std::string(value)});
}

void clearProfileOverlay() { overlay().clear(); }

std::optional<std::string> overlaidProfileValue(std::string_view fileName, std::string_view section,
                                                std::string_view key)
{
    auto found = find(fileName, section, key);
    return found == overlay().end() ? std::nullopt : std::optional<std::string>(found->value);
}

} // namespace platform
