/*
 * Samples an orthographic camera at the world origin and one unit along x and y, which fully fixes
 * its affine mapping to the screen.
 */
#include "engine/backend/sdl/view_transform.h"

#include "engine/input/camera.h"

namespace engine::sdl {

ViewTransform ViewTransform::of(const Camera& camera) {
    ViewTransform v;
    v.origin = camera.worldToScreen({0, 0, 0});
    v.axisX = camera.worldToScreen({1, 0, 0}) - v.origin;
    v.axisY = camera.worldToScreen({0, 1, 0}) - v.origin;
    v.pixelsPerUnit = camera.pixelsPerUnit();
    v.cameraRotation = camera.object().rotation();
    return v;
}

}  // namespace engine::sdl
