/*
 * Moves, animates and gives sounds to one robot, while the Level it joined holds the play state.
 * joinLevel stores the level and the robot's number; spot and onPress work through that reference,
 * so without a level spot gives null and a press does nothing. glideTo and placeOn share one tween
 * handle, and both kill a running glide before they move the object.
 */
#include "board/robot.h"

#include "audio/sound_effects.h"
#include "board/level.h"
#include "board/spot.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"
#include "engine/tween/sequence.h"

namespace moonshift {

namespace {
// Null both for an unset body and for a body without an animator, so callers need one test.
engine::Animator* animatorOf(const engine::Ref<engine::Object>& body) {
    return body ? body->getComponent<engine::Animator>() : nullptr;
}
}  // namespace

void Robot::fields(engine::FieldVisitor& v) {
    v.field("color", color, colorTypeNames());
    v.formerly("body", "Body");
    v.field("body", body);
    v.formerly("shadow", "Shadow");
    v.field("shadow", shadow);
}

void Robot::awake() { object().name = std::string("Robot ") + board::colorName(color); }

void Robot::joinLevel(Level& level, int number) {
    level_ = &level;
    number_ = number;
}

Spot* Robot::spot() const {
    const Level* level = level_.get();
    return level ? level->spotOf(number_) : nullptr;
}

void Robot::checkHappy() {
    const Spot* on = spot();
    // With no spot the flag keeps its last value.
    if (!on) return;
    if (auto* animator = animatorOf(body)) animator->setBool("happy", on->color == color);
}

void Robot::enableAnimator() {
    if (auto* animator = animatorOf(body)) animator->setPlaying(true);
}

void Robot::disableAnimator() {
    if (auto* animator = animatorOf(body)) animator->setPlaying(false);
}

void Robot::onPress() {
    if (Level* level = level_.get()) level->tap(*this);
}

void Robot::placeOn(const Spot& spot) {
    glide_.kill();
    object().setPosition(spot.object().position() + engine::Vec3{0, 0, -1});
}

void Robot::glideTo(const Spot& target) {
    glide_.kill();
    // Ends at z -3 from the spot, where placeOn uses -1.
    glide_ = engine::tween::move(object(), target.object().position() + engine::Vec3{0, 0, -3}, 0.5f)
                 .setEase(engine::Ease::OutQuad);
    if (SoundEffects* sounds = scene().service<SoundEffects>()) sounds->playMoveSound();
}

engine::Routine Robot::noMoveAnimation() {
    // A second call during a wobble ends here, so relative offsets never overlap.
    if (isPlaying) co_return;
    isPlaying = true;
    if (SoundEffects* sounds = scene().service<SoundEffects>()) sounds->playNogoSound();
    engine::Object& o = object();
    engine::Sequence wobble(o);
    // The offsets cancel out: 0.1 - 0.2 + 0.1 = 0.
    wobble.append(engine::tween::moveLocalX(o, 0.1f, 0.1f).setRelative().setEase(engine::Ease::OutBack));
    wobble.append(engine::tween::moveLocalX(o, -0.2f, 0.15f).setRelative().setEase(engine::Ease::OutBack));
    wobble.append(engine::tween::moveLocalX(o, 0.1f, 0.1f).setRelative().setEase(engine::Ease::OutBounce));
    // Outlasts the three steps, which take 0.1 + 0.15 + 0.1 = 0.35 seconds.
    co_await engine::wait(0.7f);
    isPlaying = false;
}

}  // namespace moonshift
