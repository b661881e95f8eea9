// Places its object for the screen's shape, once: one local position for each of five shapes from
// 3:4 to the tall phones.
#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Camera;
}

class ChangePosition : public engine::Component {
public:
    MOONSHIFT_COMPONENT(ChangePosition)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // finds the main camera
    // The screen's shape is known from the first frame on, so the object is placed then, once.
    void start() override;

    engine::Ref<engine::Camera> cameraObj;
    engine::Vec3 _3zu4;
    engine::Vec3 _2zu3;
    engine::Vec3 _10zu16;
    engine::Vec3 _9zu16;
    engine::Vec3 _iphoneX;

    // The position for an aspect (width / height) and its log line; false (and no line) when the
    // position stays as it is.
    bool PositionFor(float aspect, engine::Vec3& out, const char*& logLine) const;
};
