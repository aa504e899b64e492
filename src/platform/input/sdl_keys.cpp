/*
 * Maps an SDL key code to the game's own key through one switch without any state, so code that
 * receives the result need not know SDL. SDL key codes follow the keyboard layout, so A, D, W and
 * S go by letter and not by position on the board.
 */
#include "platform/input/sdl_keys.h"

namespace solvane {

Key key_from_sdl(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT: return Key::LEFT;
        case SDLK_RIGHT: return Key::RIGHT;
        case SDLK_UP: return Key::UP;
        case SDLK_DOWN: return Key::DOWN;
        case SDLK_a: return Key::A;
        case SDLK_d: return Key::D;
        case SDLK_w: return Key::W;
        case SDLK_s: return Key::S;
        case SDLK_SPACE: return Key::SPACE;
        case SDLK_ESCAPE: return Key::ESCAPE;
        // The main Return key and the keypad's Enter become one key, so callers test for ENTER
        // alone.
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::ENTER;
        case SDLK_TAB: return Key::TAB;
        case SDLK_BACKSPACE: return Key::BACKSPACE;
        case SDLK_DELETE: return Key::DELETE;
        case SDLK_HOME: return Key::HOME;
        case SDLK_END: return Key::END;
        case SDLK_c: return Key::C;
        case SDLK_v: return Key::V;
        case SDLK_x: return Key::X;
        case SDLK_F3: return Key::F3;
        case SDLK_h: return Key::H;
        case SDLK_p: return Key::P;
        case SDLK_r: return Key::R;
        // Any other code gives UNKNOWN instead of failing.
        default: return Key::UNKNOWN;
    }
}

}  // namespace solvane
