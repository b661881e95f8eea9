// Whether opaque pictures cover the whole screen, so clearing it first would be wasted filling.
#pragma once

#include <SDL.h>

#include <vector>

namespace engine::sdl {

// True when the rectangles that span the screen from side to side together leave no row of it
// uncovered. Narrower rectangles are not counted (the sky's tiles are as wide as the view).
bool coversScreen(std::vector<SDL_FRect> opaque, float width, float height);

// The screen rectangle a picture turned by a multiple of 90 degrees about `pivot` covers; nothing
// for other angles.
bool turnedBounds(const SDL_FRect& rect, const SDL_FPoint& pivot, double angle, SDL_FRect& out);

}  // namespace engine::sdl
