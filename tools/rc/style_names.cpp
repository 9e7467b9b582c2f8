// Values of the WS_*, WS_EX_*, DS_*, BS_*, ES_* and SS_* names as Windows 3.1 defines them.
#include "style_names.h"

#include <algorithm>
#include <array>
#include <utility>

namespace rc {
namespace {

using Entry = std::pair<std::string_view, std::uint32_t>;

// Turns a style name into its 32-bit value by a linear search of a constant table. The expression
// evaluator calls styleValue() for an identifier used as an operand, so the numbers here end up in
// styles built with |, & and NOT. Nothing in the table changes at run time, so lookups don't
// depend on one another. The constant below serves two entries and comes to 0x00CF0000.
constexpr std::uint32_t overlappedWindow = 0x00C00000 | 0x00080000 | 0x00040000 | 0x00020000 | 0x00010000;

// Names must be distinct because the search stops at the first match, but values may repeat:
// WS_GROUP and WS_MINIMIZEBOX are both 0x00020000. The low BS_ and SS_ values are numbered kinds,
// not separate bits, so BS_DEFPUSHBUTTON | BS_CHECKBOX is 1 | 2 = 3, which is BS_AUTOCHECKBOX.
constexpr Entry styleNames[] = {
    {"WS_OVERLAPPED", 0x00000000},
    {"WS_TILED", 0x00000000},
    {"WS_POPUP", 0x80000000},
    {"WS_CHILD", 0x40000000},
    {"WS_CHILDWINDOW", 0x40000000},
    {"WS_MINIMIZE", 0x20000000},
    {"WS_ICONIC", 0x20000000},
    {"WS_VISIBLE", 0x10000000},
    {"WS_DISABLED", 0x08000000},
    {"WS_CLIPSIBLINGS", 0x04000000},
    {"WS_CLIPCHILDREN", 0x02000000},
    {"WS_MAXIMIZE", 0x01000000},
    {"WS_CAPTION", 0x00C00000},
    {"WS_BORDER", 0x00800000},
    {"WS_DLGFRAME", 0x00400000},
    {"WS_VSCROLL", 0x00200000},
    {"WS_HSCROLL", 0x00100000},
    {"WS_SYSMENU", 0x00080000},
    {"WS_THICKFRAME", 0x00040000},
    {"WS_SIZEBOX", 0x00040000},
    {"WS_GROUP", 0x00020000},
    {"WS_TABSTOP", 0x00010000},
    {"WS_MINIMIZEBOX", 0x00020000},
    {"WS_MAXIMIZEBOX", 0x00010000},
    {"WS_OVERLAPPEDWINDOW", overlappedWindow},
    {"WS_TILEDWINDOW", overlappedWindow},
    {"WS_POPUPWINDOW", 0x80000000 | 0x00800000 | 0x00080000},
    {"WS_EX_DLGMODALFRAME", 0x0001},
    {"WS_EX_NOPARENTNOTIFY", 0x0004},
    {"WS_EX_TOPMOST", 0x0008},
    {"WS_EX_ACCEPTFILES", 0x0010},
    {"WS_EX_TRANSPARENT", 0x0020},
    {"DS_ABSALIGN", 0x01},
    {"DS_SYSMODAL", 0x02},
    {"DS_LOCALEDIT", 0x20},
    {"DS_SETFONT", 0x40},
    {"DS_MODALFRAME", 0x80},
    {"DS_NOIDLEMSG", 0x100},
    {"BS_PUSHBUTTON", 0x0},
    {"BS_DEFPUSHBUTTON", 0x1},
    {"BS_CHECKBOX", 0x2},
    {"BS_AUTOCHECKBOX", 0x3},
    {"BS_RADIOBUTTON", 0x4},
    {"BS_3STATE", 0x5},
    {"BS_AUTO3STATE", 0x6},
    {"BS_GROUPBOX", 0x7},
    {"BS_USERBUTTON", 0x8},
    {"BS_AUTORADIOBUTTON", 0x9},
    {"BS_OWNERDRAW", 0xB},
    {"BS_LEFTTEXT", 0x20},
    {"ES_LEFT", 0x0},
    {"ES_CENTER", 0x1},
    {"ES_RIGHT", 0x2},
    {"ES_MULTILINE", 0x4},
    {"ES_UPPERCASE", 0x8},
    {"ES_LOWERCASE", 0x10},
    {"ES_PASSWORD", 0x20},
    {"ES_AUTOVSCROLL", 0x40},
    {"ES_AUTOHSCROLL", 0x80},
    {"ES_NOHIDESEL", 0x100},
    {"ES_OEMCONVERT", 0x400},
    {"ES_READONLY", 0x800},
    {"ES_WANTRETURN", 0x1000},
    {"SS_LEFT", 0x0},
    {"SS_CENTER", 0x1},
    {"SS_RIGHT", 0x2},
    {"SS_ICON", 0x3},
    {"SS_BLACKRECT", 0x4},
    {"SS_GRAYRECT", 0x5},
    {"SS_WHITERECT", 0x6},
    {"SS_BLACKFRAME", 0x7},
    {"SS_GRAYFRAME", 0x8},
    {"SS_WHITEFRAME", 0x9},
    {"SS_USERITEM", 0xA},
    {"SS_SIMPLE", 0xB},
    {"SS_LEFTNOWORDWRAP", 0xC},
    {"SS_NOPREFIX", 0x80},
};

} // namespace

std::optional<std::uint32_t> styleValue(std::string_view name)
{
    // The comparison is exact, so case matters here, unlike in sameKeyword().
    auto found =
        std::find_if(std::begin(styleNames), std::end(styleNames), [&](const Entry& e) { return e.first == name; });
    // Zero can't signal an unknown name, since WS_OVERLAPPED and SS_LEFT are valid names whose
    // value is 0.
    if (found == std::end(styleNames))
        return std::nullopt;
    return found->second;
}

} // namespace rc
