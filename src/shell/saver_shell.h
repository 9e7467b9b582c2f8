// The program's shell: entry, modes, the saver window and the input that ends the saver.
#pragma once

#include "platform/types.h"

#include <cstdint>

extern HINSTANCE appInstance;
extern char saverSection[40];
extern UINT helpMessage;
extern HWND saverWindow;

// The input state of the saver window.
struct SaverInput {
    std::int16_t mouseAnchored;
    POINT mouseAnchor;
    std::int16_t closing;
};
extern SaverInput saverInput;

std::int16_t createSaverWindow(HINSTANCE instance, HINSTANCE previous);
LRESULT defaultSaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
std::int16_t runConfiguration(HINSTANCE instance, bool ownedByActiveWindow);
LRESULT HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM message);

// Asks for the password when protection is on; nonzero when the saver may close.
std::int16_t checkPasswordOnExit(HWND window);
