// The star map's camera drag: dragging empty sky moves a follow target up and down, the camera
// group glides after it, and on release the target is pulled back inside the map's borders.
#pragma once

#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Camera;
}

namespace moonshift {

// The target's limits, in Borders order: largest x, smallest x, largest y, smallest y.
struct StarMapBorders {
    float maxX = 0, minX = 0, maxY = 0, minY = 0;
    // Where a target at `p` is pulled to: x and y each put back inside (z untouched).
    engine::Vec3 clamp(engine::Vec3 p) const;
};

// Lives on the camera group (the parent of the main camera).
//
// Our collision shapes stand at their object's depth, and the group itself stands at the camera's, in
// front of everything. So the group's shape may also sit on a direct child of the group (one that is no
// button), placed behind the planets: presses on planets then reach the planets.
class SmoothFollow : public engine::Component {
public:
    MOONSHIFT_COMPONENT(SmoothFollow)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // checks the borders
    void start() override;  // finds the camera
    void update() override;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Object> target;
    float smoothTime = 0.3f;

private:
    engine::Vec2 velocity;

public:
    bool active = true;
    bool isClicked = false;

private:
    engine::Vec3 lastMousePos;
    engine::Vec3 currentMousePos;

public:
    float speed = 0;
    std::vector<float> borders;  // [0] largest x, [1] smallest x, [2] largest y, [3] smallest y

private:
    void checkPointer();
    void clickCamera();
    void dragCamera();
    void pullBackInside();
    void glide();
    bool hitsStarMap() const;
    engine::Vec3 pointerInWorld() const;
};

}  // namespace moonshift
