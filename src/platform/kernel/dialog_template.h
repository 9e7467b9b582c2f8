// Decoding of Win16 dialog templates, the binary form dialog resources are kept in, into
// records the dialog manager builds windows from.
#pragma once

#include "platform/types.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Code bytes of the predefined control classes.
enum class ControlClass : BYTE {
    Button = 0x80,
    Edit = 0x81,
    Static = 0x82,
    ListBox = 0x83,
    ScrollBar = 0x84,
    ComboBox = 0x85
};

struct DialogItem {
    std::int16_t x = 0, y = 0, cx = 0, cy = 0; // dialog units
    WORD id = 0;
    DWORD style = 0;
    std::string className; // "button", "edit", ... for the predefined classes
    std::string text;
    std::vector<BYTE> creationData;
};

struct DialogTemplate {
    DWORD style = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string menu; // name, or "#id" for a numbered menu; empty for none
    std::string className;
    std::string caption;
    WORD pointSize = 0; // with faceName, present when the style has DS_SETFONT
    std::string faceName;
    std::vector<DialogItem> items;
};

// The template in these bytes; none when they are cut short or malformed.
std::optional<DialogTemplate> decodeDialogTemplate(std::span<const BYTE> bytes);

} // namespace platform
