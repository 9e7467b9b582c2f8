// The preprocessor of resource scripts: #include of headers (relative to the including file),
// #define of object-like names, #undef, #ifdef/#ifndef/#else/#endif and #pragma (ignored).
// Defined names are replaced wherever they appear, as the platform's own tools do.
#pragma once

#include "tokens.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rc {

// One open #ifdef/#ifndef: whether its current branch is taken.
struct Condition {
    bool enclosingActive;
    bool active;
    bool elseSeen;
};

class Preprocessor {
public:
    // The expanded tokens of the script and every file it includes.
    std::vector<Token> run(const std::filesystem::path& script);

    // Every file read, the script first.
    const std::vector<std::string>& filesRead() const { return filesRead_; }

private:
    void processFile(const std::filesystem::path& file, const Location& includedFrom, std::vector<Token>& out);
    void directive(const Token& line, const std::filesystem::path& file, std::vector<Condition>& conditions,
                   std::vector<Token>& out);
    void expand(const Token& token, std::vector<Token>& out, std::vector<std::string>& active);

    std::map<std::string, std::vector<Token>> defines_;
    std::vector<std::string> filesRead_;
    int includeDepth_ = 0;
};

// Reads a whole file; throws CompileError at `where` when it cannot be read.
std::string readFileBytes(const std::filesystem::path& file, const Location& where);

} // namespace rc
