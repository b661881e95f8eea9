// Widens the view of the camera on its object for screens narrower than 0.54 (tall phones).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Camera;
}

class CameraResize : public engine::Component {
public:
    MOONSHIFT_COMPONENT(CameraResize)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // finds the camera
    // The screen's shape is known from the first frame on, so the view is adapted then, once.
    void start() override;

    engine::Ref<engine::Camera> cam;
    // The half-height a narrow screen gets. Our world is drawn at twice the scale the value 6.6 was
    // chosen for (a view 20 units tall on 9:16), so the scene data sets it in proportion.
    float narrowHalfHeight = 6.6f;

    // Applies the rule for an aspect (width / height); true when the view was changed.
    static bool Resize(engine::Camera& camera, float aspect, float narrowHalfHeight);
};
