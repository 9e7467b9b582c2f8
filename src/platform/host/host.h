// The one interface between the layer and what it runs on. A backend presents the changed
// rectangles of the virtual screen, delivers input and time, plays sound, and waits for the
// next event or deadline. The SDL2 and headless backends live behind it.
#pragma once

#include "core/icon_picture.h"
#include "core/surface.h"
#include "platform/trace.h"
#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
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

void setBackend(Backend* backend);
Backend& backend();
bool hasBackend();

} // namespace platform::host
