// The Win32 host's side of Windows: windows, their messages, StretchDIBits, the cursor,
// PlaySound, the shell's folders and the UTF-16 command line; and wWinMain, the entry Windows
// calls (mingw's C WinMain would meet the program's own).
#include "host/win32/win32_system.h"

#include "host/win32/win32_start.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <mmsystem.h>
#include <shellapi.h>
#include <shlobj.h>
#include <windowsx.h>

#include <deque>

namespace platform::host::win32 {
namespace {

const wchar_t saverClass[] = L"OssivantSaver";
const wchar_t blackClass[] = L"OssivantBlack";

// UTF-8 to UTF-16 in two calls: the first measures, the second fills. The length is passed
// explicitly, so no terminating zero is counted. An empty text returns early because the
// conversion treats a length of 0 as an error.
std::wstring wide(const std::string& text)
{
    if (text.empty())
        return {};
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring result(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), result.data(), length);
    return result;
}

std::string narrow(const wchar_t* text)
{
    // With -1 the count includes the terminating zero: "abc" gives 4, an empty text 1 and a
    // failure 0. That is why 1 or less means an empty result.
    int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return {};
    std::string result(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), length, nullptr, nullptr);
    result.pop_back(); // the terminating zero
    return result;
}

// Call this straight after the failing call, as later Windows calls may overwrite the error code.
std::string lastError(const char* what)
{
    return std::string(what) + " (error " + std::to_string(GetLastError()) + ")";
}

LRESULT CALLBACK saverProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The black windows ask nothing: clicking one takes the focus from the saver, which ends it.
LRESULT CALLBACK blackProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // TRUE ends the handling of the message; otherwise the default procedure could set a cursor
    // again.
    if (message == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT) {
        SetCursor(nullptr);
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool registerClasses()
{
    // Class names are registered once per process, and a second registration of the same name
    // would fail, so success is remembered across windows.
    static bool registered = false;
    if (registered)
        return true;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    WNDCLASSEXW saver{};
    saver.cbSize = sizeof saver;
    // Gives each window a DC of its own, so open can fetch it once and clear and show can draw
    // with it at any time, outside WM_PAINT too.
    saver.style = CS_OWNDC;
    saver.lpfnWndProc = saverProcedure;
    saver.hInstance = instance;
    saver.hIcon = saver.hIconSm = icon;
    saver.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the arrow
    saver.lpszClassName = saverClass;
    WNDCLASSEXW black{};
    black.cbSize = sizeof black;
    black.lpfnWndProc = blackProcedure;
    black.hInstance = instance;
    black.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    black.lpszClassName = blackClass;
    registered = RegisterClassExW(&saver) && RegisterClassExW(&black);
    return registered;
}

RECT primaryMonitor()
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // The primary monitor's top left corner is the origin of the desktop's coordinates, so the
    // point 0,0 finds it.
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    return info.rcMonitor;
}

class Win32Window final : public NativeWindow {
public:
    ~Win32Window() override
    {
        for (HWND black : blackWindows_)
            DestroyWindow(black);
        if (window_) {
            // DestroyWindow sends its messages at once. With the owner pointer cleared first, they
            // go to the default procedure and not into an object that is being destroyed.
            SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            DestroyWindow(window_);
        }
        // The icon goes after the window that displays it.
        if (icon_)
            DestroyIcon(icon_);
    }

    bool open(const WindowRequest& request, std::string& error);

    int clientWidth() const override { return width_; }
    int clientHeight() const override { return height_; }
    std::optional<NativeEvent> next(std::optional<std::uint32_t> timeoutMs) override;
    void clear() override;
    void show(const PixelPicture& picture, int left, int top, int right, int bottom, int zoom, int x, int y) override;
    void setCursorHidden(bool hidden) override;
    void warpCursor(int clientX, int clientY) override;
    std::optional<std::pair<int, int>> pointer() const override;
    void setIcon(const std::vector<std::uint32_t>& argb, int width, int height) override;

    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void push(NativeEvent event) { events_.push_back(event); }
    // The coordinates are extracted as signed values, since client coordinates can be negative.
    // The button is 0 for left, 1 for right and 2 for middle, the order the backend's table
    // expects.
    void pushMouse(NativeEvent::Kind kind, int button, LPARAM lParam)
    {
        push(NativeEvent{.kind = kind, .x = GET_X_LPARAM(lParam), .y = GET_Y_LPARAM(lParam), .button = button});
    }
    void coverOtherMonitors();

