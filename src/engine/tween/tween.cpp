/*
 * Drives one tween from its elapsed time: it waits out the delay, captures the start value, then
 * applies eased progress until the loops are used up. Once complete or killed, a tween ignores
 * further advances.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/time/clock.h"

namespace engine {

float TweenCore::totalLength() const {
    if (loops < 0) return 1e30f;
    return delay + duration * static_cast<float>(loops < 1 ? 1 : loops);
}

void TweenCore::finish() {
    complete = true;
    if (onComplete) {
        // Moved out first, so the callback can set a new onComplete without destroying the
        // function being run.
        auto callback = std::move(onComplete);
        onComplete = nullptr;
        callback();
    }
}

bool TweenCore::advanceTo(float elapsed) {
    if (complete || killed) return false;
    if (target && !target->alive) {
        killed = true;
        return false;
    }
    if (elapsed + kTimeEpsilon < delay) return true;
    // Captured after the delay, so the tween starts from the value the property has by then.
    if (!started) {
        started = true;
        begin();
    }
    const float t = elapsed - delay;
    const int loopCount = loops < 1 ? 1 : loops;
    if (loops >= 0 && (duration <= 0 || t + kTimeEpsilon >= duration * static_cast<float>(loopCount))) {
        // The last loop's end: forward for restarts and odd yoyo counts, back home otherwise.
        const bool endsBack = loopType == LoopType::Yoyo && loopCount % 2 == 0;
        apply(endsBack ? easing(0.0f) : easing(1.0f));
        finish();
        return false;
    }
    // With duration 2 and t = 2.5, loopIndex is 1 and local 0.25; Yoyo turns that into 0.75.
    const float loopIndex = std::floor(t / duration);
    float local = (t - loopIndex * duration) / duration;
    if (loopType == LoopType::Yoyo && static_cast<long long>(loopIndex) % 2 == 1) local = 1 - local;
    apply(easing(local));
    return true;
}

void TweenRef::kill(bool completeIt) {
    if (!core_ || !core_->isPlaying()) return;
    if (completeIt) {
        // An endless tween has no end to jump to: it goes to the start of its first loop and is
        // killed without its callback.
        core_->advanceTo(core_->loops < 0 ? core_->delay : core_->totalLength());
        if (!core_->complete) core_->killed = true;
    } else {
        core_->killed = true;
    }
}

}  // namespace engine
