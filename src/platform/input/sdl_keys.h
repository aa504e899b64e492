// Translation of SDL key codes into the game's keys; used by the window's event loop.
#pragma once

#include <SDL.h>

#include "platform/input/keys.h"

namespace solvane {

Key key_from_sdl(SDL_Keycode code);

}  // namespace solvane
