// Fuzzes the profile reader and editor. Input: an edit (one byte: set, remove key, remove
// section; then section, key and value, each ended by a zero byte) and the file's text.
// Checked: the text reads back byte for byte, and an edit the writer accepts changes the
// value of no other key.
#include "kernel/profile_document.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::ProfileDocument;

struct Edit {
    std::uint8_t kind = 0;
    std::string section, key, value;
};

bool takeField(std::string_view& input, std::string& field)
{
    std::size_t end = input.find('\0');
    if (end == std::string_view::npos)
        return false;
    field = std::string(input.substr(0, end));
    input.remove_prefix(end + 1);
    return true;
}

bool blankAtAnEnd(const std::string& name)
{
    return !name.empty() && (name.front() == ' ' || name.front() == '\t' || name.back() == ' ' || name.back() == '\t');
}

// What WritePrivateProfileString accepts, for names as the program writes them (no blanks
// around them, which reading would take away).
bool writable(const Edit& edit)
{
    if (edit.section.empty() || edit.section.find_first_of("]\r\n") != std::string::npos || blankAtAnEnd(edit.section))
        return false;
    if (edit.kind == 2)
        return true;
    if (edit.key.empty() || edit.key.find_first_of("=\r\n") != std::string::npos || edit.key.front() == '[' ||
        edit.key.front() == ';' || blankAtAnEnd(edit.key))
        return false;
    return edit.value.find_first_of("\r\n") == std::string::npos;
}

// Whether the document's own rule for names (case, blanks) makes `name` find the edited one.
bool namesEditedSection(const Edit& edit, const std::string& name)
{
    return ProfileDocument("[" + edit.section + "]\nx=1").value(name, "x").has_value();
}

bool namesEditedKey(const Edit& edit, const std::string& name)
{
    return ProfileDocument("[s]\n" + edit.key + "=1").value("s", name).has_value();
}

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty())
        return 0;
    Edit edit;
    edit.kind = std::uint8_t(input.front()) % 3;
    input.remove_prefix(1);
    if (!takeField(input, edit.section) || !takeField(input, edit.key) || !takeField(input, edit.value))
        return 0;

    ProfileDocument before(input);
    require(before.text() == input);
    if (!writable(edit))
        return 0;
    ProfileDocument after(before.text());
    if (edit.kind == 0)
        after.setValue(edit.section, edit.key, edit.value);
    else if (edit.kind == 1)
        after.removeKey(edit.section, edit.key);
    else
        after.removeSection(edit.section);
    ProfileDocument reread(after.text());

    for (const std::string& section : before.sections()) {
        bool editedSection = namesEditedSection(edit, section);
        if (editedSection && edit.kind == 2)
            continue;
        for (const std::string& key : before.keys(section))
            if (!editedSection || !namesEditedKey(edit, key))
                require(reread.value(section, key) == before.value(section, key));
    }
    if (edit.kind == 0)
        require(reread.value(edit.section, edit.key) == ProfileDocument("[s]\nk=" + edit.value + "\n").value("s", "k"));
    return 0;
}
