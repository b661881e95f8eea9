/*
 * Runs the repeating motions of decoration parts as routines that wait on tweens. Each cycle ends
 * by calling startAnimation, and the new routine returns at once if `animate` has been cleared, so
 * clearing it lets the current cycle finish. Bob detects a running cycle by its single tween, the
 * others by a flag held across several tweens.
 */
#include "board/motion.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"

namespace moonshift {

void Motion::fields(engine::FieldVisitor& v) { v.field("animate", animate); }

void Motion::startAnimation() { scene().startRoutine(object(), doAnimation()); }

void Bob::fields(engine::FieldVisitor& v) {
    Motion::fields(v);
    v.field("y", y);
}

engine::Routine Bob::doAnimation() {
    if (!animate || tween.isPlaying()) co_return;
    // Up by y and back down: one linear half-second, played forth and back.
    tween = engine::tween::moveLocalY(object(), y, 0.5f)
                .setRelative()
                .setEase(engine::Ease::Linear)
                .setLoops(2, engine::LoopType::Yoyo);
    co_await engine::until(tween);
    startAnimation();
}

engine::Routine Sway::doAnimation() {
    if (!animate || isPlaying) co_return;
    isPlaying = true;
    // The two relative moves cancel out, +0.2 and then -0.2, so repeated cycles do not drift.
    tween = engine::tween::moveLocalX(object(), 0.2f, 1.0f).setRelative();
    co_await engine::until(tween);
    tween = engine::tween::moveLocalX(object(), -0.2f, 1.0f).setRelative();
    co_await engine::until(tween);
    // Cleared before the restart, since the new routine would otherwise find it set and end the
    // motion.
    isPlaying = false;
    startAnimation();
}

engine::Routine Rock::doAnimation() {
    if (!animate || isPlaying) co_return;
    isPlaying = true;
    // Unlike the moves of the other parts, these turns are not set relative: 25, -25, then 0, in
    // 1.5 seconds altogether.
    tween = engine::tween::rotate(object(), 25.0f, 0.5f);
    co_await engine::until(tween);
    tween = engine::tween::rotate(object(), -25.0f, 0.5f).setEase(engine::Ease::InBack);
    co_await engine::until(tween);
    tween = engine::tween::rotate(object(), 0.0f, 0.5f).setEase(engine::Ease::OutBack);
    co_await engine::until(tween);
    isPlaying = false;
    startAnimation();
}

engine::Routine HopMotion::doAnimation() {
    if (!animate || isPlaying) co_return;
    isPlaying = true;
    // A slow rise of 1.3 seconds and a bouncing fall of 0.7 make a two-second cycle.
    tween = engine::tween::moveLocalY(object(), 0.2f, 1.3f).setRelative();
    co_await engine::until(tween);
    tween = engine::tween::moveLocalY(object(), -0.2f, 0.7f).setRelative().setEase(engine::Ease::OutBounce);
    co_await engine::until(tween);
    isPlaying = false;
    startAnimation();
}

}  // namespace moonshift
