// Password protection: the check on the saver's way out with its prompt and invalid-password
// box, and the change-password dialog that the configuration dialog opens.
#pragma once

#include "platform/types.h"

#include <cstdint>

// Every password field takes at most this many characters, read into buffers one longer.
constexpr WPARAM passwordLimit = 20;

// What the password dialogs keep between messages.
struct PasswordState {
    char storedPassword[passwordLimit + 1]; // the stored form, as read when the change dialog opened
    std::int16_t invalidBoxUp;              // 1 while the invalid-password box is open over the prompt
    std::int16_t invalidBoxClosed;
    std::int16_t helpOpened; // the last help request's result: nonzero while help is open
};
extern PasswordState passwordState;

// The caption of the prompt, the invalid-password box and the help failure message.
inline constexpr char passwordTitle[] = "Ossivant";

// Asks for the password when protection is on; nonzero when the saver may close.
std::int16_t checkPasswordOnExit(HWND window);
// While the saver runs with protection on, it holds the keyboard and mouse of the display, so
// that no other window can be switched to past the prompt.
void holdInputWhileProtected(bool saverRunning);

BOOL DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
