#include "flow/screen_shape_position.h"

#include <algorithm>
#include <vector>

#include "engine/input/camera.h"
#include "engine/platform/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "flow/camera_resize.h"
#include "ui/button.h"

namespace moonshift {

namespace {

constexpr float kWidestShape = 3.0f / 4.0f;

}  // namespace

void ScreenShapePosition::fields(engine::FieldVisitor& v) {
    v.field("aspect3x4", aspect3x4);
    v.field("aspect2x3", aspect2x3);
    v.field("aspect10x16", aspect10x16);
    v.field("aspect9x16", aspect9x16);
    v.field("aspectTall", aspectTall);
    v.field("anchor", anchor);
}

void ScreenShapePosition::awake() { camera = scene().mainCamera(); }

bool ScreenShapePosition::positionFor(float a, engine::Vec3& out, const char*& logLine) const {
    if (a > 0.72f) {
        logLine = "3/4";
        out = aspect3x4;
    } else if (a > 0.65f) {
        logLine = "2/3";
        out = aspect2x3;
    } else if (a > 0.61f) {
        logLine = "10/16";
        out = aspect10x16 == engine::Vec3{} ? aspect2x3 : aspect10x16;
    } else if (a > 0.54f) {
        logLine = "9/16";
        out = aspect9x16;
    } else if (static_cast<double>(a) < 0.54) {
        // In double precision: only the float nearest 0.54 itself escapes both tests.
        logLine = "iphoneX";
        out = aspectTall;
    } else {
        return false;
    }
    return true;
}

engine::Vec2 ScreenShapePosition::beyondShapes(const engine::Camera& c) {
    return {std::max(0.0f, c.halfWidth() - kWidestShape * c.halfHeight),
            std::max(0.0f, c.halfHeight - c.halfWidth() / CameraResize::kTallestShape)};
}

bool ScreenShapePosition::positionFor(const engine::Camera& c, engine::Vec3& out, const char*& logLine) const {
    if (!positionFor(c.aspect(), out, logLine)) return false;
    const engine::Vec2 beyond = beyondShapes(c);
    out.x += anchor.x * beyond.x;
    out.y += anchor.y * beyond.y;
    return true;
}

void ScreenShapePosition::place(const engine::Camera& c) {
    placedFor_ = c.screenSize;
    placedHalfHeight_ = c.halfHeight;
    if (!(c.screenSize.x > 0 && c.screenSize.y > 0)) return;  // no shape: stay where it is
    engine::Vec3 p;
    const char* line = nullptr;
    if (!positionFor(c, p, line)) return;
    // One line per change of shape, not one per frame of a window being dragged.
    if (line != lastLine_) engine::log(line);
    lastLine_ = line;
    // A button returns to where it rests after a press; that place moves with it.
    if (auto* button = object().getComponent<Button>()) button->setRestPosition(p);
    else object().localPosition = p;
}

void ScreenShapePosition::start() {
    if (!camera) camera = scene().mainCamera();
    if (engine::Camera* c = camera.get()) {
        CameraResize::follow(*c);
        place(*c);
    }
}

void ScreenShapePosition::update() { follow(); }

void ScreenShapePosition::follow() {
    engine::Camera* c = camera.get();
    if (!c) return;
    // The camera's own view may not have caught up with the window in this frame yet.
    CameraResize::follow(*c);
    if (c->screenSize != placedFor_ || c->halfHeight != placedHalfHeight_) place(*c);
}

void ScreenShapePosition::followDownTo(engine::Object& o) {
    std::vector<engine::Object*> chain;
    for (engine::Object* a = &o; a; a = a->parent()) chain.push_back(a);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (auto* layout = (*it)->getComponent<ScreenShapePosition>(); layout && layout->isLive()) layout->follow();
}

}  // namespace moonshift
