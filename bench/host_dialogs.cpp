// Cost of the dialog layer: opening the configuration dialog (eleven controls) and painting it
// until the loop waits, against a repaint of the bare 640 x 480 desktop in the same run; and
// what one typed character presents, against the area of its edit field and of the dialog.
// Usage: bench_host_dialogs
#include "gdi/display.h"
#include "gdi/region.h"
#include "host/host.h"
#include "platform/kernel.h"
#include "platform/resources.h"
#include "platform/user.h"
#include "usage.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>

namespace {

using platform::host::InputEvent;

// A backend on a virtual clock that counts the pixels presented and calls `idle` whenever the
// program would sleep.
class CountingBackend final : public platform::host::Backend {
public:
    std::function<void()> idle;
    std::deque<InputEvent> input;
    long presentedPixels = 0;

    DWORD now() override { return clock_; }
    std::optional<InputEvent> wait(std::optional<DWORD> deadline) override
    {
        if (!input.empty()) {
            InputEvent event = input.front();
            input.pop_front();
            return event;
        }
        if (deadline && std::int32_t(*deadline - clock_) <= 0)
            return std::nullopt;
        if (idle)
            idle();
        clock_ += 100;
        return std::nullopt;
    }
    // The area of the union: the rectangles of one present may overlap.
    void present(const platform::Surface&, const std::vector<RECT>& changed) override
    {
        platform::gdi::Region shown;
        for (const RECT& rect : changed)
            shown = shown.unite(platform::gdi::Region(rect));
        for (const platform::gdi::Box& box : shown.rects())
            presentedPixels += long(box.right - box.left) * long(box.bottom - box.top);
    }
    void setCursorVisible(bool) override { }
    void warpCursor(int, int) override { }
    int waveDeviceCount() override { return 0; }
    bool playWave(const std::uint8_t*, std::size_t) override { return false; }
    void stopWave() override { }

private:
    DWORD clock_ = 0;
};

BOOL plainProcedure(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

HWND activeDialog() { return GetActiveWindow(); }

template <class Work>
double microsecondsPerRun(int runs, Work work)
{
    auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < runs; ++run)
        work();
    std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / runs;
}

// Until the loop waits: the dialog is made, shown and painted; then it ends.
double openAndPaint(CountingBackend& backend, HINSTANCE instance, int runs)
{
    backend.idle = [] {
        EndDialog(activeDialog(), 0);
        PostMessage(HWND(), WM_NULL, 0, 0);
    };
    return microsecondsPerRun(runs, [&] { DialogBox(instance, MAKEINTRESOURCE(2003), HWND(), plainProcedure); });
}

double repaintDesktop(CountingBackend& backend, int runs)
{
    backend.idle = nullptr;
    return microsecondsPerRun(runs, [] {
        InvalidateRect(HWND(), nullptr, TRUE);
        MSG message;
        while (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
            DispatchMessage(&message);
    });
}

struct Typing {
    double microseconds = 0;
    double pixels = 0;
    long fieldPixels = 0;
    long dialogPixels = 0;
};

long areaOf(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return long(rect.right - rect.left) * long(rect.bottom - rect.top);
}

// Characters typed into the password prompt's field, one per wait of the loop.
Typing typeInPrompt(CountingBackend& backend, HINSTANCE instance, int characters)
{
    Typing typing;
    int typed = 0;
    std::chrono::steady_clock::time_point start;
    backend.idle = [&] {
        HWND dialog = activeDialog();
        if (typed == 0) {
            typing.fieldPixels = areaOf(GetDlgItem(dialog, 107));
            typing.dialogPixels = areaOf(dialog);
            backend.presentedPixels = 0;
            start = std::chrono::steady_clock::now();
        }
        if (typed++ == characters) {
            std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
            typing.microseconds = spent.count() / characters;
            typing.pixels = double(backend.presentedPixels) / characters;
            EndDialog(dialog, 0);
            PostMessage(HWND(), WM_NULL, 0, 0);
            return;
        }
        backend.input.push_back(InputEvent{.kind = InputEvent::Kind::KeyDown, .vk = 'A' + typed % 26});
        backend.input.push_back(InputEvent{.kind = InputEvent::Kind::KeyUp, .vk = 'A' + typed % 26});
    };
    DialogBox(instance, MAKEINTRESOURCE(2001), HWND(), plainProcedure);
    return typing;
}

} // namespace

constexpr const char* usage =
    "Usage: bench_host_dialogs\n"
    "Opening and painting the configuration dialog against a repaint of the bare desktop, and what\n"
    "one typed character presents against its edit field and the dialog.\n";

int main(int argc, char** argv)
{
    bench::readCommandLine(argc, argv, usage);
    platform::gdi::initDisplay(640, 480, 24);
    CountingBackend backend;
    platform::host::setBackend(&backend);
    HINSTANCE instance = platform::registerModule(ossivantResources());
    constexpr int runs = 400;
    openAndPaint(backend, instance, 20); // the first opening renders the font's glyphs
    repaintDesktop(backend, 20);
    double dialog = openAndPaint(backend, instance, runs);
    double desktop = repaintDesktop(backend, runs);
    Typing typing = typeInPrompt(backend, instance, 20);
    platform::host::setBackend(nullptr);
    std::printf("open and paint the configuration dialog: %.1f us\n", dialog);
    std::printf("repaint of the bare desktop (peer):      %.1f us   ratio %.2f\n", desktop, dialog / desktop);
    std::printf("one typed character: %.1f us, %.0f pixels presented\n", typing.microseconds, typing.pixels);
    std::printf("  its edit field %ld pixels (ratio %.2f), the prompt %ld pixels (ratio %.3f)\n", typing.fieldPixels,
                typing.pixels / double(typing.fieldPixels), typing.dialogPixels,
                typing.pixels / double(typing.dialogPixels));
    return 0;
}
