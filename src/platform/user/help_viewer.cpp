// WinHelp: the help window for the help files a program brings as resources of type "HELP"
// (the file name without its extension is the resource's name). A file's text may open with
// "@TITLE text", the file's title; then topics, each opened by a line "@CONTEXT Title", the
// first of them the contents. The window is a sizable top-level window titled with the file's
// title: a menu bar, a bar of buttons (Contents, Back), the topic's title in bold over its text
// in the regular face, and a scroll bar. It opens beside the window it helps and, once moved
// or sized, opens where it was left for as long as the program runs.
#include "user/help_viewer.h"
#include "core/int16.h"
#include "platform/kernel.h"
#include "user/control_painter.h"
#include "user/controls.h"
#include "user/dialog_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>

namespace platform::user {
namespace {

// Finds a help file among the calling program's resources, parses it into topics and shows one of
// them in a single popup window. WinHelp parses the file and picks the topic before it touches the
// viewer, so a failed lookup leaves an open window as it was. It then stores the file, clears the
// history, has open replace the window, and calls showTopic last, when the controls exist. The
// functions share one static Viewer, whose place is written as a window is destroyed and read when
// the next one opens.
constexpr WORD topicId = helpTopicId, scrollId = helpScrollBarId, contentsId = 102, backId = 103;
constexpr UINT exitCommand = 0x0101, copyCommand = 0x0102, aboutCommand = 0x0103;
constexpr int barHeight = 28;
constexpr int buttonWidth = 72, buttonHeight = 22, buttonGap = 4;
constexpr int preferredWidth = 320, preferredHeight = 300, narrowest = 240;
constexpr int gapToOwner = 4;
constexpr DWORD viewerStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

struct Topic {
    DWORD context = 0;
    std::string title;
    std::string text;
};

struct HelpFile {
    std::string title = "Help";
    std::vector<Topic> topics;
};

// `shown` and `history` are positions in file.topics, so a new file makes both meaningless:
// WinHelp clears the history and showTopic sets `shown` again.
struct Viewer {
    HWND window{};
    HelpFile file{};
    std::size_t shown = 0;
    std::vector<std::size_t> history{}; // the topics shown before, for Back
    std::optional<Box> place{};         // where the user left the window
};

Viewer& viewer()
{
    static Viewer state;
    return state;
}

// "control.hlp" is the resource "CONTROL"; a name with a folder names no resource.
std::optional<std::string> resourceNameOf(std::string_view file)
{
    if (file.empty() || file.find_first_of("/\\:") != std::string_view::npos)
        return std::nullopt;
    // Cuts at the first dot, so "a.b.hlp" gives "A", and ".hlp" gives an empty name that is
    // refused below.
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
    // The length comes from the resource, not from a terminator, and the copy outlives the unlock
    // and free below.
    if (bytes)
        text = std::string(bytes, SizeofResource(instance, found));
    if (loaded) {
        GlobalUnlock(loaded);
        FreeResource(loaded);
    }
    return text;
}

// Closes the topic being read and drops the line ends after its text, so blank lines before the
// next heading don't count. With no topic open it does nothing, which lets parseHelp call it at
// the first heading and at the end alike.
void endTopic(std::optional<Topic>& topic, HelpFile& file)
{
    if (!topic)
        return;
    while (!topic->text.empty() && topic->text.back() == '\n')
        topic->text.pop_back();
    file.topics.push_back(std::move(*topic));
    topic.reset();
}

// Goes line by line: "@TITLE Paint", "@10 Tools", "Pick one." give the file title "Paint" and one
// topic with context 10, title "Tools" and text "Pick one.". Other lines before the first heading
// are dropped.
HelpFile parseHelp(std::string_view text)
{
    HelpFile file;
    std::optional<Topic> topic;
    std::size_t at = 0;
    while (at < text.size()) {
        // A last line without a line end stops at the end of the text; `at` then passes it and the
        // loop finishes.
        std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        DWORD number = 0;
        // Fails when no digit follows the '@' or the number overflows a DWORD; inside a topic such
        // a line is ordinary text.
        auto [rest, error] = line.starts_with('@') ? std::from_chars(line.data() + 1, line.data() + line.size(), number)
                                                   : std::from_chars_result{nullptr, std::errc::invalid_argument};
        if (line.starts_with("@TITLE ") && !topic && file.topics.empty()) {
            file.title = std::string(line.substr(7));
        } else if (error == std::errc()) {
            endTopic(topic, file);
            // Skips the one character after the digits: in "@10 Tools" they end at 3 and the title
            // starts at 4. A bare "@10" is held to its length, 3, and gets an empty title.
            std::size_t title = std::min(line.size(), std::size_t(rest - line.data()) + 1);
            topic = Topic{.context = number, .title = std::string(line.substr(title)), .text = {}};
        } else if (topic) {
            topic->text.append(line).append("\n");
        }
        at = end + 1;
    }
    endTopic(topic, file);
    return file;
}

HWND topicView() { return GetDlgItem(viewer().window, topicId); }

void showTopic(std::size_t index)
{
    Viewer& v = viewer();
    v.shown = index;
    const Topic& topic = v.file.topics[index];
    // The text goes first, as setting it scrolls the view back to the top; setTopicTitle then sets
    // the range again with the new title's lines counted.
    SetDlgItemText(v.window, topicId, topic.text.c_str());
    setTopicTitle(topicView(), topic.title);
    // Reads the history as it stands, so goTo and goBack change it before they call showTopic.
    EnableWindow(GetDlgItem(v.window, backId), !v.history.empty());
}

// From topic 3, Contents pushes 3 and shows 0. Asking for the topic already shown adds nothing, so
// Back doesn't lead to the same topic.
void goTo(std::size_t index)
{
    Viewer& v = viewer();
    if (index == v.shown)
        return;
    v.history.push_back(v.shown);
    showTopic(index);
}

void goBack()
{
    Viewer& v = viewer();
    if (v.history.empty())
        return;
    std::size_t previous = v.history.back();
    v.history.pop_back();
    // Calls showTopic and not goTo, which would push the topic being left and make Back swing
    // between two topics.
    showTopic(previous);
}

// The topic goes to the clipboard as text: its title, then its text.
void copyTopic(HWND window)
{
    const Topic& topic = viewer().file.topics[viewer().shown];
    std::string text = topic.title + "\r\n\r\n" + topic.text;
    // One byte more than the text, for the terminating null that CF_TEXT needs.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, static_cast<DWORD>(text.size() + 1));
    if (char* bytes = static_cast<char*>(GlobalLock(memory))) {
        std::memcpy(bytes, text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
    }
    if (memory && OpenClipboard(window)) {
        EmptyClipboard();
        // Once this succeeds the clipboard owns the memory, so the handle is cleared to keep
        // GlobalFree below from freeing it.
        if (SetClipboardData(CF_TEXT, memory))
            memory = HGLOBAL();
        CloseClipboard();
    }
    if (memory)
        GlobalFree(memory);
}

void layOut(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    int height = std::max(0, client.bottom - barHeight);
    // The view overlaps the scroll bar by one pixel: with a client 320 wide and a bar of 16, it
    // covers 0 to 305 and the bar starts at 304.
    MoveWindow(topicView(), 0, barHeight, std::max(0, client.right - barWidth + 1), height, TRUE);
    MoveWindow(GetDlgItem(window, scrollId), client.right - barWidth, barHeight, barWidth, height, TRUE);
}

void paintButtonBar(HWND window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    painter::fill(dc, RECT{0, 0, client.right, int16(barHeight - 1)}, painter::face());
    // The bar's last row, 27, is a dividing line; the topic view and scroll bar start right below
    // it at 28.
    painter::fill(dc, RECT{0, int16(barHeight - 1), client.right, int16(barHeight)}, painter::text());
    EndPaint(window, &ps);
}

// Runs at WM_DESTROY, while the window still has its rectangle.
void remember(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    viewer().place = Box{rect.left, rect.top, rect.right, rect.bottom};
}

BOOL command(HWND window, WPARAM id)
{
    switch (id) {
    case IDCANCEL:
    case exitCommand: DestroyWindow(window); break;
    case contentsId: goTo(0); break;
    case backId: goBack(); break;
    case copyCommand: copyTopic(window); break;
    case aboutCommand:
        MessageBox(window, "The help window of the Ossivant platform layer shows the help that a program brings.",
                   "About Help", MB_OK | MB_ICONASTERISK);
        break;
    default: return FALSE;
    }
    // A button pressed leaves the keys to the topic, which they scroll.
    if ((id == contentsId || id == backId) && findWindow(window))
        SetFocus(topicView());
    return TRUE;
}

BOOL viewerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: return command(window, wParam);
    // The code is in wParam and the thumb's position in the low word of lParam.
    case WM_VSCROLL: scrollTopic(topicView(), wParam, LOWORD(static_cast<DWORD>(lParam))); return TRUE;
    case WM_SIZE: layOut(window); return TRUE;
    case WM_DESTROY: remember(window); return TRUE;
    case WM_PAINT: paintButtonBar(window); return TRUE;
    case WM_NCDESTROY:
        // A window that open gave up on was never recorded here, so only the recorded one clears
        // the handle.
        if (viewer().window == window)
            viewer().window = HWND();
        return FALSE;
    }
    return FALSE;
}

HMENU viewerMenu()
{
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, exitCommand, "E&xit");
    HMENU edit = CreatePopupMenu();
    AppendMenu(edit, MF_STRING, copyCommand, "&Copy");
    HMENU help = CreatePopupMenu();
    AppendMenu(help, MF_STRING, aboutCommand, "&About Help...");
    HMENU bar = CreateMenu();
    // With MF_POPUP the id argument carries the submenu's handle.
    AppendMenu(bar, MF_POPUP, file.value(), "&File");
    AppendMenu(bar, MF_POPUP, edit.value(), "&Edit");
    AppendMenu(bar, MF_POPUP, help.value(), "&Help");
    return bar;
}

