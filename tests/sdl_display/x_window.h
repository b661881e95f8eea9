// What the X server holds for an SDL window, and a way to paint it behind the renderer's back. Kept
// apart from the tests: Xlib's macros (None, True, Bool...) would clash with GoogleTest's names.
#pragma once

#include <SDL.h>

#include "engine/math/vec.h"
#include "sdl_test_support.h"

namespace x_window {

// Waits until the X server has handled every request so far and sent its events.
void sync(SDL_Window* window);
// The window's own pixel, as the X server holds it (not the renderer's back buffer).
sdl_test::Rgb pixel(SDL_Window* window, engine::Vec2 at);
// Paints a 9x9 red patch centred there, as nothing in the game does.
void spoil(SDL_Window* window, engine::Vec2 at);

}  // namespace x_window
