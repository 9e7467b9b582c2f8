// The program's shell: entry, modes, the saver window and the input that ends the saver.
#pragma once

#include "platform/types.h"

#include <cstdint>

// The full-screen window and the input that ends it.
struct SaverShell {
    HWND window;
    std::int16_t mouseAnchored;
    POINT mouseAnchor;
    std::int16_t closing; // an exit check is under way
};
extern SaverShell saverShell;
void resetSaverShell();

std::int16_t createSaverWindow(HINSTANCE instance, HINSTANCE previous);
LRESULT defaultSaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM message);
