// The resource compiler's entry: a script in, the module's resources in their binary forms
// out, with every file that was read (for the build's dependency file).
#pragma once

#include "resource_forms.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rc {

// A resource type or name: a number, or a name kept upper-cased.
struct ResourceName {
    std::optional<std::uint16_t> id;
    std::string name;
    friend bool operator==(const ResourceName&, const ResourceName&) = default;
};

struct CompiledResource {
    ResourceName type;
    ResourceName name;
    Bytes data;
};

struct Compilation {
    std::vector<CompiledResource> resources;
    std::vector<std::string> filesRead;
};

namespace resourceType {
constexpr std::uint16_t bitmap = 2, icon = 3, dialog = 5, string = 6, font = 8, groupIcon = 14;
}

// Throws CompileError at the first fault.
Compilation compileScript(const std::filesystem::path& script);

} // namespace rc
