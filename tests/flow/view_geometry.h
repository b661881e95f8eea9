// Where things stand in the window: the camera's view in world units, whether a shape lies wholly
// inside it or in one of its corners, and a tap that only reaches what the window shows.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/math/vec.h"
#include "engine/scene/object.h"

struct ViewRect {
    float left = 0, right = 0, bottom = 0, top = 0;

    static ViewRect of(const engine::Camera& cam) {
        const engine::Vec3 c = cam.object().position();
        return {c.x - cam.halfWidth(), c.x + cam.halfWidth(), c.y - cam.halfHeight, c.y + cam.halfHeight};
    }
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    // A round shape of `radius` around `p` lies wholly inside.
    bool holds(engine::Vec3 p, float radius = 0) const {
        return p.x - radius >= left && p.x + radius <= right && p.y - radius >= bottom && p.y + radius <= top;
    }
    // No part of a shape of this half-size around `p` lies inside.
    bool misses(engine::Vec3 p, engine::Vec2 halfSize) const {
        return p.x + halfSize.x <= left || p.x - halfSize.x >= right || p.y + halfSize.y <= bottom ||
               p.y - halfSize.y >= top;
    }
};

// Which corner a shape keeps to: -1 left or bottom, 1 right or top.
struct Corner {
    int x, y;
};

// Inside the view and no further than `reach` world units from the two edges of its corner.
inline ::testing::AssertionResult inCorner(const ViewRect& v, engine::Vec3 p, Corner c, float radius,
                                           float reach = 2.2f) {
    const float fromX = c.x > 0 ? v.right - p.x : p.x - v.left;
    const float fromY = c.y > 0 ? v.top - p.y : p.y - v.bottom;
    if (v.holds(p, radius) && fromX <= reach && fromY <= reach) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << p.x << ", " << p.y << "), " << fromX << " and " << fromY
                                         << " from the corner's edges, in a view from (" << v.left << ", " << v.bottom
                                         << ") to (" << v.right << ", " << v.top << ")";
}

// Taps the object where the window shows it; fails (and does not tap) when it lies outside the window.
inline ::testing::AssertionResult tapOnScreen(engine::HeadlessHarness& h, const engine::Object& o) {
    engine::Camera* cam = h.scene->mainCamera();
    if (!cam) return ::testing::AssertionFailure() << "no camera";
    cam->screenSize = h.backend.screenSize();
    const engine::Vec2 s = cam->worldToScreen(o.position());
    const engine::Vec2 size = h.backend.screenSize();
    if (!(s.x >= 0 && s.x <= size.x && s.y >= 0 && s.y <= size.y))
        return ::testing::AssertionFailure() << o.name << " is at (" << s.x << ", " << s.y << ") px, outside the "
                                             << size.x << "x" << size.y << " window";
    h.tapScreen(s);
    return ::testing::AssertionSuccess();
}
