#include "flow/change_position.h"

#include "engine/input/camera.h"
#include "engine/platform/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

void ChangePosition::fields(engine::FieldVisitor& v) {
    v.field("_3zu4", _3zu4);
    v.field("_2zu3", _2zu3);
    v.field("_10zu16", _10zu16);
    v.field("_9zu16", _9zu16);
    v.field("_iphoneX", _iphoneX);
}

void ChangePosition::awake() { cameraObj = scene().mainCamera(); }

bool ChangePosition::PositionFor(float a, engine::Vec3& out, const char*& logLine) const {
    if (a > 0.72f) {
        logLine = "3/4";
        out = _3zu4;
    } else if (a > 0.65f) {
        logLine = "2/3";
        out = _2zu3;
    } else if (a > 0.61f) {
        logLine = "10/16";
        out = _10zu16 == engine::Vec3{} ? _2zu3 : _10zu16;
    } else if (a > 0.54f) {
        logLine = "9/16";
        out = _9zu16;
    } else if (static_cast<double>(a) < 0.54) {
        // In double precision: only the float nearest 0.54 itself escapes both tests.
        logLine = "iphoneX";
        out = _iphoneX;
    } else {
        return false;
    }
    return true;
}

void ChangePosition::start() {
    if (!cameraObj) cameraObj = scene().mainCamera();
    const engine::Camera* c = cameraObj.get();
    if (!c) return;
    engine::Vec3 p;
    const char* line = nullptr;
    if (!PositionFor(c->aspect(), p, line)) return;
    engine::log(line);
    object().localPosition = p;
}
