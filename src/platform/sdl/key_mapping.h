// SDL key codes to the Windows virtual-key codes the game's key handling uses.
#pragma once

#include <SDL.h>

namespace rubello {

// 0 for keys the game has no code for. Letters and digits follow the layout when it has them
// and the key's position otherwise; keypad digits give the NumLock-on codes (96..105) when
// `numLock` is set and the navigation codes otherwise; the keypad's decimal point likewise gives
// Decimal (110) or Delete (46).
int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, bool numLock);

}  // namespace rubello
