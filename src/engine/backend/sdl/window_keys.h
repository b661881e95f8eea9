// The window's own keys, which the window handles and the game never sees: F11 and Alt+Enter
// switch full screen on and off.
#pragma once

#include <SDL.h>

namespace engine::sdl {

// A first press (not a key repeat) of F11, or of Enter (either one) with an Alt key held.
bool togglesFullscreen(const SDL_Event& event);

}  // namespace engine::sdl
