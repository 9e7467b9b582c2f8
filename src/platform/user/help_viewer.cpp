// WinHelp: a small viewer for the help files a program brings as resources of type "HELP"
// (the file name without its extension is the resource's name). A file's text holds topics,
// each opened by a line "@CONTEXT Title"; the viewer is a captioned top-level window with the
// topic's text and a Close button, one at a time, kept until HELP_QUIT or Close.
#include "platform/kernel.h"
#include "user/control_painter.h"
#include "user/controls.h"
#include "user/dialog_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>

namespace platform::user {
namespace {

constexpr int margin = 12;
constexpr int viewerWidth = 600;
constexpr int closeWidth = 80;
constexpr int closeHeight = 28;
constexpr WORD textId = 100;

struct Topic {
    std::string title;
    std::string text;
};

HWND& viewer()
{
    static HWND window;
    return window;
}

// "control.hlp" is the resource "CONTROL"; a name with a folder names no resource.
std::optional<std::string> resourceNameOf(std::string_view file)
{
    if (file.empty() || file.find_first_of("/\\:") != std::string_view::npos)
        return std::nullopt;
    std::string name(file.substr(0, file.find('.')));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name.empty() ? std::nullopt : std::optional(name);
}

std::optional<std::string> helpText(HINSTANCE instance, std::string_view file)
{
    std::optional<std::string> name = resourceNameOf(file);
    HRSRC found = name ? FindResource(instance, name->c_str(), "HELP") : HRSRC();
    HGLOBAL loaded = found ? LoadResource(instance, found) : HGLOBAL();
    const char* bytes = static_cast<const char*>(LockResource(loaded));
    std::optional<std::string> text;
    if (bytes)
        text = std::string(bytes, SizeofResource(instance, found));
    if (loaded) {
        GlobalUnlock(loaded);
        FreeResource(loaded);
    }
    return text;
}

// The topic of that context: from its "@CONTEXT Title" line to the next topic's line.
std::optional<Topic> findTopic(std::string_view text, DWORD context)
{
    std::optional<Topic> topic;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.starts_with('@')) {
            if (topic)
                break;
            DWORD number = 0;
            auto [rest, error] = std::from_chars(line.data() + 1, line.data() + line.size(), number);
            if (error == std::errc() && number == context)
                topic = Topic{std::string(line.substr(std::min(line.size(), std::size_t(rest - line.data()) + 1))), ""};
        } else if (topic) {
            topic->text.append(line).append("\n");
        }
        at = end + 1;
    }
    while (topic && !topic->text.empty() && topic->text.back() == '\n')
        topic->text.pop_back();
    return topic;
}

BOOL viewerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL)
            DestroyWindow(window);
        return TRUE;
    case WM_NCDESTROY:
        if (viewer() == window)
            viewer() = HWND();
        return FALSE;
    }
    return FALSE;
}

RECT viewerRect(int textHeight)
{
    Box insets = clientInsets(WS_CAPTION | WS_SYSMENU | WS_BORDER, 0);
    int width = std::min(viewerWidth, GetSystemMetrics(SM_CXSCREEN) - 2 * margin);
    int wanted = margin + textHeight + margin + closeHeight + margin + insets.top + insets.bottom;
    int height = std::min(wanted, GetSystemMetrics(SM_CYSCREEN));
    int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    return RECT{std::int16_t(left), std::int16_t(top), std::int16_t(left + width), std::int16_t(top + height)};
}

// A viewer shows what fits of a topic longer than the screen; it has no scroll bar.
bool show(const Topic& topic, HINSTANCE instance, const std::string& name)
{
    if (viewer())
        DestroyWindow(viewer());
    constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER;
    int textWidth = std::min(viewerWidth, GetSystemMetrics(SM_CXSCREEN) - 2 * margin) - 2 * margin - 2;
    int lines = int(painter::layoutLines(topic.text, textWidth, painter::TextLayout{.prefixes = false}).size());
    RECT rect = viewerRect(lines * painter::lineHeight());
    HWND window = createDialogWindow(DialogFrame{.kind = DialogKind::Help,
                                                 .name = name,
                                                 .style = style,
                                                 .rect = rect,
                                                 .caption = topic.title,
                                                 .instance = instance,
                                                 .procedure = viewerProcedure});
    if (!window)
        return false;
    RECT client;
    GetClientRect(window, &client);
    int buttonsTop = client.bottom - margin - closeHeight;
    bool made = CreateWindow("static", topic.text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, margin,
                             margin, textWidth, buttonsTop - 2 * margin, window, HMENU(textId), instance, nullptr) &&
                CreateWindow("button", "Close", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                             (client.right - closeWidth) / 2, buttonsTop, closeWidth, closeHeight, window, HMENU(IDOK),
                             instance, nullptr);
    if (!made) {
        DestroyWindow(window);
        return false;
    }
    SendMessage(window, DM_SETDEFID, IDOK, 0);
    viewer() = window;
    ShowWindow(window, SW_SHOWNORMAL);
    return true;
}

} // namespace
} // namespace platform::user

using namespace platform::user;

BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data)
{
    if (command == HELP_QUIT) {
        if (viewer())
            DestroyWindow(viewer());
        return TRUE;
    }
    if (command != HELP_CONTEXT || !helpFile)
        return FALSE;
    HINSTANCE instance(GetWindowWord(window, GWW_HINSTANCE));
    std::optional<std::string> text = helpText(instance, helpFile);
    std::optional<Topic> topic = text ? findTopic(*text, data) : std::nullopt;
    if (!topic)
        return FALSE;
    return show(*topic, instance, std::string(helpFile) + ":" + std::to_string(data)) ? TRUE : FALSE;
}
