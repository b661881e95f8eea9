// Collision shapes that taps are cast against: a circle or a box in the object's plane.
#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class Collider : public Component {
public:
    Vec2 offset;  // from the object's position, in local units
    // Whether a world point in the view plane lies inside the shape.
    virtual bool contains(Vec2 worldPoint) const = 0;
};

class CircleCollider : public Collider {
public:
    MOONSHIFT_COMPONENT(CircleCollider)
    void fields(FieldVisitor& v) override;
    float radius = 0.5f;
    bool contains(Vec2 worldPoint) const override;
};

class BoxCollider : public Collider {
public:
    MOONSHIFT_COMPONENT(BoxCollider)
    void fields(FieldVisitor& v) override;
    Vec2 size{1, 1};
    bool contains(Vec2 worldPoint) const override;
};

class Scene;
class Camera;

// The nearest enabled shape of a live object under a screen point, seen from `camera`.
// Nearest means smallest depth in front of the camera; among equal depths the newest wins.
Collider* raycast(const Scene& scene, const Camera& camera, Vec2 screenPoint);

}  // namespace engine
