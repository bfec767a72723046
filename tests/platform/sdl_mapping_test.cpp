// The SDL back end's translations: keys to virtual-key codes, attenuation to mixer volume.
#include <gtest/gtest.h>

#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/key_mapping.h"

namespace rubello {
namespace {

TEST(KeyMapping, SdlKeysGiveTheGamesVirtualKeyCodes) {
    // numLock picks how keypad keys are read: digit codes when it is on, navigation codes when it
    // is off.
    struct Case {
        SDL_Keycode key;
        SDL_Scancode scancode;
        bool numLock;
        int vk;
    };
    // Keypad 0 without NumLock gives 45, the same code as Insert. Keypad 5 without NumLock and
    // Clear both give 12. A key with no game code, such as volume up, gives 0.
    const Case cases[] = {
        {SDLK_RETURN, SDL_SCANCODE_RETURN, false, 13},   {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, false, 13},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false, 27},   {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, false, 8},
        {SDLK_F1, SDL_SCANCODE_F1, false, 112},          {SDLK_F4, SDL_SCANCODE_F4, false, 115},
        {SDLK_F5, SDL_SCANCODE_F5, false, 116},          {SDLK_F12, SDL_SCANCODE_F12, false, 123},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, false, 37},       {SDLK_UP, SDL_SCANCODE_UP, false, 38},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, false, 39},     {SDLK_DOWN, SDL_SCANCODE_DOWN, false, 40},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, false, 45},   {SDLK_DELETE, SDL_SCANCODE_DELETE, false, 46},
        {SDLK_LALT, SDL_SCANCODE_LALT, false, 18},       {SDLK_RCTRL, SDL_SCANCODE_RCTRL, false, 17},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, false, 16},   {SDLK_a, SDL_SCANCODE_A, false, 'A'},
        {SDLK_v, SDL_SCANCODE_V, false, 'V'},            {SDLK_z, SDL_SCANCODE_Z, false, 'Z'},
        {SDLK_0, SDL_SCANCODE_0, false, '0'},            {SDLK_9, SDL_SCANCODE_9, false, '9'},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, true, 96},        {SDLK_KP_9, SDL_SCANCODE_KP_9, true, 105},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, false, 45},       {SDLK_KP_7, SDL_SCANCODE_KP_7, false, 36},
        {SDLK_COMMA, SDL_SCANCODE_COMMA, false, 188},    {SDLK_SLASH, SDL_SCANCODE_SLASH, false, 191},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, true, 110}, {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, false, 46},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, false, 12},       {SDLK_CLEAR, SDL_SCANCODE_CLEAR, false, 12},
        {SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, false, 226},
        {0x444, SDL_SCANCODE_Q, false, 'Q'},  // a Cyrillic layout: the key's position counts
        {SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, false, 0},
    };
    for (const Case& c : cases) {
        // The key name is printed so that a failing row can be found.
        EXPECT_EQ(VirtualKeyFromSdl(c.key, c.scancode, c.numLock), c.vk) << SDL_GetKeyName(c.key);
    }
}

TEST(SdlAudio, AttenuationBecomesALinearMixerVolume) {
    // Attenuation is in hundredths of a decibel, and each 600 halves the volume: -600 gives 64,
    // -1200 gives 32, and -3000 gives 128/2⁵ = 4. Positive values stay at the full 128, and -20000
    // falls to 0.
    const std::pair<int, int> cases[] = {{0, 128}, {100, 128}, {-600, 64}, {-1200, 32}, {-3000, 4}, {-20000, 0}};
    for (auto [hundredths, volume] : cases) EXPECT_EQ(MixVolumeFromAttenuation(hundredths), volume) << hundredths;
}

}  // namespace
}  // namespace rubello
