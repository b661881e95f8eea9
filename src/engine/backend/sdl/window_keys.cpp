/*
 * Recognises the full-screen shortcuts from SDL key-down events; repeats are dropped so holding a
 * key does not keep toggling.
 */
#include "engine/backend/sdl/window_keys.h"

namespace engine::sdl {

bool togglesFullscreen(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Keycode sym = e.key.keysym.sym;
    if (sym == SDLK_F11) return true;
    return (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0;
}

}  // namespace engine::sdl
