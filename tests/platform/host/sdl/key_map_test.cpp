// SDL keys to virtual-key codes, and which presses are system keys.
#include "host/sdl/key_map.h"

#include "platform/user_messages.h"

#include <gtest/gtest.h>

using namespace platform::host;

TEST(KeyMap, VirtualKeyCodes)
{
    struct Case {
        SDL_Keycode key;
        int vk;
    };
    // SDLK_a is the code of the small letter, 0x61, while 'A' is 0x41, so letters cannot pass
    // through unchanged; digits have the same code on both sides. The modifiers lose their side,
    // and SDLK_UNKNOWN gives 0xFF, not zero.
    const Case cases[] = {
        {SDLK_a, 'A'},
        {SDLK_z, 'Z'},
        {SDLK_0, '0'},
        {SDLK_9, '9'},
        {SDLK_F1, VK_F1},
        {SDLK_F4, 0x73},
        {SDLK_F12, VK_F12},
        {SDLK_ESCAPE, VK_ESCAPE},
        {SDLK_RETURN, VK_RETURN},
        {SDLK_KP_ENTER, VK_RETURN},
        {SDLK_SPACE, VK_SPACE},
        {SDLK_LSHIFT, VK_SHIFT},
        {SDLK_RCTRL, VK_CONTROL},
        {SDLK_LALT, VK_MENU},
        {SDLK_LEFT, VK_LEFT},
        {SDLK_DOWN, VK_DOWN},
        {SDLK_PAGEUP, VK_PRIOR},
        {SDLK_DELETE, VK_DELETE},
        {SDLK_KP_0, VK_NUMPAD0},
        {SDLK_KP_9, VK_NUMPAD9},
        {SDLK_KP_PLUS, VK_ADD},
        {SDLK_SEMICOLON, 0xBA},
        {SDLK_QUOTE, 0xDE},
        {SDLK_AUDIOPLAY, 0xFF},
        {SDLK_UNKNOWN, 0xFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtualKeyFor(c.key), c.vk) << SDL_GetKeyName(c.key);
}

TEST(KeyMap, SystemKeys)
{
    // Alt on either side makes a system key of the key pressed with it, even with Shift held too.
    EXPECT_TRUE(isSystemKey(SDLK_F4, KMOD_LALT));
    EXPECT_TRUE(isSystemKey(SDLK_x, KMOD_RALT | KMOD_SHIFT));
    // Alt and F10 count by themselves, with no modifier reported.
    EXPECT_TRUE(isSystemKey(SDLK_LALT, KMOD_NONE));
    EXPECT_TRUE(isSystemKey(SDLK_F10, KMOD_NONE));
    EXPECT_FALSE(isSystemKey(SDLK_F4, KMOD_NONE));
    // Ctrl held along with Alt makes it an ordinary press again.
    EXPECT_FALSE(isSystemKey(SDLK_DELETE, KMOD_LALT | KMOD_LCTRL));
    EXPECT_FALSE(isSystemKey(SDLK_a, KMOD_SHIFT));
}
