// Draws one frame's draw list on the page's canvas: background, then sprites, lines and texts back
// to front, in device pixels.
#pragma once

#include "engine/render/draw_list.h"

namespace engine::sdl {
struct ViewTransform;
}

namespace engine::web {

// The affine map from the unit square (u right, v down) to screen pixels, as the canvas takes it.
struct UnitMap {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// A box of w x h pixels turned by `angle` degrees (clockwise on screen) about `pivot` (inside the
// box, from its top left), which lands at `at`; mirrored within the box as asked.
UnitMap boxMap(float w, float h, Vec2 pivot, Vec2 at, double angle, bool mirrorX, bool mirrorY);

void drawFrame(const DrawList& list, const sdl::ViewTransform* view);

}  // namespace engine::web
