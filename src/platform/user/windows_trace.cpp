// The "windows" field of the trace: what a user would see of every open dialog, message box
// and help window, with the text of password fields left out, then an open menu and the
// outline of a window being moved.
#include "gdi/text_codepage.h"
#include "host/host.h"
#include "platform/trace.h"
#include "user/controls.h"
#include "user/dialog_manager.h"
#include "user/help_viewer.h"
#include "user/menu.h"
#include "user/window_move.h"

namespace platform {
namespace {

using namespace user;

// The layer keeps text in Windows-1252; the trace is UTF-8.
std::string utf8(std::string_view text)
{
    std::string out;
    for (char byte : text) {
        // The cast to unsigned char comes first because plain char may be signed: byte 0xE9 would
        // otherwise arrive as a negative number.
        char32_t c = gdi::unicodeFromWindows1252(static_cast<unsigned char>(byte));
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes carry U+0080 to U+07FF: U+00E9 gives 0xC3 (its upper bits, 3) and 0xA9
            // (its low six bits, 0x29).
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Three bytes carry the rest: the euro sign, U+20AC, becomes E2 82 AC. No longer form
            // is needed, since Windows-1252 has no character above U+FFFF.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Changes ASCII letters alone, whatever the locale; the text comes by value, so the caller's
// string keeps its case.
std::string lowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string_view kindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Dialog: return "dialog";
    case DialogKind::MessageBox: return "message box";
    case DialogKind::Help: return "help";
    }
    return "dialog";
}

// Writes an explicit null when there is no control, so the key is present either way. The cut to
// 16 signed bits shows an id of 0xFFFF as -1.
void setId(TraceRecord& record, std::string_view key, HWND control)
{
    if (control)
        record.set(key, static_cast<std::int16_t>(GetDlgCtrlID(control)));
    else
        record.setNull(key);
}

TraceRecord controlRecord(const Window& control)
{
    TraceRecord record;
    record.set("id", static_cast<std::int16_t>(control.id));
    record.set("class", utf8(control.windowClass ? lowerCase(control.windowClass->name) : ""));
    // A password field gives only its length, under another key: three typed characters appear as
    // "length" 3 and no "text".
    if (isPasswordEdit(control.handle))
        record.set("length", static_cast<std::int64_t>(control.text.size()));
    else
        record.set("text", utf8(control.text));
    record.setBool("enabled", !(control.style & WS_DISABLED));
    // The control itself is asked what it is, so the test does not depend on class names. Only one
    // that answers with DLGC_BUTTON is asked for its check state.
    if (SendMessage(control.handle, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)
        record.set("checked", SendMessage(control.handle, BM_GETCHECK, 0, 0));
    return record;
}

// Describes one dialog-like window and, through controlRecord, its direct children. Values that do
// not apply, such as a missing template name or a default id of 0, are written as null.
TraceRecord windowRecord(const Window& window, const DialogInfo& info)
{
    TraceRecord record;
    record.set("kind", kindName(info.kind));
    if (info.templateName.empty())
        record.setNull("template");
    else
        record.set("template", utf8(info.templateName));
    record.set("caption", utf8(window.text));
    Box box = windowScreenBox(window);
    const std::int64_t rect[] = {box.left, box.top, box.right, box.bottom};
    record.setArray("rect", rect);
    record.setBool("active", GetActiveWindow() == window.handle);
    HWND focus = GetFocus();
    // The focus may lie in another window; it is reported only when it is a descendant of this
    // one, otherwise as null.
    setId(record, "focus", focus && IsChild(window.handle, focus) ? focus : HWND());
    if (info.defaultId)
        record.set("default", static_cast<std::int16_t>(info.defaultId));
    else
        record.setNull("default");
    if (info.kind == DialogKind::Help)
        record.set("firstLine", topicFirstLine(GetDlgItem(window.handle, helpTopicId)));
    std::vector<TraceRecord> controls;
    // The child list is walked from its end to its start, and a handle that no longer finds a
    // window is skipped.
    for (auto child = window.children.rbegin(); child != window.children.rend(); ++child)
        if (const Window* control = findWindow(*child))
            controls.push_back(controlRecord(*control));
    record.setRecords("controls", controls);
    return record;
}

// An open menu: its items as the user reads them, and the one selected.
TraceRecord menuRecord(const OpenMenu& open)
{
    TraceRecord record;
    record.set("kind", "menu");
    record.setBool("system", open.system);
    std::vector<TraceRecord> items;
    for (const MenuItem& item : open.menu->items) {
        TraceRecord entry;
        // A separator has no text or state but still takes its place, so positions in "items"
        // match those in the menu.
        if (item.flags & MF_SEPARATOR) {
            entry.setBool("separator", true);
        } else {
            entry.set("text", utf8(item.text));
            entry.setBool("enabled", isEnabledItem(item));
        }
        items.push_back(entry);
    }
    record.setRecords("items", items);
    record.set("selected", open.selected);
    return record;
}

TraceRecord outlineRecord(const Box& box)
{
    TraceRecord record;
    record.set("kind", "outline");
    const std::int64_t rect[] = {box.left, box.top, box.right, box.bottom};
    record.setArray("rect", rect);
    return record;
}

} // namespace

// Extends the tick's record with "windows": dialogs first, then a menu, then an outline. The array
// is written even when nothing is open.
TraceRecord layerTraceRecord()
{
    TraceRecord record = tickTraceRecord();
    std::vector<TraceRecord> windows;
    // The result of dialogInfo is used without a test, so a handle listed by openDialogs that
    // still finds its window must have its info too.
    for (HWND handle : openDialogs())
        if (const Window* window = findWindow(handle))
            windows.push_back(windowRecord(*window, *dialogInfo(handle)));
    if (std::optional<OpenMenu> open = openMenu())
        windows.push_back(menuRecord(*open));
    if (std::optional<Box> outline = movingOutline())
        windows.push_back(outlineRecord(*outline));
    record.setRecords("windows", windows);
    return record;
}

} // namespace platform
