// The seam between the layer and the hosts it runs on, and the one header of the layer a host
// includes: the backend a host gives the layer (it presents the changed rectangles of the
// virtual screen, delivers input and time, plays sound, and waits for the next event or
// deadline), the start-up a host calls before the program entry, and what a host sets in the
// layer or reads from it (the trace record of each tick, the profile folder, live objects,
// injected faults, the program's windows).
#pragma once

#include "core/faults.h"
#include "core/icon_picture.h"
#include "core/objects.h"
#include "core/surface.h"
#include "host/instance_lock.h"
#include "platform/entry.h"
#include "platform/resources.h"
#include "platform/trace.h"
#include "platform/types.h"
#include "platform/user_messages.h" // the virtual-key codes of key events

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::host {

enum class MouseButton { Left, Right, Middle };

struct InputEvent {
    enum class Kind {
        KeyDown,    // vk: virtual-key code
        SysKeyDown, // vk: virtual-key code, with Alt held
        KeyUp,
        MouseMove,  // x, y: virtual-screen position
        ButtonDown, // button, x, y
        ButtonUp,
        FocusIn,      // the host window gained the desktop's focus
        FocusOut,     // ... or lost it
        CloseRequest, // the desktop asks the host window to close
        Expose,       // the whole screen was invalidated (a window above it went away)
        Quit,         // the host must end the program (window destroyed from outside, --ticks reached)
    };
    Kind kind{};
    int vk = 0;
    int x = 0;
    int y = 0;
    MouseButton button = MouseButton::Left;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Milliseconds since some fixed start; the clock that timers and GetCurrentTime read.
    virtual DWORD now() = 0;

    // Returns the next input event, waiting (sleeping, never spinning) until one arrives or the
    // clock reaches the deadline; nullopt when the deadline passed first. A deadline already
    // reached makes it a poll: pending input comes at once, else nullopt without waiting. No
    // deadline: wait for input alone.
    virtual std::optional<InputEvent> wait(std::optional<DWORD> deadline) = 0;

    // Shows the changed rectangles of the screen surface. The surface stays valid, and is the
    // screen, for as long as the layer runs; a host may show it again from there.
    virtual void present(const Surface& screen, const std::vector<RECT>& changed) = 0;

    // The cursor as the host shows it (screen coordinates of the virtual screen).
    virtual void setCursorVisible(bool visible) = 0;
    virtual void warpCursor(int x, int y) = 0;
    // While held, the host keeps the keyboard and mouse of its display to itself, so that no
    // other window can be switched to (a password-protected saver running full screen).
    virtual void holdInput(bool) { }
    // The program's icon, for a host whose windows show one on the desktop.
    virtual void showProgramIcon(const IconPicture&) { }

    // Wave output: number of devices (0: none); play a whole RIFF/WAVE image, cutting off
    // what was playing (false when the image cannot be played); stop.
    virtual int waveDeviceCount() = 0;
    virtual bool playWave(const std::uint8_t* image, std::size_t size) = 0;
    virtual void stopWave() = 0;

    // Called by the message loop after every WM_TIMER it dispatched, once what the message
    // drew was presented, with the trace record of the tick (the headless host counts ticks,
    // traces and captures here).
    virtual void afterTimerMessage(const TraceRecord&) { }
    // Whether the record handed over is read; a host that only shows the screen is spared
    // building one every tick.
    virtual bool readsTrace() const { return true; }
};

// ---- Start-up, in this order: the display, the backend, the program's module, then WinMain
// (holding the instance lock while a saver runs).

void setBackend(Backend* backend);
Backend& backend();
bool hasBackend();

} // namespace platform::host

namespace platform::gdi {

// Creates (or recreates) the screen, all black, at this size and depth (24, 8 or 4; any other
// depth counts as 24). An 8-bit display starts with the static system colours alone.
void initDisplay(int width, int height, int depth);

// Whether this build writes PNG files (it does where libpng is found); a host that cannot
// refuses a capture before it runs. writePng writes the surface as an 8-bit RGB image (grey for
// monochrome); false when it cannot.
bool pngAvailable();
bool writePng(const Surface& surface, const std::string& path);

} // namespace platform::gdi

namespace platform {

// Makes a module's resources available and gives its instance handle; registering the same
// module again gives the same handle. `moduleName` is what GetModuleHandle answers to.
HINSTANCE registerModule(const ResourceModule& module, const char* moduleName = "OSSIVANT");
// The module's own icon as a desktop shows it (its first icon group); null when it has none.
const IconPicture* programIconPicture(HINSTANCE instance);

// ---- What a host sets in the layer and reads from it

// Where profile files live: the host's choice. Until it is set (or when set to ""), profile
// reads give their defaults and writes fail, rather than use the working directory.
void setProfileDirectory(std::string directory);
std::string profileDirectory();

// Test seam: when set, a profile write stops after the temporary file is written and synced,
// as a crash before the rename would; the write then reports failure.
void interruptProfileWritesBeforeRename(bool interrupt);

// The program's windows (top-level and children, the desktop not counted), and DestroyWindow
// on every top-level one, so the program cleans up by its own path.
int windowCount();
void destroyTopLevelWindows();

// The trace record of this moment: the tick's record and "windows", the open dialogs, message
// boxes and help windows from the bottom to the top. A password field gives its length, never
// its text.
TraceRecord layerTraceRecord();

// Destroys every window, class, timer, hook and queued message, and forgets the cursor,
// focus and quit state: a fresh windowing service (tests and repeated host runs).
void resetWindowing();

} // namespace platform

namespace platform::host {

// A line of the figures a host draws over the picture itself (--fps), in the layer's bold
// monospaced face at this cell height: a one-bit picture of the line's cell, white where the
// ink is, starting `left` pixels from the pen position (negative where a glyph reaches left of
// it). None when the layer has no such face.
struct HostTextLine {
    int left = 0;
    Surface ink{};
};
std::optional<HostTextLine> hostTextLine(std::string_view text, int cellHeight);

} // namespace platform::host
