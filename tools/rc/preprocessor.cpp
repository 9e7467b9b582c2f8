// Preprocessing of resource scripts: headers are spliced in, defined names replaced, and
// conditional blocks dropped, before the statements are parsed.
#include "preprocessor.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace rc {
namespace {

// Reads a script and the headers it includes into a single run of expanded tokens. processFile
// scans one file and hands directive lines to directive, which changes the table of names or calls
// processFile again for an include; other tokens in a taken branch go through expand. The names
// and the list of files read are shared by all files of a run, while open conditions belong to one
// file.
constexpr int maxIncludeDepth = 16;

// The innermost condition is enough, since each one is active only when the condition around it
// is.
bool activeNow(const std::vector<Condition>& conditions) { return conditions.empty() || conditions.back().active; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Splits "name rest" into the directive word and what follows it.
std::pair<std::string, std::string_view> directiveWord(std::string_view line)
{
    line = trimmed(line);
    std::size_t end = 0;
    while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_'))
        ++end;
    // For the text ifdef DEBUG this gives the word ifdef and the rest DEBUG. The rest is a view
    // into the caller's text, which must outlive it.
    return {std::string(line.substr(0, end)), trimmed(line.substr(end))};
}

std::string singleName(std::string_view rest, const Location& where, const char* directive)
{
    std::vector<Token> tokens = scanTokens(rest, where.file, where.line);
    if (tokens.size() != 1 || tokens[0].kind != TokenKind::Identifier)
        throw CompileError(where, std::string("#") + directive + " needs one name");
    return tokens[0].text;
}

} // namespace

std::string readFileBytes(const std::filesystem::path& file, const Location& where)
{
    // A device or folder named by mistake would be read without end, or as nothing.
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored) && !std::filesystem::is_regular_file(file, ignored))
        throw CompileError(where, "\"" + file.generic_string() + "\" is not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw CompileError(where, "cannot open file \"" + file.generic_string() + "\"");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

std::vector<Token> Preprocessor::run(const std::filesystem::path& script)
{
    std::vector<Token> out;
    processFile(script, Location{script.generic_string(), 0}, out);
    return out;
}

void Preprocessor::processFile(const std::filesystem::path& file, const Location& includedFrom, std::vector<Token>& out)
{
    // The script itself counts as level 1, so headers can nest 15 deep; a header that includes
    // itself without a guard is stopped here at level 17.
    if (++includeDepth_ > maxIncludeDepth)
        throw CompileError(includedFrom, "includes nested too deeply");
    std::string name = file.generic_string();
    std::string text = readFileBytes(file, includedFrom);
    if (std::find(filesRead_.begin(), filesRead_.end(), name) == filesRead_.end())
        filesRead_.push_back(name);
    std::vector<Condition> conditions;
    for (const Token& token : scanTokens(text, name)) {
        if (token.kind == TokenKind::Directive) {
            directive(token, file, conditions, out);
        } else if (activeNow(conditions)) {
            std::vector<std::string> active;
            expand(token, out, active);
        }
    }
    if (!conditions.empty())
        throw CompileError({name, 0}, "#ifdef or #ifndef without #endif");
    --includeDepth_;
}

void Preprocessor::directive(const Token& line, const std::filesystem::path& file, std::vector<Condition>& conditions,
                             std::vector<Token>& out)
{
    auto [word, rest] = directiveWord(line.text);
    const Location& where = line.where;
    if (word == "ifdef" || word == "ifndef") {
        bool defined = defines_.count(singleName(rest, where, word.c_str())) != 0;
        bool enclosing = activeNow(conditions);
        // In a skipped outer block the new condition is still pushed, inactive, so that its #else
        // and #endif pair up with it rather than with the outer one.
        conditions.push_back({enclosing, enclosing && (defined == (word == "ifdef")), false});
        return;
    }
    if (word == "else" || word == "endif") {
        if (conditions.empty() || (word == "else" && conditions.back().elseSeen))
            throw CompileError(where, "#" + word + " without #ifdef or #ifndef");
        if (word == "endif") {
            conditions.pop_back();
        } else {
            Condition& open = conditions.back();
            open.active = open.enclosingActive && !open.active;
            open.elseSeen = true;
        }
        return;
    }
    // Conditionals are dealt with above because they must be counted even in skipped text; the
    // directives below have no effect there, unknown ones included.
    if (!activeNow(conditions) || word == "pragma")
        return;
    if (word == "define") {
        std::vector<Token> tokens = scanTokens(rest, where.file, where.line);
        if (tokens.empty() || tokens[0].kind != TokenKind::Identifier)
            throw CompileError(where, "#define needs a name");
        // Only a bracket that touches the name marks parameters: #define A (1) passes, and A
        // becomes the tokens of (1).
        if (rest.size() > tokens[0].text.size() && rest[tokens[0].text.size()] == '(')
            throw CompileError(where, "#define with parameters is not supported");
        // The body is kept unexpanded, so names in it are looked up at each use; an empty body
        // makes the name vanish.
        defines_[tokens[0].text] = std::vector<Token>(tokens.begin() + 1, tokens.end());
    } else if (word == "undef") {
        defines_.erase(singleName(rest, where, "undef"));
    } else if (word == "include") {
        std::vector<Token> tokens = scanTokens(rest, where.file, where.line);
        if (tokens.size() != 1 || tokens[0].kind != TokenKind::String)
            throw CompileError(where, "#include needs a file name in quotes");
        processFile(file.parent_path() / tokens[0].text, where, out);
    } else {
        throw CompileError(where, "unknown directive #" + word);
    }
}

// The active list holds the names being replaced further up the recursion. With A defined as B and
// B as A, the token A becomes B, then A again, which is already active and is put out as it is, so
// the recursion ends.
void Preprocessor::expand(const Token& token, std::vector<Token>& out, std::vector<std::string>& active)
{
    auto found = token.kind == TokenKind::Identifier ? defines_.find(token.text) : defines_.end();
    if (found == defines_.end() || std::find(active.begin(), active.end(), token.text) != active.end()) {
        out.push_back(token);
        return;
    }
    active.push_back(token.text);
    for (Token replacement : found->second) {
        // Errors found later then point at the line that used the name, not at its definition.
        replacement.where = token.where;
        expand(replacement, out, active);
    }
    active.pop_back();
}

} // namespace rc
