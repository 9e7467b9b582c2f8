// Virtual-key codes for SDL's keys, and which presses are system keys (Alt held, or F10).
#pragma once

#include <SDL_keyboard.h>

namespace platform::host {

// Every key has a code: one without its own becomes 0xFF, so any key still reaches the program.
int virtualKeyFor(SDL_Keycode key);

// A press that the platform reports as a system key: with Alt held and Ctrl not, Alt
// itself, or F10.
bool isSystemKey(SDL_Keycode key, Uint16 modifiers);

} // namespace platform::host
