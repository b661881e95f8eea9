// The list of running tweens of a scene, advanced once per frame by the frame loop.
#pragma once

#include <memory>
#include <vector>

#include "engine/time/clock.h"
#include "engine/tween/tween.h"

namespace engine {

class Object;

class Tweens {
public:
    explicit Tweens(const Clock& clock) : clock_(clock) {}

    // Starts a tween now: its delay and duration count from this moment of game time.
    TweenRef add(std::shared_ptr<TweenCore> tween);
    // Advances every tween to the current time and runs the callbacks of those that ended.
    void advance();
    // Kills every tween whose target is this object (no callbacks).
    void killTweensOf(const Object& target);
    std::size_t count() const { return active_.size(); }
    const Clock& clock() const { return clock_; }

private:
    const Clock& clock_;
    std::vector<std::shared_ptr<TweenCore>> active_;
};

}  // namespace engine
