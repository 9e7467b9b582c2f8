// A profile file as lines of text, read and edited in place: a change touches only the lines
// of the key or section it names, and every other byte (comments, blank lines, line
// endings) stays as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ProfileDocument {
public:
    explicit ProfileDocument(std::string_view text);

    // Sections and keys match without regard to case; the first of duplicates counts.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::vector<std::string> keys(std::string_view section) const;
    std::vector<std::string> sections() const;

    void setValue(std::string_view section, std::string_view key, std::string_view value);
    void removeKey(std::string_view section, std::string_view key);
    void removeSection(std::string_view section);

    std::string text() const;

private:
    struct Line {
        std::string content; // without its line ending
        std::string ending;  // "\n", "\r\n", or "" on a last line without one
    };
    struct Range {
        std::size_t header;
        std::size_t end; // one past the section's last line
    };

    std::optional<Range> findSection(std::string_view section) const;
    std::optional<std::size_t> findKey(const Range& range, std::string_view key) const;
    void endLine(Line& line) const;

    std::vector<Line> lines_;
    std::string newline_ = "\n";
};

} // namespace platform
