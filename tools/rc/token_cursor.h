// A reading position in the preprocessed tokens of a script, with the checks every statement
// parser needs (expect a comma, a keyword, a string) and errors placed on the right line.
#pragma once

#include "tokens.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace rc {

// A numeric expression's value; `removed` holds the bits named after NOT, which take style
// bits away from a statement's defaults.
struct ExpressionValue {
    std::uint32_t value = 0;
    std::uint32_t removed = 0;
};

class TokenCursor {
public:
    explicit TokenCursor(const std::vector<Token>& tokens) : tokens_(tokens) { }

    bool atEnd() const { return pos_ >= tokens_.size(); }
    const Token* peek(std::size_t ahead = 0) const;
    const Token& next(std::string_view expected);
    Location where() const;
    [[noreturn]] void fail(const std::string& message) const;

    bool peekPunct(char c) const;
    bool acceptPunct(char c);
    void expectPunct(char c);
    bool peekKeyword(std::string_view keyword) const;
    bool acceptKeyword(std::string_view keyword);
    std::string expectString(std::string_view what);

    // | + - ~ & and parentheses over numbers and style names; NOT name where `allowNot`.
    ExpressionValue expression(bool allowNot = false);
    std::uint32_t number() { return expression().value; }
    // A number that must fit in 16 bits, signed or unsigned.
    std::uint16_t word(std::string_view what);

private:
    std::uint32_t orTerm(ExpressionValue& result, bool allowNot);
    std::uint32_t andTerm();
    std::uint32_t sum();
    std::uint32_t unary();

    const std::vector<Token>& tokens_;
    std::size_t pos_ = 0;
};

} // namespace rc