    HWND window_ = nullptr;
    HDC dc_ = nullptr; // the class's own DC: kept for the window's life
    WindowRole role_ = WindowRole::FullScreen;
    // Set for a preview only; next uses it to notice that the parent has gone.
    HWND parent_ = nullptr;
    std::vector<HWND> blackWindows_{};
    // Filled by the window procedure and emptied from the front by next, so events keep the order
    // in which their messages were handled.
    std::deque<NativeEvent> events_{};
    // The client size, not the outer window's; WM_SIZE keeps it current.
    int width_ = 0;
    int height_ = 0;
    bool cursorHidden_ = false;
    HICON icon_ = nullptr;
};

LRESULT CALLBACK saverProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE carries the object that open passed as the last argument of CreateWindowExW.
    // Storing it here connects window and object while CreateWindowExW is still running; messages
    // that come earlier find no owner and get the default handling.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
    }
    auto* owner = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!owner)
        return DefWindowProcW(window, message, wParam, lParam);
    return owner->handle(window, message, wParam, lParam);
}

bool Win32Window::open(const WindowRequest& request, std::string& error)
{
    if (!registerClasses()) {
        error = lastError("cannot register the window classes");
        return false;
    }
    role_ = request.role;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    std::wstring title = wide(request.title);
    DWORD style = 0, extended = 0;
    RECT frame{};
    HWND parent = nullptr;
    switch (request.role) {
    case WindowRole::FullScreen:
        style = WS_POPUP;
        extended = WS_EX_TOPMOST;
        frame = primaryMonitor();
        break;
    case WindowRole::Preview:
        // The parent's client rectangle starts at 0,0, and a child is placed in its parent's
        // client coordinates, so the frame fills the parent exactly. The call fails if the handle
        // is no longer a window.
        parent_ = parent = HWND(request.other);
        style = WS_CHILD | WS_CLIPSIBLINGS;
        if (!GetClientRect(parent, &frame)) {
            error = "the window to show the preview in is gone";
            return false;
        }
        break;
    case WindowRole::Dialogs: {
        // Here the other window is merely the owner, so one that has gone is dropped and the
        // dialogs' window opens without it, where a preview would fail.
        parent = request.other && IsWindow(HWND(request.other)) ? HWND(request.other) : nullptr;
        style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        frame = RECT{0, 0, request.width, request.height};
        // Grows the wanted client area to the outer frame, which moves left and top below 0. The
        // centring subtracts them again: in a work area 1920 wide, a frame from -8 to 648 is 656
        // wide and shifts by 632 + 8 = 640, leaving 632 on either side.
        AdjustWindowRectEx(&frame, style, FALSE, 0);
        OffsetRect(&frame, (work.left + work.right - (frame.right - frame.left)) / 2 - frame.left,
                   (work.top + work.bottom - (frame.bottom - frame.top)) / 2 - frame.top);
        break;
    }
    }
    // Messages reach handle before this returns, while window_ is still null; handle therefore
    // uses the window it is given.
    window_ = CreateWindowExW(extended, saverClass, title.c_str(), style, frame.left, frame.top,
                              frame.right - frame.left, frame.bottom - frame.top, parent, nullptr, instance, this);
    if (!window_) {
        error = lastError("cannot open the window");
        return false;
    }
    dc_ = GetDC(window_);
    RECT client{};
    // Reads the size actually granted, which may differ from the one asked for; the backend's fit
    // rests on it.
    GetClientRect(window_, &client);
    width_ = client.right;
    height_ = client.bottom;
    // The black windows are made before the saver is shown and brought to the front, so the saver
    // ends up with the focus.
    if (role_ == WindowRole::FullScreen)
        coverOtherMonitors();
    ShowWindow(window_, SW_SHOW);
    // A preview must not take the foreground from the dialog it sits in.
    if (role_ != WindowRole::Preview)
        SetForegroundWindow(window_);
    return true;
}

