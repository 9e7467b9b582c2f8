// What the compiler writes: C++ that defines the module's resource table, and a make-style
// dependency file listing every file the script read.
#pragma once

#include "compiler.h"

#include <string>
#include <string_view>

namespace rc {

// Defines `const platform::ResourceModule& symbol()` over byte arrays of the resources.
std::string generatedCpp(const Compilation& compilation, std::string_view symbol);

std::string depfileText(std::string_view output, const std::vector<std::string>& files);

// A C++ identifier: a letter or underscore, then letters, digits and underscores.
bool isCppIdentifier(std::string_view text);

} // namespace rc
