#include "flow/camera_resize.h"

#include <algorithm>

#include "engine/input/camera.h"
#include "engine/scene/fields.h"

namespace moonshift {

void CameraResize::fields(engine::FieldVisitor& v) { v.field("narrowHalfHeight", narrowHalfHeight); }

void CameraResize::awake() {
    cam = object().getComponent<engine::Camera>();
    if (engine::Camera* c = cam.get()) sceneHalfHeight_ = c->halfHeight;
}

bool CameraResize::resize(engine::Camera& camera, float aspect, float narrow) {
    if (!(aspect < 0.54f)) return false;
    camera.halfHeight = aspect < kTallestShape ? narrow * kTallestShape / aspect : narrow;
    return true;
}

void CameraResize::apply(engine::Camera& c) {
    // A window with no area (minimised on some systems) has no shape: the view stays as it was.
    if (c.screenSize == appliedFor_ || !(c.screenSize.x > 0 && c.screenSize.y > 0)) return;
    appliedFor_ = c.screenSize;
    // Every change starts from the scene's view, so a window made wide again gets it back.
    if (!resize(c, c.aspect(), narrowHalfHeight)) c.halfHeight = sceneHalfHeight_;
}

void CameraResize::follow(engine::Camera& camera) {
    if (auto* resize = camera.object().getComponent<CameraResize>(); resize && resize->cam.get() == &camera)
        resize->apply(camera);
}

void CameraResize::start() {
    if (engine::Camera* c = cam.get()) apply(*c);
}

void CameraResize::update() {
    if (engine::Camera* c = cam.get()) apply(*c);
}

}  // namespace moonshift