// Beside the window it helps: to its right where there is room (narrower, down to a usable
// width, where there is less), else to its left, else at the right of the screen over it; as
// high as that window and no less than the preferred height.
RECT besideOwner(HWND owner)
{
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Stays zero when the owner isn't found; the window then opens at x = 4 and y = 0 on a screen
    // with room for it.
    RECT near{0, 0, 0, 0};
    if (Window* record = findWindow(owner))
        GetWindowRect(topLevelOf(*record).handle, &near);
    int height = std::min(std::max<int>(preferredHeight, near.bottom - near.top), screenHeight);
    int right = screenWidth - near.right - gapToOwner;
    int left = near.left - gapToOwner;
    int width = std::min(preferredWidth, screenWidth);
    int x = screenWidth - width;
    // On a screen 640 wide, an owner from 100 to 350 leaves 640 - 350 - 4 = 286 on its right, so
    // the window is 286 wide at x = 354. An owner from 300 to 600 leaves only 36 there but 296 on
    // its left, so it is 296 wide at x = 0.
    if (right >= narrowest) {
        width = std::min(preferredWidth, right);
        x = near.right + gapToOwner;
    } else if (left >= narrowest) {
        width = std::min(preferredWidth, left);
        x = left - width;
    }
    // Level with the owner's top, moved up where the bottom would pass the screen's edge, but not
    // above 0.
    int y = std::max(0, std::min<int>(near.top, screenHeight - height));
    return RECT{int16(x), int16(y), int16(x + width), int16(y + height)};
}

