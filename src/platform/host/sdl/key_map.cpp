// The key table: letters and digits by their character, the rest by name.
#include "host/sdl/key_map.h"

#include "host/host.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform::host {
namespace {

// Shared by all keys that have no code of their own, so the result cannot tell two such keys
// apart.
constexpr int unassignedKey = 0xFF;

// Searched from the front, so the first entry for a key wins. Several keys may share a code: left
// and right Shift both give VK_SHIFT, keypad Enter gives VK_RETURN. The keypad digits stand one by
// one because SDL numbers them 1 to 9 and then 0, which no single offset maps.
constexpr std::pair<SDL_Keycode, int> namedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_CLEAR, VK_CLEAR},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_SELECT, VK_SELECT},
    {SDLK_EXECUTE, VK_EXECUTE},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_HELP, VK_HELP},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_SEPARATOR, VK_SEPARATOR},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_KP_0, VK_NUMPAD0},
    {SDLK_KP_1, VK_NUMPAD0 + 1},
    {SDLK_KP_2, VK_NUMPAD0 + 2},
    {SDLK_KP_3, VK_NUMPAD0 + 3},
    {SDLK_KP_4, VK_NUMPAD0 + 4},
    {SDLK_KP_5, VK_NUMPAD0 + 5},
    {SDLK_KP_6, VK_NUMPAD0 + 6},
    {SDLK_KP_7, VK_NUMPAD0 + 7},
    {SDLK_KP_8, VK_NUMPAD0 + 8},
    {SDLK_KP_9, VK_NUMPAD9},
    // The punctuation keys of a US keyboard, by the codes the platform gives them.
    {SDLK_SEMICOLON, 0xBA},
    {SDLK_EQUALS, 0xBB},
    {SDLK_COMMA, 0xBC},
    {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE},
    {SDLK_SLASH, 0xBF},
    {SDLK_BACKQUOTE, 0xC0},
    {SDLK_LEFTBRACKET, 0xDB},
    {SDLK_BACKSLASH, 0xDC},
    {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, 0xDE},
    {SDLK_F13, VK_F12 + 1},
    {SDLK_F14, VK_F12 + 2},
    {SDLK_F15, VK_F12 + 3},
    {SDLK_F16, VK_F12 + 4},
};

} // namespace

int virtualKeyFor(SDL_Keycode key)
{
    // SDL's letters are lower-case ASCII, virtual-key codes upper-case: SDLK_c is 'a' + 2 and
    // becomes 'A' + 2, 0x43. Passed on unchanged, its 0x63 would read as keypad 3.
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    // F5 becomes VK_F1 + 4. The range stops at F12 because SDL's codes for F13 onwards do not
    // follow on from it, so those are in the table.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + (key - SDLK_F1);
    auto found =
        std::find_if(std::begin(namedKeys), std::end(namedKeys), [&](const auto& entry) { return entry.first == key; });
    return found == std::end(namedKeys) ? unassignedKey : found->second;
}

// Alt and F10 count by the key alone, whatever else is held. For other keys the modifiers decide:
// Alt+Tab is a system key, Ctrl+Alt+Tab is not.
bool isSystemKey(SDL_Keycode key, Uint16 modifiers)
{
    bool altHeld = (modifiers & KMOD_ALT) != 0;
    bool ctrlHeld = (modifiers & KMOD_CTRL) != 0;
    return key == SDLK_LALT || key == SDLK_RALT || key == SDLK_F10 || (altHeld && !ctrlHeld);
}

} // namespace platform::host
