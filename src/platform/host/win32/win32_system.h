// What the Win32 host asks of Windows, in plain C++: the saver's window and the black ones over
// the other monitors, the message wait, presenting pixels, the pointer, sound, the user's
// folders and the command line. Its one source file is the host's only include of windows.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::host::win32 {

// A window handle of another program as a number (a settings dialog's preview, its owner).
using WindowHandle = std::uintptr_t;

enum class WindowRole {
    FullScreen, // the primary monitor whole, topmost, no frame; the others covered black
    Preview,    // a child filling the client area of a window another program gave
    Dialogs,    // an ordinary window of its own for the configuration dialogs
};

struct WindowRequest {
    WindowRole role = WindowRole::FullScreen;
    WindowHandle other = 0; // Preview: the parent; Dialogs: the owner, if any
    int width = 0;          // Dialogs: the client size wanted
    int height = 0;
    std::string title{};
};

struct NativeEvent {
    enum class Kind {
        KeyDown,
        SysKeyDown,
        KeyUp,
        MouseMove, // x, y: client point
        ButtonDown,
        ButtonUp,
        FocusIn,
        FocusOut,
        CloseRequest,
        Exposed,    // some of the window must be shown again
        Resized,    // width, height: the new client size
        WindowGone, // the window was destroyed, by its parent's end or from outside
    };
    Kind kind{};
    int vk = 0;
    int x = 0;
    int y = 0;
    int button = 0; // 0 left, 1 right, 2 middle
    int width = 0;
    int height = 0;
};

// A 32-bit top-down picture (0x00RRGGBB a pixel, as a DIB section of 32 bits holds it).
struct PixelPicture {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

class NativeWindow {
public:
    // Opens and shows the window; nullptr with a message when Windows refuses.
    static std::unique_ptr<NativeWindow> open(const WindowRequest& request, std::string& error);
    virtual ~NativeWindow() = default;

    virtual int clientWidth() const = 0;
    virtual int clientHeight() const = 0;

    // The next event, waiting at most timeoutMs (none: until one comes) in one wait for the
    // thread's messages; nullopt when the time passed first.
    virtual std::optional<NativeEvent> next(std::optional<std::uint32_t> timeoutMs) = 0;

    // Paints the whole client area black.
    virtual void clear() = 0;
    // Shows the picture's rectangle [left, right) x [top, bottom), each pixel as a zoom x zoom
    // block at client point (x, y).
    virtual void show(const PixelPicture& picture, int left, int top, int right, int bottom, int zoom, int x,
                      int y) = 0;

    virtual void setCursorHidden(bool hidden) = 0;
    virtual void warpCursor(int clientX, int clientY) = 0;
    // Where the pointer stands, when it is inside the client area.
    virtual std::optional<std::pair<int, int>> pointer() const = 0;
    // The window's icon on the task bar and its caption (0xAARRGGBB, top-down).
    virtual void setIcon(const std::vector<std::uint32_t>& argb, int width, int height) = 0;
};

// The primary monitor's size in pixels.
int primaryMonitorWidth();
int primaryMonitorHeight();

// Milliseconds since the system started.
std::uint32_t tickCount();

// Wave output: the devices the system has; a whole RIFF/WAVE image played from memory, cutting
// off what played; silence. The image must stay valid while it plays.
int waveDeviceCount();
bool playWaveImage(const std::uint8_t* image, std::size_t size);
void stopWave();

// The program's arguments as the system passed them, in UTF-8, without the program's name.
std::vector<std::string> commandLineArguments();
// %APPDATA%\Ossivant in UTF-8; empty when the system has no roaming application data folder.
std::string profileFolder();
// Whether a window handle another program gave names a window now.
bool windowExists(WindowHandle window);

// A message box of the program's own, with no owner.
void showMessage(const std::string& title, const std::string& text);

} // namespace platform::host::win32
