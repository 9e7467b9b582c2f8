// Fuzzes the resource compiler: the input is a script, compiled beside the files of
// resources/ (so the statements may name real bitmaps, icons and sounds) and turned into C++.
// A fault must be a CompileError with its file and line; anything else is a finding.
#include "compiler.h"
#include "cpp_output.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A scratch folder of links to the resource files, removed again when the process ends.
struct ScriptFolder {
    ScriptFolder() : path(fs::temp_directory_path() / ("ossivant-rc-fuzz-" + std::to_string(::getpid())))
    {
        fs::create_directories(path);
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(OSSIVANT_SOURCE_DIR) / "resources"))
            if (entry.path().extension() != ".rc" && !fs::exists(path / entry.path().filename()))
                fs::create_symlink(entry.path(), path / entry.path().filename());
    }
    ~ScriptFolder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

const fs::path& scriptFolder()
{
    static const ScriptFolder folder;
    return folder.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fs::path script = scriptFolder() / "fuzz.rc";
    std::ofstream(script, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
    try {
        rc::Compilation compilation = rc::compileScript(script);
        rc::generatedCpp(compilation, "fuzzResources");
    } catch (const rc::CompileError& error) {
        if (error.where().file.empty())
            std::abort();
    }
    return 0;
}
