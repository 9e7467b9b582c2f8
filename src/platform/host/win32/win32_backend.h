// The Win32 host: the virtual screen in the saver's window at the largest whole zoom (or scaled
// down whole in a small preview), presented rectangle by rectangle; Windows' messages turned
// into the layer's events; sound through PlaySound.
#pragma once

#include "host/host.h"
#include "host/shared/picture_fit.h"
#include "host/shared/pointer_motion.h"
#include "host/shared/scale_down.h"
#include "host/win32/win32_system.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::host::win32 {

class Win32Backend final : public Backend {
public:
    // Opens the window the request asks for; nullptr and a message when that fails.
    static std::unique_ptr<Win32Backend> create(const WindowRequest& request, std::string& error);

    int screenWidth() const { return fit_.screenWidth; }
    int screenHeight() const { return fit_.screenHeight; }

    DWORD now() override;
    std::optional<InputEvent> wait(std::optional<DWORD> deadline) override;
    void present(const Surface& screen, const std::vector<RECT>& changed) override;
    void setCursorVisible(bool visible) override;
    void warpCursor(int x, int y) override;
    void showProgramIcon(const IconPicture& icon) override;
    int waveDeviceCount() override;
    bool playWave(const std::uint8_t* image, std::size_t size) override;
    void stopWave() override;
    bool readsTrace() const override { return false; }

private:
    explicit Win32Backend(std::unique_ptr<NativeWindow> window, PictureFit fit, WindowRole role);
    std::optional<InputEvent> translate(const NativeEvent& event);
    void refit(int width, int height);
    void presentWhole();

    std::unique_ptr<NativeWindow> window_;
    WindowRole role_;
    PictureFit fit_;
    PointerMotion pointer_;
    std::unique_ptr<ScaledDownPicture> scaledDown_{};
    const Surface* presentedScreen_ = nullptr;   // shown again when the window is exposed
    std::optional<InputEvent> initialPointer_{}; // where the pointer stands as the window opens
    std::vector<std::uint8_t> playing_{};        // PlaySound reads the image while it plays
};

} // namespace platform::host::win32
