// Scanner of resource-script text: identifiers, numbers, string literals with their escapes,
// punctuation, comments, and directive lines passed on whole.
#include "tokens.h"

#include <cctype>

namespace rc {
namespace {

// Cuts script text into tokens in one forward pass. Scanner::run() skips blanks and comments,
// hands a # that opens a line to directive() and the rest to token(), which picks the identifier,
// number, string or punctuation case by the first character. These methods share the position and
// the line number, and each leaves the position just after what it consumed. Malformed text ends
// the scan with a CompileError. sameKeyword() lets later stages match identifiers without regard
// to case.
bool isIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// The cast is needed because isalnum() is undefined for negative values other than EOF, and a byte
// above 0x7F may be negative as a char.
bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isOctal(char c) { return c >= '0' && c <= '7'; }

// Returns -1 for a non-digit, including the '\0' that peek() gives at the end of the text.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Scanner {
public:
    Scanner(std::string_view text, const std::string& file, int firstLine) : text_(text), file_(file), line_(firstLine)
    {
    }

    std::vector<Token> run()
    {
        std::vector<Token> tokens;
        // Blanks and comments leave this flag set, so an indented # still starts a directive;
        // after a token on the same line, # is an unexpected character.
        bool lineStart = true;
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
                lineStart = true;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (startsWith("//")) {
                skipToLineEnd();
            } else if (startsWith("/*")) {
                skipBlockComment();
            } else if (c == '#' && lineStart) {
                tokens.push_back(directive());
            } else {
                tokens.push_back(token());
                lineStart = false;
            }
        }
        return tokens;
    }

private:
    Location here() const { return {file_, line_}; }
    bool startsWith(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }
    // Yields '\0' past the end, which lets the scanning loops stop without a bounds check of their
    // own.
    char peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

    void skipToLineEnd()
    {
        while (pos_ < text_.size() && text_[pos_] != '\n')
            ++pos_;
    }

    void skipBlockComment()
    {
        Location start = here();
        pos_ += 2;
        while (!startsWith("*/")) {
            if (pos_ >= text_.size())
                throw CompileError(start, "unterminated comment");
            // Newlines must be counted here because run() doesn't see those inside a comment.
            if (text_[pos_++] == '\n')
                ++line_;
        }
        pos_ += 2;
    }

    Token directive()
    {
        Location start = here();
        std::size_t begin = ++pos_;
        // The newline stays unread so that run() counts it and starts a new line.
        skipToLineEnd();
        std::string_view line = text_.substr(begin, pos_ - begin);
        // With CRLF line ends the text up to the newline still carries the '\r', which must not
        // reach the directive's text.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return {TokenKind::Directive, std::string(line), 0, start};
    }

    Token token()
    {
        char c = text_[pos_];
        if (isIdentifierStart(c)) {
            std::size_t begin = pos_;
            while (isIdentifierChar(peek()))
                ++pos_;
            return {TokenKind::Identifier, std::string(text_.substr(begin, pos_ - begin)), 0, here()};
        }
        if (std::isdigit(static_cast<unsigned char>(c)))
            return number();
        if (c == '"')
            return stringLiteral();
        if (std::string_view(",|+-~(){}&").find(c) != std::string_view::npos) {
            ++pos_;
            return {TokenKind::Punct, std::string(1, c), 0, here()};
        }
        throw CompileError(here(), std::string("unexpected character '") + c + "'");
    }

    Token number()
    {
        std::uint64_t value = 0;
        int base = 10;
        if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
            base = 16;
            pos_ += 2;
            if (hexValue(peek()) < 0)
                throw CompileError(here(), "hexadecimal number without digits");
        }
        while (true) {
            int digit = hexValue(peek());
            // hexValue() also accepts letters, so the base check is what stops a decimal number at
            // one: 12ab stops after 12 and then fails as malformed.
            if (digit < 0 || digit >= base)
                break;
            value = value * base + digit;
            // Checking after every digit keeps the 64-bit value from overflowing, however long the
            // number is.
            if (value > 0xFFFFFFFFu)
                throw CompileError(here(), "number too large");
            ++pos_;
        }
        // Suffixes as in 10L or 0xFFUL are accepted and dropped.
        while (std::string_view("lLuU").find(peek()) != std::string_view::npos)
            ++pos_;
        if (isIdentifierChar(peek()))
            throw CompileError(here(), "malformed number");
        return {TokenKind::Number, {}, static_cast<std::uint32_t>(value), here()};
    }

    Token stringLiteral()
    {
        Location start = here();
        std::string bytes;
        ++pos_;
        while (true) {
            // A string can't run past its line; the error names the line where it opened.
            if (pos_ >= text_.size() || peek() == '\n' || (peek() == '\r' && peek(1) == '\n'))
                throw CompileError(start, "unterminated string");
            char c = text_[pos_++];
            if (c == '"') {
                // A doubled quote stands for one quote, so "a""b" yields a"b, while a single one
                // ends the string.
                if (peek() != '"')
                    break;
                ++pos_;
                bytes += '"';
            } else if (c == '\\') {
                bytes += escape();
            } else {
                bytes += c;
            }
        }
        return {TokenKind::String, std::move(bytes), 0, start};
    }

    char escape()
    {
        char c = peek();
        ++pos_;
        switch (c) {
        case 'n': return '\n';
        case 't': return '\t';
        case 'r': return '\r';
        case '\\': return '\\';
        case '"': return '"';
        case 'x': return hexEscape();
        default: break;
        }
        if (isOctal(c)) {
            int value = c - '0';
            // Takes at most three octal digits: \101 is 65, the letter A, and \400 is 256, which
            // the check below rejects. \0 puts a zero byte in the string, so its length can't be
            // found by looking for a terminator.
            for (int digits = 1; digits < 3 && isOctal(peek()); ++digits)
                value = value * 8 + (text_[pos_++] - '0');
            if (value > 0xFF)
                throw CompileError(here(), "octal escape beyond one byte");
            return static_cast<char>(value);
        }
        throw CompileError(here(), std::string("unknown escape '\\") + c + "'");
    }

    char hexEscape()
    {
        int value = 0;
        int digits = 0;
        // Stops after two digits, so \x41B is the byte 0x41 followed by the letter B, where C
        // would read on.
        for (; digits < 2 && hexValue(peek()) >= 0; ++digits)
            value = value * 16 + hexValue(text_[pos_++]);
        if (digits == 0)
            throw CompileError(here(), "\\x escape without digits");
        return static_cast<char>(value);
    }

    std::string_view text_;
    const std::string& file_;
    int line_;
    std::size_t pos_ = 0;
};

} // namespace

std::vector<Token> scanTokens(std::string_view text, const std::string& file, int firstLine)
{
    return Scanner(text, file, firstLine).run();
}

bool sameKeyword(const Token& token, std::string_view keyword)
{
    // Checking the kind keeps a quoted "NOT" from passing as the keyword, and equal sizes make the
    // indexing below stay in range.
    if (token.kind != TokenKind::Identifier || token.text.size() != keyword.size())
        return false;
    for (std::size_t i = 0; i < keyword.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(token.text[i])) !=
            std::toupper(static_cast<unsigned char>(keyword[i])))
            return false;
    return true;
}

} // namespace rc
