/*
 * Pauses the object's animator at start and resumes it from a routine after a random wait, so
 * objects started together drift apart.
 */
#include "board/animator_delay.h"

#include "engine/platform/random.h"
#include "engine/render/animator.h"
#include "engine/scene/scene.h"

namespace moonshift {

void AnimatorDelay::start() {
    auto* animator = object().getComponent<engine::Animator>();
    if (!animator) return;
    animator->setPlaying(false);
    scene().startRoutine(object(), delayAnimator());
}

engine::Routine AnimatorDelay::delayAnimator() {
    co_await engine::wait(engine::random().range(0.1f, 4.8f));
    // Looked up afresh, since the animator may have gone during the wait.
    if (auto* animator = object().getComponent<engine::Animator>()) animator->setPlaying(true);
}

}  // namespace moonshift
