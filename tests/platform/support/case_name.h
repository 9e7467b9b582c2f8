// Names for the cases of a parameterised test, made of the case's own data. A case's name may
// hold letters, digits and '_' alone, so every other byte is spelled out.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace casename {

// The words of a text joined by '_': runs of ASCII letters, digits and '_' as they are, each
// mark below by its word, any other byte but a blank or a comma as xHH; "empty" for no words.
inline std::string spelled(std::string_view text)
{
    struct Mark {
        char mark;
        const char* word;
    };
    static constexpr Mark marks[] = {
        {'|', "or"},         {'&', "and"},   {'~', "not"},          {'+', "plus"},          {'-', "minus"},
        {'(', "open"},       {')', "close"}, {'[', "open_bracket"}, {']', "close_bracket"}, {'"', "quote"},
        {'\\', "backslash"}, {'/', "slash"}, {'.', "dot"},          {'=', "equals"},        {'#', "hash"},
        {'\n', "newline"},   {'\t', "tab"},
    };
    std::string name;
    std::string word;
    auto endWord = [&] {
        if (word.empty())
            return;
        name += name.empty() ? word : "_" + word;
        word.clear();
    };
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || c == '_') {
            word += c;
            continue;
        }
        endWord();
        if (c == ' ' || c == ',')
            continue;
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", byte);
        word = std::string("x") + hex;
        for (const Mark& m : marks)
            if (m.mark == c)
                word = m.word;
        endWord();
    }
    endWord();
    return name.empty() ? "empty" : name;
}

} // namespace casename
