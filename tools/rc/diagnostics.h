// Where a piece of a resource script came from, and the one error kind the compiler raises:
// it stops at the first fault and reports it as "file:line: message".
#pragma once

#include <stdexcept>
#include <string>

namespace rc {

struct Location {
    std::string file;
    int line = 0;
};

class CompileError : public std::runtime_error {
public:
    CompileError(Location where, const std::string& message)
        : std::runtime_error(where.file + ":" + std::to_string(where.line) + ": " + message), where_(std::move(where))
    {
    }
    const Location& where() const { return where_; }

private:
    Location where_;
};

} // namespace rc
