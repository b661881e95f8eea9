/*
 * Converts a draw item from world units with y up to the rectangle, pivot, angle and flip SDL
 * draws with, y down.
 */
#include "engine/backend/sdl/sprite_placement.h"

#include <cmath>

namespace engine::sdl {

SpritePlacement placeSprite(const DrawItem& item, const ViewTransform& view) {
    SpritePlacement p;
    const float w = item.size.x * item.scale.x * view.pixelsPerUnit;
    const float h = item.size.y * item.scale.y * view.pixelsPerUnit;
    // A flip and a negative width cancel out.
    const bool mirrorX = item.flipX != (w < 0);
    const bool mirrorY = h < 0;
    p.rect.w = std::fabs(w);
    p.rect.h = std::fabs(h);
    p.pivot.x = (mirrorX ? 1 - item.pivot.x : item.pivot.x) * p.rect.w;
    // Item pivots count from the bottom, the rectangle from its top: 0.25 of 100 px becomes 75.
    p.pivot.y = (mirrorY ? item.pivot.y : 1 - item.pivot.y) * p.rect.h;
    const Vec2 at = view.toScreen(item.position);
    p.rect.x = at.x - p.pivot.x;
    p.rect.y = at.y - p.pivot.y;
    p.angle = -(static_cast<double>(item.rotation) - view.cameraRotation);
    p.flip = static_cast<SDL_RendererFlip>((mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0));
    return p;
}

}  // namespace engine::sdl
