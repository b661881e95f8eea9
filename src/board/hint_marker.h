// What a hint shows on the board: the robot that moves next pulses, and an arrow beside it points to
// the free spot. It stays until the position changes.
#pragma once

#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace moonshift {

class Robot;
class Spot;

class HintMarker {
public:
    // Shows the hint for `robot`, whose next move is into `to`; the arrow (when the scene's board
    // pieces have one) is made under `level`.
    void show(engine::Scene& scene, engine::Object& level, Robot& robot, const Spot& to);
    // Takes it away, the robot back at its own size.
    void hide();
    bool shown() const { return robot_.get() != nullptr; }
    const engine::Object* arrow() const { return arrow_.get(); }

    // The pulse: the robot grows to this scale and back, again and again.
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.4f;

private:
    engine::Ref<engine::Object> robot_;
    engine::Ref<engine::Object> arrow_;
    engine::TweenRef pulse_;
    engine::TweenRef arrowPulse_;
};

}  // namespace moonshift
