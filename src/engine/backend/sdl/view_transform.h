// The camera's world-to-screen mapping kept as plain numbers, so a frame can be drawn again later
// (for a screenshot) without the camera object.
#pragma once

#include "engine/math/vec.h"

namespace engine {
class Camera;
}

namespace engine::sdl {

struct ViewTransform {
    // screen = origin + x * axisX + y * axisY (the view is orthographic, so this is exact)
    Vec2 origin, axisX{1, 0}, axisY{0, -1};
    float pixelsPerUnit = 1;
    float cameraRotation = 0;  // degrees, counter-clockwise

    static ViewTransform of(const Camera& camera);
    Vec2 toScreen(Vec3 world) const { return origin + axisX * world.x + axisY * world.y; }
    // A world direction turned by the camera, in screen pixels per world unit.
    Vec2 direction(float x, float y) const { return axisX * x + axisY * y; }
};

}  // namespace engine::sdl
