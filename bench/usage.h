// The command line every benchmark shares: --help (or -h) prints what it measures and how to
// call it, and an argument it does not take is refused with the same text, so that no option
// is ever read as a seed, a size or a program to run.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

namespace bench {

// Prints the usage and ends the program: asked for, on standard output with 0; else on
// standard error with 2.
[[noreturn]] inline void exitWithUsage(const char* usage, bool asked)
{
    std::fputs(usage, asked ? stdout : stderr);
    std::exit(asked ? 0 : 2);
}

// Answers --help and -h anywhere on the line, and refuses any other option (an argument that
// begins with '-') and more than maxOperands other arguments.
inline void readCommandLine(int argc, char** argv, const char* usage, int maxOperands = 0,
                            std::initializer_list<std::string_view> flags = {})
{
    int operands = 0;
    bool refused = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h")
            exitWithUsage(usage, true);
        bool flag = false;
        for (std::string_view known : flags)
            flag = flag || argument == known;
        if (flag)
            continue;
        refused = refused || argument.starts_with('-') || ++operands > maxOperands;
    }
    if (refused)
        exitWithUsage(usage, false);
}

} // namespace bench
