/*
 * Turns vertical pointer drags into movement of a separate target and lets this object glide after
 * it. An update that is not held back handles the pointer first, which may move the target, and
 * then damps x and y toward wherever the target stands. The flag isClicked spans one drag, from a
 * press that hits the map to the release. The target may pass the borders during the drag, as they
 * are applied only on release.
 */
#include "progress/smooth_follow.h"

#include "bridge/game_host.h"
#include "game/game.h"

#include <string>

#include "engine/input/camera.h"
#include "engine/input/collider.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_data_error.h"
#include "progress/level_launcher.h"
#include "progress/smooth_damp.h"
#include "ui/button.h"

namespace moonshift {

// Relies on each largest value being no less than its smallest, which awake checks for the scene's
// numbers.
engine::Vec3 StarMapBorders::clamp(engine::Vec3 p) const {
    if (p.x > maxX) p.x = maxX;
    else if (p.x < minX) p.x = minX;
    if (p.y > maxY) p.y = maxY;
    else if (p.y < minY) p.y = minY;
    return p;
}

void SmoothFollow::fields(engine::FieldVisitor& v) {
    v.field("target", target);
    v.field("smoothTime", smoothTime);
    v.field("active", active);
    v.field("speed", speed);
    v.formerly("borders", "Borders");
    v.field("borders", borders);
}

void SmoothFollow::awake() {
    const std::string where = "SmoothFollow.Borders of \"" + object().name + "\"";
    // An empty list is allowed and means no limits: pullBackInside then leaves the target where it
    // is.
    if (borders.empty()) return;
    if (borders.size() != 4)
        throw engine::SceneDataError("(scene)", where,
                                     "expected 4 numbers [largest x, smallest x, largest y, smallest y], found " +
                                         std::to_string(borders.size()));
    // Equal values pass and pin that axis: [0, 0, 50, -10] holds x at 0 and lets y run from -10 to
    // 50.
    if (borders[0] < borders[1] || borders[2] < borders[3])
        throw engine::SceneDataError("(scene)", where, "a largest value lies below its smallest one");
}

void SmoothFollow::start() { cam = scene().mainCamera(); }

void SmoothFollow::update() {
    if (!active) return;
    // The map holds still while the screen changes.
    if (gameOf(scene()).screens().changing()) return;
    if (!cam) cam = scene().mainCamera();  // a camera made after the group started
    checkPointer();
    glide();
}

engine::Vec3 SmoothFollow::pointerInWorld() const {
    engine::Vec3 p = cam ? cam->screenToWorld(scene().pointer().position) : engine::Vec3{};
    p.z = 0;
    return p;
}

bool SmoothFollow::hitsStarMap() const {
    if (!cam) return false;
    engine::Collider* hit = engine::raycast(scene(), *cam, scene().pointer().position);
    if (!hit) return false;
    const engine::Object& shape = hit->object();
    if (&shape == &object()) return true;
    return shape.parent() == &object() && !shape.getComponent<Button>();
}

void SmoothFollow::checkPointer() {
    const auto& pointer = scene().pointer();
    // At most one branch runs per update, so the press only records a starting point and movement
    // begins in a later update. A press that misses the map leaves isClicked false, and holding it
    // then drags nothing. The release branch does not ask for a drag, so it also pulls back a
    // target that other code placed outside.
    if (pointer.down && !isClicked) clickCamera();
    else if (pointer.held && isClicked) dragCamera();
    else if (pointer.up) pullBackInside();
}

void SmoothFollow::clickCamera() {
    if (!hitsStarMap()) return;
    isClicked = true;
    lastMousePos = pointerInWorld();
}

void SmoothFollow::dragCamera() {
    currentMousePos = pointerInWorld();
    const engine::Vec3 d = currentMousePos - lastMousePos;
    lastMousePos = currentMousePos;
    if (engine::Object* t = target.get()) {
        engine::Vec3 p = t->position();
        // The minus moves the target against the pointer: at speed 2, a pointer that rises by 0.5
        // lowers the target by 1.
        p.y += -d.y * speed;
        t->setPosition(p);
    }
}

void SmoothFollow::pullBackInside() {
    engine::Object* t = target.get();
    if (t && borders.size() == 4)
        t->setPosition(StarMapBorders{borders[0], borders[1], borders[2], borders[3]}.clamp(t->position()));
    isClicked = false;
}

void SmoothFollow::glide() {
    const engine::Object* t = target.get();
    if (!t) return;
    const engine::Vec3 goal = t->position();
    engine::Vec3 p = object().position();
    const float dt = clock().delta;
    // The damping updates velocity by reference, so each axis carries its own speed into the next
    // frame; z is left alone.
    p.x = smoothDamp(p.x, goal.x, velocity.x, smoothTime, dt);
    p.y = smoothDamp(p.y, goal.y, velocity.y, smoothTime, dt);
    object().setPosition(p);
}

}  // namespace moonshift
