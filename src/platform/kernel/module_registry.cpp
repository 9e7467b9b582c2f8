// Registered modules, resource lookup by type and name, and the found-resource handles.
#include "kernel/module_registry.h"
#include "host/host.h"
#include "kernel/ansi_case.h"
#include "platform/kernel.h"

#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

// Its HINSTANCE is its position in the list plus one, so entries must not be removed or reordered.
// `resources` is borrowed: the module must outlive the registry's use of it.
struct RegisteredModule {
    const ResourceModule* resources;
    std::string name; // upper-cased
};

struct FoundResource {
    HINSTANCE instance;
    std::size_t entry;
};

// `found` turns an HRSRC into an entry; `foundValues` goes the other way, from instance and entry
// index to the HRSRC, so repeated lookups of one entry share a handle.
struct Registry {
    std::vector<RegisteredModule> modules;
    std::vector<FoundResource> found; // HRSRC value - 1
    std::map<std::pair<WORD, std::size_t>, WORD> foundValues;
};

Registry& registry()
{
    static Registry state;
    return state;
}

// A key as asked for: a number (MAKEINTRESOURCE or "#123") or an upper-cased name.
struct WantedKey {
    std::optional<WORD> id;
    std::string name;
};

// "#123" gives the number 123. "#12x" and "#70000", too large for a WORD, fail the parse and are
// kept as upper-cased names.
WantedKey wantedKey(LPCSTR key)
{
    if (IS_INTRESOURCE(key))
        return {platform::numberOfPointer(key), {}};
    std::string_view text(key);
    if (text.size() > 1 && text[0] == '#') {
        WORD number = 0;
        auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size())
            return {number, {}};
    }
    return {std::nullopt, ansiUpperCased(text)};
}

// A number never matches a name. The stored name is compared as it stands, so it must already be
// upper case to be found.
bool matches(const ResourceKey& stored, const WantedKey& wanted)
{
    if (!stored.name)
        return wanted.id && *wanted.id == stored.id;
    return !wanted.id && wanted.name == stored.name;
}

} // namespace

// Registering the same module again returns its first handle and ignores the new name.
HINSTANCE registerModule(const ResourceModule& module, const char* moduleName)
{
    std::vector<RegisteredModule>& modules = registry().modules;
    for (std::size_t i = 0; i < modules.size(); ++i)
        if (modules[i].resources == &module)
            return HINSTANCE(static_cast<WORD>(i + 1));
    modules.push_back({&module, ansiUpperCased(moduleName ? moduleName : "")});
    return HINSTANCE(static_cast<WORD>(modules.size()));
}

const ResourceModule* moduleOf(HINSTANCE instance)
{
    const std::vector<RegisteredModule>& modules = registry().modules;
    std::size_t index = instance.value();
    return index >= 1 && index <= modules.size() ? modules[index - 1].resources : nullptr;
}

const ResourceEntry* findEntry(const ResourceModule& module, LPCSTR name, LPCSTR type)
{
    if (!name || !type)
        return nullptr;
    WantedKey wantedName = wantedKey(name), wantedType = wantedKey(type);
    for (std::size_t i = 0; i < module.count; ++i) {
        const ResourceEntry& entry = module.entries[i];
        if (matches(entry.type, wantedType) && matches(entry.name, wantedName))
            return &entry;
    }
    return nullptr;
}

// The instance must be registered and `entry` must be an element of its own entry array, since the
// index comes from pointer subtraction.
HRSRC handleOfEntry(HINSTANCE instance, const ResourceEntry& entry)
{
    Registry& state = registry();
    std::size_t index = static_cast<std::size_t>(&entry - moduleOf(instance)->entries);
    auto [slot, added] = state.foundValues.try_emplace({instance.value(), index}, 0);
    if (added) {
        // A WORD can number 65535 resources. Past that the zero placeholder is erased, so no
        // unusable value stays in the map.
        if (state.found.size() >= 0xFFFF) {
            state.foundValues.erase(slot);
            return {};
        }
        state.found.push_back({instance, index});
        slot->second = static_cast<WORD>(state.found.size());
    }
    return HRSRC(slot->second);
}

// Handles are bound to the instance they were made for; zero, an unknown value or another module's
// instance gives null.
const ResourceEntry* foundEntry(HINSTANCE instance, HRSRC resource)
{
    const Registry& state = registry();
    std::size_t index = resource.value();
    if (index == 0 || index > state.found.size() || state.found[index - 1].instance != instance)
        return nullptr;
    return &moduleOf(instance)->entries[state.found[index - 1].entry];
}

} // namespace platform

HINSTANCE GetModuleHandle(LPCSTR moduleName)
{
    if (!moduleName || IS_INTRESOURCE(moduleName))
        return {};
    // Registered names were upper-cased as well, so the plain comparison below ignores case; with
    // duplicates the module registered first wins.
    std::string wanted = platform::ansiUpperCased(moduleName);
    const auto& modules = platform::registry().modules;
    for (std::size_t i = 0; i < modules.size(); ++i)
        if (modules[i].name == wanted)
            return HINSTANCE(static_cast<WORD>(i + 1));
    return {};
}

// No module here exports procedures by name, so nothing is ever found.
FARPROC GetProcAddress(HINSTANCE, LPCSTR) { return nullptr; }