void Win32Window::coverOtherMonitors()
{
    // The enumeration passes one value to its callback, and a lambda usable as a plain function
    // pointer cannot capture, so both things it needs travel in this struct. It may live on the
    // stack because the enumeration ends before the function does.
    struct Search {
        Win32Window* window;
        RECT primary;
    } search{this, primaryMonitor()};
    auto cover = [](HMONITOR, HDC, LPRECT area, LPARAM data) -> BOOL {
        auto* found = reinterpret_cast<Search*>(data);
        // TRUE carries on with the next monitor, here and below, so a black window that cannot be
        // made does not keep the others from being covered.
        if (EqualRect(area, &found->primary))
            return TRUE;
        // The tool window style keeps these windows out of the taskbar and the Alt+Tab list.
        HWND black = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, blackClass, L"", WS_POPUP | WS_VISIBLE,
                                     area->left, area->top, area->right - area->left, area->bottom - area->top, nullptr,
                                     nullptr, GetModuleHandleW(nullptr), nullptr);
        if (black)
            found->window->blackWindows_.push_back(black);
        return TRUE;
    };
    EnumDisplayMonitors(nullptr, nullptr, cover, LPARAM(&search));
}

// Runs inside DispatchMessageW, or directly for messages Windows sends. It only records events and
// window state; the backend acts on them once next hands them over, so no program code runs within
// a window procedure.
LRESULT Win32Window::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    using Kind = NativeEvent::Kind;
    switch (message) {
    case WM_KEYDOWN: push(NativeEvent{.kind = Kind::KeyDown, .vk = int(wParam)}); return 0;
    // Bit 29 of lParam is set while Alt is held. Returning 0 also keeps the default procedure from
    // turning Alt+F4 into a close command, so it arrives as an ordinary key event.
    case WM_SYSKEYDOWN:
        // F10 comes as a system key without Alt; the layer tells them apart by Alt alone.
        push(NativeEvent{.kind = (lParam & (1 << 29)) ? Kind::SysKeyDown : Kind::KeyDown, .vk = int(wParam)});
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP: push(NativeEvent{.kind = Kind::KeyUp, .vk = int(wParam)}); return 0;
    case WM_MOUSEMOVE: pushMouse(Kind::MouseMove, 0, lParam); return 0;
    case WM_LBUTTONDOWN: pushMouse(Kind::ButtonDown, 0, lParam); return 0;
    case WM_RBUTTONDOWN: pushMouse(Kind::ButtonDown, 1, lParam); return 0;
    case WM_MBUTTONDOWN: pushMouse(Kind::ButtonDown, 2, lParam); return 0;
    case WM_LBUTTONUP: pushMouse(Kind::ButtonUp, 0, lParam); return 0;
    case WM_RBUTTONUP: pushMouse(Kind::ButtonUp, 1, lParam); return 0;
    case WM_MBUTTONUP: pushMouse(Kind::ButtonUp, 2, lParam); return 0;
    case WM_SETFOCUS: push(NativeEvent{.kind = Kind::FocusIn}); return 0;
    case WM_KILLFOCUS: push(NativeEvent{.kind = Kind::FocusOut}); return 0;
    // The default procedure would destroy the window here; swallowing the message leaves that
    // decision to the program.
    case WM_CLOSE: push(NativeEvent{.kind = Kind::CloseRequest}); return 0;
    case WM_DESTROY:
        // The handle is dead from now on. Clearing it turns clear, show and the cursor calls into
        // no-ops and keeps the destructor from destroying the window twice.
        window_ = nullptr;
        push(NativeEvent{.kind = Kind::WindowGone});
        return 0;
    case WM_SIZE:
        width_ = LOWORD(lParam);
        height_ = HIWORD(lParam);
        push(NativeEvent{.kind = Kind::Resized, .width = width_, .height = height_});
        return 0;
    case WM_ERASEBKGND: return 1; // the picture and its black border cover it all
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // The pair marks the area as painted; without it Windows would keep sending WM_PAINT. The
        // drawing itself follows when the backend receives the Exposed event.
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        push(NativeEvent{.kind = Kind::Exposed});
        return 0;
    }
    case WM_SETCURSOR:
        // Outside the client area, on the caption for instance, the default procedure still
        // chooses the cursor.
        if (cursorHidden_ && LOWORD(lParam) == HTCLIENT) {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    // Windows uses the low four bits of wParam itself, so they are masked off before comparing.
    case WM_SYSCOMMAND:
        // A saver running is not started again, and Alt opens no window menu over it.
        if ((wParam & 0xFFF0) == SC_SCREENSAVE || (role_ == WindowRole::FullScreen && (wParam & 0xFFF0) == SC_KEYMENU))
            return 0;
        break;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::optional<NativeEvent> Win32Window::next(std::optional<std::uint32_t> timeoutMs)
{
    // A preview's parent may end without its child being told (another process's window):
    // it is looked at on every wait, and a wait without a deadline looks again each second.
    constexpr std::uint32_t parentCheckMs = 1000;
    // Taken once, before the loop, so messages that yield no event do not lengthen the wait.
    DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        // Pumping stops at the first message that yields an event; the rest stay in the system's
        // queue until a later call. Virtual key codes are all that is used, so the messages are
        // not translated into characters.
        while (events_.empty() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                push(NativeEvent{.kind = NativeEvent::Kind::WindowGone});
            else
                DispatchMessageW(&message);
        }
        // Asked only when nothing is queued, so events already received are delivered before the
        // news that the parent is gone.
        if (events_.empty() && parent_ && !IsWindow(parent_))
            push(NativeEvent{.kind = NativeEvent::Kind::WindowGone});
        if (!events_.empty()) {
            NativeEvent event = events_.front();
            events_.pop_front();
            return event;
        }
        DWORD wait = INFINITE;
        if (timeoutMs) {
            // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 is
            // 32 ms. A timeout of 0 ends here after one look at the queue.
            DWORD spent = GetTickCount() - start;
            if (spent >= *timeoutMs)
                return std::nullopt;
            wait = *timeoutMs - spent;
        }
        // INFINITE is the largest DWORD, so it is cut down as well. With a parent, a timeout of
        // 2500 ms sleeps at most 1000, 1000 and 500, checking the parent between them.
        if (parent_ && wait > parentCheckMs)
            wait = parentCheckMs;
        // MWMO_INPUTAVAILABLE makes input that is already in the queue end the wait, even if an
        // earlier peek has seen it; without the flag the wait could sleep on it.
        MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

void Win32Window::clear()
{
    if (!window_)
        return;
    RECT client{0, 0, width_, height_};
    FillRect(dc_, &client, HBRUSH(GetStockObject(BLACK_BRUSH)));
}

void Win32Window::show(const PixelPicture& picture, int left, int top, int right, int bottom, int zoom, int x, int y)
{
    // Right and bottom are exclusive, so equal edges mean nothing to draw; the backend relies on
    // this for rectangles clipped away.
    if (!window_ || right <= left || bottom <= top)
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height; // top-down, as the surface is
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Each source pixel is repeated in whole blocks, without blending neighbours. Rows 10 to 30 of
    // a 480-row picture are passed below as source y 450 with height 20.
    SetStretchBltMode(dc_, COLORONCOLOR);
    // The source rectangle's y counts from the DIB's bottom row, top-down DIB or not.
    StretchDIBits(dc_, x, y, (right - left) * zoom, (bottom - top) * zoom, left, picture.height - bottom, right - left,
                  bottom - top, picture.pixels, &info, DIB_RGB_COLORS, SRCCOPY);
}

void Win32Window::setCursorHidden(bool hidden)
{
    // WM_SETCURSOR reads this on later pointer moves. A pointer at rest sends no such message, so
    // the cursor is also changed at once, but only while it is over this window and not over
    // another program's.
    cursorHidden_ = hidden;
    POINT point;
    if (window_ && GetCursorPos(&point) && WindowFromPoint(point) == window_)
        SetCursor(hidden ? nullptr : LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
}

void Win32Window::warpCursor(int clientX, int clientY)
{
    // ClientToScreen converts the point in place; if it fails, the cursor stays where it is.
    POINT point{clientX, clientY};
    if (window_ && ClientToScreen(window_, &point))
        SetCursorPos(point.x, point.y);
}

std::optional<std::pair<int, int>> Win32Window::pointer() const
{
    POINT point;
    if (!window_ || !GetCursorPos(&point) || !ScreenToClient(window_, &point))
        return std::nullopt;
    // The right and bottom edges lie outside: in a client area 640 wide, x 639 counts and 640 does
    // not.
    if (point.x < 0 || point.y < 0 || point.x >= width_ || point.y >= height_)
        return std::nullopt;
    return std::pair{int(point.x), int(point.y)};
}

void Win32Window::setIcon(const std::vector<std::uint32_t>& argb, int width, int height)
{
    // The copy below writes argb.size() pixels into a bitmap of width times height, so the two
    // must agree.
    if (!window_ || argb.size() != std::size_t(width) * std::size_t(height))
        return;
    // The V5 header is used because it has a mask for alpha. The masks describe pixels of the form
    // 0xAARRGGBB, and the negative height puts the top row first, so at 32 bits a pixel the vector
    // can be copied in one piece.
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = width;
    header.bV5Height = -height;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HBITMAP colour = CreateDIBSection(dc_, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
    if (colour && mask && bits) {
        std::copy(argb.begin(), argb.end(), static_cast<std::uint32_t*>(bits));
        ICONINFO info{};
        info.fIcon = TRUE;
        info.hbmMask = mask;
        info.hbmColor = colour;
        if (HICON icon = CreateIconIndirect(&info)) {
            // The window uses the icon without owning it. The new one is therefore set for both
            // sizes before the old one is destroyed, and then kept in icon_ for the next change or
            // the destructor.
            SendMessageW(window_, WM_SETICON, ICON_BIG, LPARAM(icon));
            SendMessageW(window_, WM_SETICON, ICON_SMALL, LPARAM(icon));
            if (icon_)
                DestroyIcon(icon_);
            icon_ = icon;
        }
    }
    // CreateIconIndirect makes its own copies of the bitmaps, so both are released whether or not
    // an icon came out; either may be null if its creation failed.
    if (colour)
        DeleteObject(colour);
    if (mask)
        DeleteObject(mask);
}

} // namespace

std::unique_ptr<NativeWindow> NativeWindow::open(const WindowRequest& request, std::string& error)
{
    auto window = std::make_unique<Win32Window>();
    // On failure the half-opened object is destroyed here; its destructor copes with a window that
    // was never made.
    if (!window->open(request, error))
        return nullptr;
    return window;
}

int primaryMonitorWidth()
{
    RECT area = primaryMonitor();
    return area.right - area.left;
}

int primaryMonitorHeight()
{
    RECT area = primaryMonitor();
    return area.bottom - area.top;
}

// Wraps to 0 after about 49.7 days, so times must be compared by their difference, as the
// backend's wait does.
std::uint32_t tickCount() { return GetTickCount(); }

int waveDeviceCount() { return int(waveOutGetNumDevs()); }

bool playWaveImage(const std::uint8_t* image, std::size_t size)
{
    if (size < 12)
        return false;
    // SND_ASYNC returns while the sound still plays, so the image must stay unchanged until it
    // ends or stopWave is called. SND_NODEFAULT keeps Windows from playing its default sound
    // instead.
    return PlaySoundA(reinterpret_cast<LPCSTR>(image), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

// A null sound stops the one playing, after which its image may be replaced.
void stopWave() { PlaySoundA(nullptr, nullptr, 0); }

std::vector<std::string> commandLineArguments()
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> result;
    // Starts at 1 to leave out the program's own name. If the splitting fails, the list stays
    // empty, which the parser takes as a request to configure.
    for (int i = 1; arguments && i < count; ++i)
        result.push_back(narrow(arguments[i]));
    // The array and its strings are one block, so a single call frees them all.
    LocalFree(arguments);
    return result;
}

std::string profileFolder()
{
    PWSTR folder = nullptr;
    std::string result;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder) == S_OK)
        result = narrow(folder) + "\\Ossivant";
    // The path has to be freed even when the call failed. The result is then empty, and the
    // start-up leaves the profile directory as it was.
    CoTaskMemFree(folder);
    return result;
}

// 0 stands for no window and is refused before Windows is asked.
bool windowExists(WindowHandle window) { return window && IsWindow(HWND(window)); }

void showMessage(const std::string& title, const std::string& text)
{
    // There is no owner window, as this also reports that opening one failed; the flag brings the
    // box to the front nonetheless.
    MessageBoxW(nullptr, wide(text).c_str(), wide(title).c_str(), MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
}

} // namespace platform::host::win32

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // The parameters go unused: the command line there is one unsplit string, while
    // commandLineArguments splits the process's own by Windows' quoting rules. The result becomes
    // the exit code.
    return platform::host::win32::runScreenSaver(platform::host::win32::commandLineArguments());
}
