// The profile functions. Reading a value: surrounding blanks and one pair of quotes go;
// GetPrivateProfileInt takes the leading decimal digits ("12abc" is 12, "abc" and "" are 0,
// a negative value is 0) and keeps the low 16 bits of larger numbers, as the 16-bit UINT it
// returns. Writing refuses text that would change the file's structure (line breaks
// anywhere, '=' in a key, ']' in a section) rather than write a different file than asked.
#include "kernel/profile_document.h"
#include "kernel/profile_storage.h"
#include "platform/kernel.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies `text` cut to the buffer, and gives the count copied.
int copyTruncated(std::string_view text, LPSTR buffer, int bufferSize)
{
    std::size_t copied = std::min<std::size_t>(text.size(), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

// Names each followed by a zero, and one more zero at the end. When they do not fit, the
// last one that fits is cut and two zeros end the buffer; the count is then the size less 2.
int copyNameList(const std::vector<std::string>& names, LPSTR buffer, int bufferSize)
{
    std::string list;
    for (const std::string& name : names)
        list += name + '\0';
    std::size_t size = static_cast<std::size_t>(bufferSize);
    if (list.size() + 1 <= size) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return static_cast<int>(list.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = buffer[size - 1] = '\0';
    return bufferSize - 2;
}

std::optional<platform::ProfileDocument> readDocument(LPCSTR fileName)
{
    auto path = platform::profilePath(fileName);
    std::string text;
    if (!path || platform::readProfileFile(*path, text) != platform::ReadOutcome::Read)
        return std::nullopt;
    return platform::ProfileDocument(text);
}

UINT leadingDigits(std::string_view value)
{
    UINT result = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            break;
        result = static_cast<UINT>(result * 10 + (c - '0'));
    }
    return result;
}

bool safeName(LPCSTR text, const char* forbidden) { return text && *text && std::strpbrk(text, forbidden) == nullptr; }

} // namespace

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName)
{
    auto document = section && key ? readDocument(fileName) : std::nullopt;
    auto value = document ? document->value(section, key) : std::nullopt;
    return value ? leadingDigits(*value) : static_cast<UINT>(defaultValue);
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int bufferSize,
                            LPCSTR fileName)
{
    if (!buffer || bufferSize <= 0)
        return 0;
    auto document = readDocument(fileName);
    if (!section)
        return copyNameList(document ? document->sections() : std::vector<std::string>{}, buffer, bufferSize);
    if (!key)
        return copyNameList(document ? document->keys(section) : std::vector<std::string>{}, buffer, bufferSize);
    auto value = document ? document->value(section, key) : std::nullopt;
    return copyTruncated(value ? std::string_view(*value) : std::string_view(defaultValue ? defaultValue : ""), buffer,
                         bufferSize);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName)
{
    if (!section)
        return !key && !value ? TRUE : FALSE; // nothing is cached, so a flush has nothing to do
    auto path = platform::profilePath(fileName);
    if (!path || !safeName(section, "]\r\n") || (key && (!safeName(key, "=\r\n") || *key == '[' || *key == ';')) ||
        (value && std::strpbrk(value, "\r\n")))
        return FALSE;
    auto lock = platform::lockProfileFile(*path);
    std::string text;
    platform::ReadOutcome outcome = lock ? platform::readProfileFile(*path, text) : platform::ReadOutcome::Failed;
    if (outcome == platform::ReadOutcome::Failed)
        return FALSE;
    platform::ProfileDocument document(text);
    if (!key)
        document.removeSection(section);
    else if (!value)
        document.removeKey(section, key);
    else
        document.setValue(section, key, value);
    std::string changed = document.text();
    if (changed == text && (outcome == platform::ReadOutcome::Read || changed.empty()))
        return TRUE;
    return platform::replaceProfileFile(*lock, *path, changed) ? TRUE : FALSE;
}
