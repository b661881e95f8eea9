// Jitters its object for a while after it is created, then snaps it back to its parent's centre.
#pragma once

#include "engine/scene/component.h"

class CameraShake : public engine::Component {
public:
    MOONSHIFT_COMPONENT(CameraShake)
    void fields(engine::FieldVisitor& v) override;
    void update() override;

    float shakeAmount = 0.7f;
    float decreaseFactor = 1.0f;
    float shake = 4.0f;  // seconds of shaking left

    bool isShaking() const { return i == 1; }

private:
    int i = 0;
};
