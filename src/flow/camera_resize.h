// Adapts the view of the camera on its object to the screen's shape.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Camera;
}

namespace moonshift {

// A taller view for screens narrower than 0.54 (tall phones), followed at every change of the window's
// shape.
class CameraResize : public engine::Component {
public:
    MOONSHIFT_COMPONENT(CameraResize)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;   // finds the camera and remembers the view the scene gave it
    void start() override;   // the screen's shape is known from the first frame on
    void update() override;  // a desktop window changes shape at any time

    engine::Ref<engine::Camera> cam;
    // The half-height a narrow screen gets. Our world is drawn at twice the scale the value 6.6 was
    // chosen for (a view 20 units tall on 9:16), so the scene data sets it in proportion.
    float narrowHalfHeight = 6.6f;

    // The tallest of the phone shapes the game is laid out for (9 by 19.5). Narrower windows keep its
    // width and grow taller instead, so the board never loses its sides.
    static constexpr float kTallestShape = 9.0f / 19.5f;

    // Applies the rule for an aspect (width / height); true when the view was changed.
    static bool resize(engine::Camera& camera, float aspect, float narrowHalfHeight);
    // Brings the view of `camera` up to date with its screen, if a CameraResize is on its object.
    // Whoever needs the view first in a frame calls it, so the order of updates does not matter.
    static void follow(engine::Camera& camera);

private:
    void apply(engine::Camera& camera);

    float sceneHalfHeight_ = 0;  // the view of wider screens, as the scene set it
    engine::Vec2 appliedFor_{-1, -1};
};

}  // namespace moonshift
