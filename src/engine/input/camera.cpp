/*
 * Converts between screen pixels and world points; the two directions undo each other up to
 * rounding, since one scales, flips y and turns by the camera's angle, and the other turns back
 * before it scales.
 */
#include "engine/input/camera.h"

#include <cmath>

#include "engine/scene/fields.h"

namespace engine {

void Camera::fields(FieldVisitor& v) {
    v.size("halfHeight", halfHeight);
    v.field("background", background);
}

// The camera's own rotation turns the view; screen y grows downwards.
Vec3 Camera::screenToWorld(Vec2 s) const {
    const float ppu = pixelsPerUnit();
    // On a 540 x 960 screen with half height 8, ppu is 60, so pixel (540, 0) gives vx 4.5 and vy
    // 8.
    const float vx = (s.x - screenSize.x * 0.5f) / ppu;
    const float vy = (screenSize.y * 0.5f - s.y) / ppu;
    const float r = object().rotation() * kDegToRad;
    const Vec3 c = object().position();
    return {c.x + vx * std::cos(r) - vy * std::sin(r), c.y + vx * std::sin(r) + vy * std::cos(r), c.z};
}

Vec2 Camera::worldToScreen(Vec3 w) const {
    const float ppu = pixelsPerUnit();
    const Vec3 c = object().position();
    const float r = -object().rotation() * kDegToRad;
    const float dx = w.x - c.x, dy = w.y - c.y;
    const float vx = dx * std::cos(r) - dy * std::sin(r);
    const float vy = dx * std::sin(r) + dy * std::cos(r);
    return {screenSize.x * 0.5f + vx * ppu, screenSize.y * 0.5f - vy * ppu};
}

}  // namespace engine
