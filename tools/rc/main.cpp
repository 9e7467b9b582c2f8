// ossivant-rc: compiles a resource script into C++ that defines the module's resource table.
//   ossivant-rc --symbol NAME --depfile FILE -o OUT.cpp SCRIPT.rc
#include "compiler.h"
#include "cpp_output.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

namespace {

// Turns the command line into options, compiles the script in memory, then writes the C++ file
// and, when a path was given for it, the dependency file. Nothing is written until compilation has
// succeeded, so a faulty script leaves earlier outputs as they were. The exit code is 0 only when
// each requested file was written, and 1 after a usage, compile or write error.
struct Options {
    std::string symbol;
    std::string depfile;
    std::string output;
    std::string script;
};

std::optional<Options> parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string* target = arg == "--symbol"    ? &options.symbol
                              : arg == "--depfile" ? &options.depfile
                              : arg == "-o"        ? &options.output
                                                   : nullptr;
        // An option in last place has no value to take: its target is set, so the script branch is
        // barred too and the parse fails. A second script name fails the same way.
        if (target && i + 1 < argc)
            *target = argv[++i];
        else if (!target && options.script.empty() && !arg.starts_with("-"))
            options.script = arg;
        else
            return std::nullopt;
    }
    if (options.symbol.empty() || options.output.empty() || options.script.empty() ||
        !rc::isCppIdentifier(options.symbol))
        return std::nullopt;
    return options;
}

// The build tool reads the dependency file from its own folder, so the paths must not be relative.
std::vector<std::string> absolute(const std::vector<std::string>& files)
{
    std::vector<std::string> out;
    for (const std::string& file : files)
        out.push_back(std::filesystem::absolute(file).lexically_normal().generic_string());
    return out;
}

bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing flushes the buffer, so a failure of the last write shows in the stream state tested
    // next.
    out.close();
    if (!out)
        std::cerr << path << ":0: cannot write the file\n";
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: ossivant-rc --symbol NAME [--depfile FILE] -o OUT.cpp SCRIPT.rc\n";
        return 1;
    }
    try {
        rc::Compilation compilation = rc::compileScript(options->script);
        if (!writeFile(options->output, rc::generatedCpp(compilation, options->symbol)))
            return 1;
        // The dependency file names the output exactly as it was passed, while the files read
        // become absolute.
        if (!options->depfile.empty() &&
            !writeFile(options->depfile, rc::depfileText(options->output, absolute(compilation.filesRead))))
            return 1;
    } catch (const rc::CompileError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
