// Reading tokens and evaluating numeric expressions in 32-bit unsigned arithmetic, with C's
// precedence: unary ~ and -, then + and -, then &, then |.
#include "token_cursor.h"
#include "style_names.h"

namespace rc {

// Walks a token list by index and evaluates expressions by recursive descent. The peek functions
// leave the position alone, the accept functions advance only on a match, and the expect functions
// throw a CompileError when there is none. expression() descends through orTerm(), andTerm() and
// sum() to unary(), which takes the operands and re-enters expression() for parentheses. The list
// is held by reference, so it must outlive the cursor.
const Token* TokenCursor::peek(std::size_t ahead) const
{
    return pos_ + ahead < tokens_.size() ? &tokens_[pos_ + ahead] : nullptr;
}

Location TokenCursor::where() const
{
    if (!atEnd())
        return tokens_[pos_].where;
    // Past the end, errors are placed at the last token; an empty script has no place to name.
    return tokens_.empty() ? Location{} : tokens_.back().where;
}

void TokenCursor::fail(const std::string& message) const { throw CompileError(where(), message); }

const Token& TokenCursor::next(std::string_view expected)
{
    if (atEnd())
        fail("unexpected end of script, expected " + std::string(expected));
    return tokens_[pos_++];
}

bool TokenCursor::peekPunct(char c) const
{
    const Token* token = peek();
    return token && token->kind == TokenKind::Punct && token->text[0] == c;
}

bool TokenCursor::acceptPunct(char c)
{
    if (!peekPunct(c))
        return false;
    ++pos_;
    return true;
}

void TokenCursor::expectPunct(char c)
{
    if (!acceptPunct(c))
        fail(std::string("expected '") + c + "'");
}

bool TokenCursor::peekKeyword(std::string_view keyword) const { return peek() && sameKeyword(*peek(), keyword); }

bool TokenCursor::acceptKeyword(std::string_view keyword)
{
    if (!peekKeyword(keyword))
        return false;
    ++pos_;
    return true;
}

std::string TokenCursor::expectString(std::string_view what)
{
    if (!peek() || peek()->kind != TokenKind::String)
        fail("expected " + std::string(what) + " in quotes");
    return tokens_[pos_++].text;
}

ExpressionValue TokenCursor::expression(bool allowNot)
{
    ExpressionValue result;
    result.value = orTerm(result, allowNot);
    while (acceptPunct('|'))
        result.value |= orTerm(result, allowNot);
    return result;
}

// A NOT operand goes into `removed` and adds 0 to the value: NOT WS_VISIBLE | WS_BORDER gives
// removed 0x10000000 and value 0x00800000.
std::uint32_t TokenCursor::orTerm(ExpressionValue& result, bool allowNot)
{
    if (!peekKeyword("NOT"))
        return andTerm();
    if (!allowNot)
        fail("NOT is allowed only in a style");
    ++pos_;
    result.removed |= unary();
    return 0;
}

// Since sums bind tighter than &, 1 | 6 & 3 + 1 is 1 | (6 & 4) = 5.
std::uint32_t TokenCursor::andTerm()
{
    std::uint32_t value = sum();
    while (acceptPunct('&'))
        value &= sum();
    return value;
}

std::uint32_t TokenCursor::sum()
{
    std::uint32_t value = unary();
    while (true) {
        if (acceptPunct('+'))
            value += unary();
        else if (acceptPunct('-'))
            value -= unary();
        else
            return value;
    }
}

std::uint32_t TokenCursor::unary()
{
    if (acceptPunct('~'))
        return ~unary();
    if (acceptPunct('-'))
        return 0u - unary();
    if (acceptPunct('(')) {
        // NOT is refused inside parentheses, because only `value` is passed on and the removed
        // bits would be lost.
        std::uint32_t value = expression().value;
        expectPunct(')');
        return value;
    }
    const Token& token = next("a number");
    if (token.kind == TokenKind::Number)
        return token.number;
    if (token.kind == TokenKind::Identifier) {
        if (auto value = styleValue(token.text))
            return *value;
        // next() has already moved on, so fail() would report the following token's place.
        throw CompileError(token.where, "unknown name '" + token.text + "'");
    }
    throw CompileError(token.where, "expected a number");
}

std::uint16_t TokenCursor::word(std::string_view what)
{
    Location at = where();
    std::uint32_t value = number();
    // Negative numbers arrive wrapped to 32 bits: -1 is 0xFFFFFFFF and becomes 0xFFFF, while
    // -32769 is 0xFFFF7FFF and is rejected, as is 65536.
    if (value > 0xFFFF && value < 0xFFFF8000u)
        throw CompileError(at, std::string(what) + " does not fit in 16 bits");
    return static_cast<std::uint16_t>(value);
}

} // namespace rc
