/*
 * Runs two endless yoyo tweens for a hint, a scale on the robot and a fade on an arrow made for
 * the occasion. The marker keeps references to both objects and both tweens so that hide can undo
 * what show did.
 */
#include "board/hint_marker.h"

#include <cmath>

#include "board/board_pieces.h"
#include "board/robot.h"
#include "board/spot.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/tween/animate.h"

namespace moonshift {

namespace {
// The arrow stands this far along the way from the robot to the free spot, a little in front.
constexpr float kArrowAlong = 0.5f;
constexpr float kArrowDepth = -4.0f;
}  // namespace

void HintMarker::show(engine::Scene& scene, engine::Object& level, Robot& robot, const Spot& to) {
    // An earlier hint has to go first; its loops never end by themselves, and their handles are
    // overwritten below.
    hide();
    engine::Object& body = robot.object();
    robot_ = &body;
    pulse_ = engine::tween::scale(body, {kPulseScale, kPulseScale, 1}, kPulseSeconds)
                 .setEase(engine::Ease::InOutCubic)
                 .setLoops(-1, engine::LoopType::Yoyo);

    const BoardPieces* pieces = scene.service<BoardPieces>();
    // With no arrow template the robot still pulses, and shown() is true.
    if (!pieces || !pieces->hintArrow) return;
    const engine::Vec3 from = body.position();
    const engine::Vec3 target = to.object().position();
    // The offset gives both the arrow's place and its angle: for (1, 0) the angle is atan2(1, 0)
    // times -57.29578, or -90 degrees, a quarter turn clockwise from up.
    const engine::Vec3 v = target - from;
    // From (0, 0) to a spot at (2, 4, 1) the arrow lands at (1, 2, -3).
    const engine::Vec3 at{from.x + v.x * kArrowAlong, from.y + v.y * kArrowAlong, target.z + kArrowDepth};
    engine::Object& arrow = engine::instantiate(scene, pieces->hintArrow, at, 0, &level);
    // The picture points up; turned towards the free spot.
    arrow.setRotation(std::atan2(v.x, v.y) * -57.29578f);
    arrow_ = &arrow;
    if (auto* sprite = arrow.getComponent<engine::SpriteRenderer>())
        arrowPulse_ = engine::tween::fade(*sprite, 0.35f, kPulseSeconds)
                          .setEase(engine::Ease::InOutCubic)
                          .setLoops(-1, engine::LoopType::Yoyo);
}

void HintMarker::hide() {
    // The tweens end before the scale is reset, or the pulse could overwrite it again.
    pulse_.kill();
    arrowPulse_.kill();
    // The size goes back to exactly 1, not to whatever it was before the hint.
    if (engine::Object* body = robot_.get()) body->localScale = {1, 1, 1};
    if (engine::Object* arrow = arrow_.get()) arrow->destroy();
    robot_ = nullptr;
    arrow_ = nullptr;
}

}  // namespace moonshift
