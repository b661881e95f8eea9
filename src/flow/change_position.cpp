#include "flow/change_position.h"

#include <algorithm>
#include <vector>

#include "engine/input/camera.h"
#include "engine/platform/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "flow/camera_resize.h"
#include "ui/button.h"

namespace {

constexpr float kWidestShape = 3.0f / 4.0f;

}  // namespace

void ChangePosition::fields(engine::FieldVisitor& v) {
    v.field("_3zu4", _3zu4);
    v.field("_2zu3", _2zu3);
    v.field("_10zu16", _10zu16);
    v.field("_9zu16", _9zu16);
    v.field("_iphoneX", _iphoneX);
    v.field("anchor", anchor);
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

engine::Vec2 ChangePosition::beyondShapes(const engine::Camera& c) {
    return {std::max(0.0f, c.halfWidth() - kWidestShape * c.halfHeight),
            std::max(0.0f, c.halfHeight - c.halfWidth() / CameraResize::kTallestShape)};
}

bool ChangePosition::PositionFor(const engine::Camera& c, engine::Vec3& out, const char*& logLine) const {
    if (!PositionFor(c.aspect(), out, logLine)) return false;
    const engine::Vec2 beyond = beyondShapes(c);
    out.x += anchor.x * beyond.x;
    out.y += anchor.y * beyond.y;
    return true;
}

void ChangePosition::place(const engine::Camera& c) {
    placedFor_ = c.screenSize;
    placedHalfHeight_ = c.halfHeight;
    if (!(c.screenSize.x > 0 && c.screenSize.y > 0)) return;  // no shape: stay where it is
    engine::Vec3 p;
    const char* line = nullptr;
    if (!PositionFor(c, p, line)) return;
    // One line per change of shape, not one per frame of a window being dragged.
    if (line != lastLine_) engine::log(line);
    lastLine_ = line;
    // A button returns to where it rests after a press; that place moves with it.
    if (auto* button = object().getComponent<moonshift::Button>()) button->setRestPosition(p);
    else object().localPosition = p;
}

void ChangePosition::start() {
    if (!cameraObj) cameraObj = scene().mainCamera();
    if (engine::Camera* c = cameraObj.get()) {
        CameraResize::follow(*c);
        place(*c);
    }
}

void ChangePosition::update() { follow(); }

void ChangePosition::follow() {
    engine::Camera* c = cameraObj.get();
    if (!c) return;
    // The camera's own view may not have caught up with the window in this frame yet.
    CameraResize::follow(*c);
    if (c->screenSize != placedFor_ || c->halfHeight != placedHalfHeight_) place(*c);
}

void ChangePosition::followDownTo(engine::Object& o) {
    std::vector<engine::Object*> chain;
    for (engine::Object* a = &o; a; a = a->parent()) chain.push_back(a);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (auto* layout = (*it)->getComponent<ChangePosition>(); layout && layout->isLive()) layout->follow();
}
