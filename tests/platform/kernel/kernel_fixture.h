// The kernel tests' resource module (tests/platform/kernel/fixtures/fixture.rc) and its source files.
#pragma once

#include "host/host.h"
#include "platform/kernel.h"

#include <fstream>
#include <iterator>
#include <string>

// Gives the kernel tests an instance handle for the fixture's resource module, and the contents of
// the fixture's source files.
const platform::ResourceModule& kernelFixtureResources();

namespace kerneltest {

inline HINSTANCE fixtureInstance() { return platform::registerModule(kernelFixtureResources(), "FIXTURE"); }

inline std::string fixtureFile(const std::string& name)
{
    // Binary mode keeps line ends as they are, and a file that cannot be opened gives an empty
    // string, not an error.
    std::ifstream in(std::string(OSSIVANT_SOURCE_DIR) + "/tests/platform/kernel/fixtures/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace kerneltest
