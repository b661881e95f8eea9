/*
 * Tests points against circles and boxes and finds the shape under a tap. The ray cast turns the
 * screen point into one world point, then asks the live colliders not behind the camera whether
 * they contain it. Circles answer in world units, boxes in their object's local frame.
 */
#include "engine/input/collider.h"

#include <cmath>

#include "engine/input/camera.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
// The point in the object's own (unscaled, unrotated) frame.
Vec2 toLocal(const Object& o, Vec2 p) {
    // A 2D point has no depth, so it borrows the object's own z to lie in the object's plane.
    const Vec3 l = o.inverseTransformPoint({p.x, p.y, o.position().z});
    return {l.x, l.y};
}
}  // namespace

void CircleCollider::fields(FieldVisitor& v) {
    v.size("radius", radius);
    v.field("offset", offset);
    v.field("enabled", enabled);
}

bool CircleCollider::contains(Vec2 p) const {
    // Radius in world units follows the larger of the two horizontal scales, like a sphere would.
    const Vec3 s = object().lossyScale();
    // Absolute values keep a mirrored object's radius positive: radius 0.5 at scale (-2, 1) gives
    // 1.
    const float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    const Vec3 c = object().transformPoint({offset.x, offset.y, 0});
    const float dx = p.x - c.x, dy = p.y - c.y;
    return dx * dx + dy * dy <= r * r;
}

void BoxCollider::fields(FieldVisitor& v) {
    v.size("size", size);
    v.field("offset", offset);
    v.field("enabled", enabled);
}

bool BoxCollider::contains(Vec2 p) const {
    const Vec2 l = toLocal(object(), p);
    return std::fabs(l.x - offset.x) <= size.x * 0.5f && std::fabs(l.y - offset.y) <= size.y * 0.5f;
}

Collider* raycast(const Scene& scene, const Camera& camera, Vec2 screenPoint) {
    const Vec3 w = camera.screenToWorld(screenPoint);
    const float camZ = camera.object().position().z;
    Collider* best = nullptr;
    float bestZ = 0;
    for (Component* c : scene.components()) {
        auto* col = dynamic_cast<Collider*>(c);
        if (!col || !col->isLive()) continue;
        const float z = col->object().position().z;
        if (z < camZ) continue;  // behind the camera
        if (!col->contains({w.x, w.y})) continue;
        // The <= hands a tie to the later component: depths 5, 3, 3 end with the third.
        if (!best || z <= bestZ) {
            best = col;
            bestZ = z;
        }
    }
    return best;
}

}  // namespace engine
