// A stand-in for the screen saver settings dialog: a window that lives for a given number of
// seconds, its handle written to a file so that a test can pass it to the saver's /p.
// Usage: preview-parent HANDLE-FILE SECONDS
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>

namespace {

LRESULT CALLBACK parentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count != 3)
        return 2;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = parentProcedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = HBRUSH(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = L"PreviewParent";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"PreviewParent", L"Preview parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 180,
                                nullptr, nullptr, instance, nullptr);
    if (!window)
        return 3;
    FILE* out = _wfopen(arguments[1], L"w");
    if (!out)
        return 3;
    std::fprintf(out, "%llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    std::fclose(out);
    SetTimer(window, 1, UINT(std::wcstoul(arguments[2], nullptr, 10) * 1000), nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    LocalFree(arguments);
    return 0;
}