// Stops at the first control that fails, and open then destroys the window. The 10 x 10 sizes only
// last until layOut.
bool addControls(HWND window, HINSTANCE instance)
{
    constexpr DWORD child = WS_CHILD | WS_VISIBLE;
    return CreateWindow(helpTopicClassName, "", child | WS_TABSTOP, 0, barHeight, 10, 10, window, HMENU(topicId),
                        instance, nullptr) &&
           CreateWindow("scrollbar", "", child | SBS_VERT, 0, barHeight, 10, 10, window, HMENU(scrollId), instance,
                        nullptr) &&
           CreateWindow("button", "&Contents", child | WS_TABSTOP | BS_PUSHBUTTON, buttonGap, 3, buttonWidth,
                        buttonHeight, window, HMENU(contentsId), instance, nullptr) &&
           CreateWindow("button", "&Back", child | WS_TABSTOP | BS_PUSHBUTTON, buttonGap * 2 + buttonWidth, 3,
                        buttonWidth, buttonHeight, window, HMENU(backId), instance, nullptr);
}

bool open(HWND owner, HINSTANCE instance, const std::string& name)
{
    Viewer& v = viewer();
    // Destroying the old window runs remember, so the place read next is where that window stood.
    if (v.window)
        DestroyWindow(v.window);
    RECT rect = v.place ? RECT{int16(v.place->left), int16(v.place->top), int16(v.place->right), int16(v.place->bottom)}
                        : besideOwner(owner);
    HWND window = createDialogWindow(DialogFrame{.kind = DialogKind::Help,
                                                 .name = name,
                                                 .style = viewerStyle,
                                                 .rect = rect,
                                                 .caption = v.file.title,
                                                 .instance = instance,
                                                 .procedure = viewerProcedure});
    if (!window)
        return false;
    if (!addControls(window, instance) || !SetMenu(window, viewerMenu())) {
        DestroyWindow(window);
        return false;
    }
    v.window = window;
    // layOut reaches the topic view through v.window, so a layout before the line above couldn't
    // place it.
    layOut(window);
    ShowWindow(window, SW_SHOWNORMAL);
    return true;
}

} // namespace

// The kept place goes too, so the next help window opens beside its owner again.
void forgetHelp() { viewer() = Viewer{}; }

} // namespace platform::user

using namespace platform::user;

BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data)
{
    // Succeeds whether or not a window is open, and needs no file name.
    if (command == HELP_QUIT) {
        if (viewer().window)
            DestroyWindow(viewer().window);
        return TRUE;
    }
    if ((command != HELP_CONTEXT && command != HELP_INDEX) || !helpFile)
        return FALSE;
    HINSTANCE instance(GetWindowWord(window, GWW_HINSTANCE));
    std::optional<std::string> text = helpText(instance, helpFile);
    HelpFile file = text ? parseHelp(*text) : HelpFile{};
    // HELP_INDEX takes the first topic whatever its number; of topics sharing a context the
    // earliest wins. A file not found has no topics and fails below.
    auto topic = std::find_if(file.topics.begin(), file.topics.end(),
                              [&](const Topic& t) { return command == HELP_INDEX || t.context == data; });
    if (topic == file.topics.end())
        return FALSE;
    // The index and the name are taken before the file moves into the viewer. For topic 10 of
    // "paint.hlp" the name is "paint.hlp:10".
    auto index = static_cast<std::size_t>(topic - file.topics.begin());
    std::string name = std::string(helpFile) + ":" + std::to_string(command == HELP_INDEX ? topic->context : data);
    // Must come before open, which takes the window's caption from the stored file.
    viewer().file = std::move(file);
    viewer().history.clear();
    if (!open(window, instance, name))
        return FALSE;
    showTopic(index);
    return TRUE;
}
