/*
 * Shows one piece and passes its taps to the level, which decides about them. The piece keeps only
 * its level and its number there, and asks the level for its spot whenever it needs it. Placing
 * and gliding move just the object and share one tween, so a new placement ends the glide before
 * it.
 */
#include "board/item.h"

#include "audio/sound_effects.h"
#include "board/base.h"
#include "board/level_manager.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"
#include "engine/tween/sequence.h"

namespace {
engine::Animator* animatorOf(const engine::Ref<engine::Object>& body) {
    return body ? body->getComponent<engine::Animator>() : nullptr;
}
}  // namespace

void Item::fields(engine::FieldVisitor& v) {
    v.field("color", color, colorTypeNames());
    v.field("Body", Body);
    v.field("Shadow", Shadow);
}

void Item::awake() { object().name = std::string("Robot ") + board::colorName(color); }

void Item::joinLevel(::LevelManager& level, int number) {
    // Until a level is set, spot returns null and both checkHappy and onPress do nothing.
    level_ = &level;
    number_ = number;
}

Base* Item::spot() const {
    const ::LevelManager* level = level_.get();
    return level ? level->spotOf(number_) : nullptr;
}

void Item::checkHappy() {
    const Base* base = spot();
    // Off the board the animator keeps its last happy value.
    if (!base) return;
    if (auto* animator = animatorOf(Body)) animator->setBool("happy", base->color == color);
}

void Item::enableAnimator() {
    if (auto* animator = animatorOf(Body)) animator->setPlaying(true);
}

void Item::disableAnimator() {
    if (auto* animator = animatorOf(Body)) animator->setPlaying(false);
}

void Item::onPress() {
    if (::LevelManager* level = level_.get()) level->tap(*this);
}

void Item::placeOn(const Base& base) {
    // A glide left running would go on writing the position and pull the piece away again.
    glide_.kill();
    object().setPosition(base.object().position() + engine::Vec3{0, 0, -1});
}

void Item::glideTo(const Base& target) {
    glide_.kill();
    // The end point is read once, so a spot that moves during the half second is not followed.
    glide_ = engine::tween::move(object(), target.object().position() + engine::Vec3{0, 0, -3}, 0.5f)
                 .setEase(engine::Ease::OutQuad);
    if (SoundEffects* sounds = scene().service<SoundEffects>()) sounds->PlayMoveSound();
}

engine::Routine Item::NoMoveAnimation() {
    // A call during the wobble is dropped without sound, which keeps relative moves from
    // overlapping and shifting the piece.
    if (isPlaying) co_return;
    isPlaying = true;
    if (SoundEffects* sounds = scene().service<SoundEffects>()) sounds->PlayNogoSound();
    engine::Object& o = object();
    engine::Sequence wobble(o);
    // The three relative moves add up to zero (0.1 - 0.2 + 0.1), so the piece ends where it began,
    // after 0.35 s.
    wobble.append(engine::tween::moveLocalX(o, 0.1f, 0.1f).setRelative().setEase(engine::Ease::OutBack));
    wobble.append(engine::tween::moveLocalX(o, -0.2f, 0.15f).setRelative().setEase(engine::Ease::OutBack));
    wobble.append(engine::tween::moveLocalX(o, 0.1f, 0.1f).setRelative().setEase(engine::Ease::OutBounce));
    // Longer than the 0.35 s of the moves, so the flag clears only once the piece is back at rest.
    co_await engine::wait(0.7f);
    isPlaying = false;
}
