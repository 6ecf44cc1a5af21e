#pragma once
#include <SDL.h>

namespace plat {

// The Windows virtual-key code of an SDL key, or 0 for a key the game has no
// code for (such key events are dropped).
int VirtualKeyFromSdl(SDL_Keycode key);

}  // namespace plat
