// Profile lines: "[section]" headers, "key=value" entries, ';' comments and anything else,
// which is kept but means nothing. Names lose surrounding blanks, in the file and where they are
// asked for; values lose them and one pair of matching quotes when read.
#include "kernel/profile_document.h"
#include "kernel/ansi_case.h"

#include <cstddef>

namespace platform {
namespace {

// The place of line `index` (at most one past the last), whose distance from the first is a
// vector's size and so fits a difference.
template <class Lines>
auto lineAt(Lines& lines, std::size_t index)
{
    return lines.begin() + static_cast<std::ptrdiff_t>(index);
}

// Only spaces and tabs count as blanks; a carriage return left in a line is kept. The result is a
// view into `text`, so it lives no longer than that text does.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// "[ Main ] x" gives "Main": whatever follows the first ']' is ignored. "[]" still counts as a
// header, with an empty name.
std::optional<std::string_view> sectionName(std::string_view line)
{
    line = trimmed(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    // Without a ']' find gives npos and substr takes the rest of the line, so "[Main" also names
    // "Main".
    return trimmed(line.substr(0, line.find(']')));
}

struct Entry {
    std::string_view key;
    std::string_view value;
    std::size_t valueStart; // offset of the text after '='
};

// Splits at the first '=', so "a=b=c" has the key "a" and the value "b=c". Both are views into
// `line`, which must outlive the entry.
std::optional<Entry> entryOf(std::string_view line)
{
    std::string_view start = trimmed(line);
    std::size_t equals = line.find('=');
    if (start.empty() || start.front() == ';' || start.front() == '[' || equals == std::string_view::npos)
        return std::nullopt;
    // The offset counts from the start of the untrimmed line, so that setValue can keep everything
    // up to and including the '='.
    return Entry{trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)), equals + 1};
}

std::string unquoted(std::string_view value)
{
    // The length test keeps a lone quote from serving as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

} // namespace

ProfileDocument::ProfileDocument(std::string_view text)
{
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a line feed the whole rest is consumed; npos + 1 would wrap to 0 and the loop
        // would never end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A carriage return belongs to the ending only when a line feed follows it; at the end of
        // the text it stays in the content.
        bool crlf = end != std::string_view::npos && !line.empty() && line.back() == '\r';
        if (crlf)
            line.remove_suffix(1);
        // The first line's ending becomes the one used for added lines. A text without any line
        // feed keeps the default.
        if (lines_.empty() && end != std::string_view::npos)
            newline_ = crlf ? "\r\n" : "\n";
        lines_.push_back({std::string(line), end == std::string_view::npos ? "" : (crlf ? "\r\n" : "\n")});
    }
}

// The range runs to the next header of any name, or to the end of the file. Its indices hold only
// until lines are inserted or erased.
std::optional<ProfileDocument::Range> ProfileDocument::findSection(std::string_view section) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto name = sectionName(lines_[i].content);
        if (!name || !sameName(*name, trimmed(section)))
            continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && !sectionName(lines_[end].content))
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileDocument::findKey(const Range& range, std::string_view key) const
{
    for (std::size_t i = range.header + 1; i < range.end; ++i)
        if (auto entry = entryOf(lines_[i].content); entry && sameName(entry->key, trimmed(key)))
            return i;
    return std::nullopt;
}

std::optional<std::string> ProfileDocument::value(std::string_view section, std::string_view key) const
{
    auto range = findSection(section);
    auto line = range ? findKey(*range, key) : std::nullopt;
    if (!line)
        return std::nullopt;
    // findKey gives only lines that entryOf accepts, so there is an entry to dereference here.
    return unquoted(entryOf(lines_[*line].content)->value);
}

// Duplicate keys are listed as often as they occur. A missing section gives the same empty list as
// one without entries.
std::vector<std::string> ProfileDocument::keys(std::string_view section) const
{
    std::vector<std::string> out;
    if (auto range = findSection(section))
        for (std::size_t i = range->header + 1; i < range->end; ++i)
            if (auto entry = entryOf(lines_[i].content))
                out.emplace_back(entry->key);
    return out;
}

std::vector<std::string> ProfileDocument::sections() const
{
    std::vector<std::string> out;
    for (const Line& line : lines_)
        if (auto name = sectionName(line.content))
            out.emplace_back(*name);
    return out;
}

void ProfileDocument::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    auto range = findSection(section);
    if (!range) {
        // An unended last line would otherwise run together with the header added below.
        if (!lines_.empty())
            endLine(lines_.back());
        if (!lines_.empty() && !trimmed(lines_.back().content).empty())
            lines_.push_back({"", newline_});
        lines_.push_back({"[" + std::string(trimmed(section)) + "]", newline_});
        lines_.push_back({std::string(trimmed(key)) + "=" + std::string(value), newline_});
        return;
    }
    if (auto line = findKey(*range, key)) {
        std::string& content = lines_[*line].content;
        // The key's spelling and the blanks before '=' stay, while those after it go with the old
        // value: "Key = old" set to "new" becomes "Key =new".
        content = content.substr(0, entryOf(content)->valueStart) + std::string(value);
        return;
    }
    // A new key goes below the section's last entry, or right below the header if it has none, so
    // trailing blank lines and comments stay after it. With the header at 0, an entry at 1 and a
    // blank line at 2, the key is inserted at 2.
    std::size_t after = range->header;
    for (std::size_t i = range->header + 1; i < range->end; ++i)
        if (entryOf(lines_[i].content))
            after = i;
    endLine(lines_[after]);
    lines_.insert(lineAt(lines_, after + 1), Line{std::string(trimmed(key)) + "=" + std::string(value), newline_});
}

// A last line without an ending gets one; after a carriage return that ending is "\r\n", so
// the return stays part of the line instead of pairing with the new line feed.
void ProfileDocument::endLine(Line& line) const
{
    if (line.ending.empty())
        line.ending = line.content.ends_with('\r') ? "\r\n" : newline_;
}

// Only the first match goes; a later duplicate in the same section then becomes the one that value
// finds.
void ProfileDocument::removeKey(std::string_view section, std::string_view key)
{
    auto range = findSection(section);
    if (auto line = range ? findKey(*range, key) : std::nullopt)
        lines_.erase(lineAt(lines_, *line));
}

// Comments and blank lines up to the next header go too, even those written just above that
// header.
void ProfileDocument::removeSection(std::string_view section)
{
    if (auto range = findSection(section))
        lines_.erase(lineAt(lines_, range->header), lineAt(lines_, range->end));
}

// Joins each content with its own ending, which gives back an unedited text byte for byte.
// WritePrivateProfileString relies on this when it compares the result with what it read.
std::string ProfileDocument::text() const
{
    std::string out;
    for (const Line& line : lines_)
        out += line.content + line.ending;
    return out;
}

} // namespace platform
