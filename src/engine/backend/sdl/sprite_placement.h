// Where a sprite lands on screen: the rectangle, the turning point, SDL's angle and the mirroring.
#pragma once

#include <SDL.h>

#include "engine/backend/sdl/view_transform.h"
#include "engine/render/draw_list.h"

namespace engine::sdl {

struct SpritePlacement {
    SDL_FRect rect{};    // screen pixels
    SDL_FPoint pivot{};  // the object's position, relative to the rectangle's top left
    double angle = 0;    // SDL turns clockwise; ours turn counter-clockwise
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool visible() const { return rect.w >= 0.5f && rect.h >= 0.5f; }
};

// The picture spans item.size * item.scale world units with item.pivot (0,0 = bottom left) at the
// item's position. A mirrored sprite (flipX or a negative scale) mirrors about that position.
SpritePlacement placeSprite(const DrawItem& item, const ViewTransform& view);

}  // namespace engine::sdl
