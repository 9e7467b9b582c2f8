// Tokens of a resource script and the scanner that cuts one file's text into them. Directive
// lines (#define, #include, ...) come out whole, for the preprocessor to handle.
#pragma once

#include "diagnostics.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

enum class TokenKind { Identifier, Number, String, Punct, Directive };

struct Token {
    TokenKind kind;
    std::string text;         // identifier, punctuation, directive line, or the string's bytes
    std::uint32_t number = 0; // value of a Number
    Location where;
};

// Cuts `text` (the bytes of `file`) into tokens; `firstLine` numbers its first line.
std::vector<Token> scanTokens(std::string_view text, const std::string& file, int firstLine = 1);

bool sameKeyword(const Token& token, std::string_view keyword);

} // namespace rc
