#include "flow/camera_resize.h"

#include "engine/input/camera.h"
#include "engine/scene/fields.h"

void CameraResize::fields(engine::FieldVisitor& v) { v.field("narrowHalfHeight", narrowHalfHeight); }

void CameraResize::awake() { cam = object().getComponent<engine::Camera>(); }

bool CameraResize::Resize(engine::Camera& camera, float aspect, float narrow) {
    if (!(aspect < 0.54f)) return false;
    camera.halfHeight = narrow;
    return true;
}

void CameraResize::start() {
    if (engine::Camera* c = cam.get()) Resize(*c, c->aspect(), narrowHalfHeight);
}
