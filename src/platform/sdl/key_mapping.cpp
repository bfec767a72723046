// SDL key codes to the Windows virtual-key codes the game's key handling uses.
#include "platform/sdl/key_mapping.h"

namespace rubello {

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    int vk;
};

constexpr KeyPair Table[] = {
    {SDLK_BACKSPACE, 8},  {SDLK_TAB, 9},        {SDLK_RETURN, 13},     {SDLK_KP_ENTER, 13},
    {SDLK_LSHIFT, 16},    {SDLK_RSHIFT, 16},    {SDLK_LCTRL, 17},      {SDLK_RCTRL, 17},
    {SDLK_LALT, 18},      {SDLK_RALT, 18},      {SDLK_PAUSE, 19},      {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, 27},    {SDLK_SPACE, 32},     {SDLK_PAGEUP, 33},     {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},       {SDLK_HOME, 36},      {SDLK_LEFT, 37},       {SDLK_UP, 38},
    {SDLK_RIGHT, 39},     {SDLK_DOWN, 40},      {SDLK_PRINTSCREEN, 44}, {SDLK_INSERT, 45},
    {SDLK_DELETE, 46},    {SDLK_LGUI, 91},      {SDLK_RGUI, 92},       {SDLK_APPLICATION, 93},
    {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107}, {SDLK_KP_MINUS, 109}, {SDLK_KP_DIVIDE, 111},
    {SDLK_CLEAR, 12},     {SDLK_LESS, 226}, {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145},
    {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187},  {SDLK_COMMA, 188},     {SDLK_MINUS, 189},
    {SDLK_PERIOD, 190},   {SDLK_SLASH, 191},    {SDLK_BACKQUOTE, 192}, {SDLK_LEFTBRACKET, 219},
    {SDLK_BACKSLASH, 220}, {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},
};

// Keypad keys 1..9, 0 without NumLock: End, Down, PageDown, Left, Clear, Right, Home, Up,
// PageUp, Insert.
constexpr int KeypadNavigation[10] = {35, 40, 34, 37, 12, 39, 36, 38, 33, 45};

}  // namespace

int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, bool numLock) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_0) {
        int index = key - SDLK_KP_1;  // SDL orders the keypad 1..9, then 0
        int digit = index == 9 ? 0 : index + 1;
        return numLock ? 96 + digit : KeypadNavigation[index];
    }
    if (key == SDLK_KP_PERIOD) return numLock ? 110 : 46;  // Decimal, or Delete
    for (const KeyPair& pair : Table) {
        if (pair.sdl == key) return pair.vk;
    }
    // Layouts without Latin letters: fall back to the key's position.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    return 0;
}

}  // namespace rubello
