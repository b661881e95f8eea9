#include "engine/render/animator.h"

#include <cmath>
#include <cstdint>

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"

namespace engine {

void Animator::fields(FieldVisitor& v) {
    v.field("flags", flagNames);
    std::vector<std::string> clipFlags, clipMotions;
    std::vector<int> whens;
    std::vector<float> amplitudes, periods;
    for (const auto& c : clips) {
        clipFlags.push_back(c.flag);
        whens.push_back(c.when ? 1 : 0);
        amplitudes.push_back(c.amplitude);
        periods.push_back(c.period);
    }
    std::vector<MotionKind> motions;
    std::vector<std::string> targets;
    for (const auto& c : clips) {
        motions.push_back(c.motion);
        targets.push_back(c.target);
    }
    // Clips are given as parallel lists: "clipFlags", "clipWhen" (1/0), "clipMotions", ...
    v.field("clipFlags", clipFlags);
    v.field("clipWhen", whens);
    v.field("clipMotions", motions, {"None", "Bob", "Sway", "Rock", "Pulse", "Squash", "Show"});
    v.field("clipTargets", targets);
    v.field("clipAmplitudes", amplitudes);
    v.field("clipPeriods", periods);
    clips.clear();
    const std::size_t n = motions.size();
    for (std::size_t i = 0; i < n; ++i) {
        AnimatorClip c;
        c.motion = motions[i];
        if (i < clipFlags.size()) c.flag = clipFlags[i];
        if (i < whens.size()) c.when = whens[i] != 0;
        if (i < amplitudes.size()) c.amplitude = amplitudes[i];
        if (i < periods.size() && periods[i] > 0) c.period = periods[i];
        if (i < targets.size()) c.target = targets[i];
        clips.push_back(c);
    }
    v.field("playing", playing_);
    v.field("step", step);
}

bool Animator::getBool(const std::string& flag) const {
    auto it = flags_.find(flag);
    return it != flags_.end() && it->second;
}

void Animator::start() {
    for (const auto& f : flagNames) flags_.emplace(f, false);
    if (step > 0) scene().startRoutine(object(), wakeForSteps());
}

// Nothing but a wait to each step: a frame loop that sleeps through still frames wakes for the next pose.
Routine Animator::wakeForSteps() {
    Ref<Animator> self(this);
    while (self && self->step > 0) {
        const double now = self->clock().now;
        const double next = (std::floor(now / self->step) + 1) * self->step;
        co_await wait(static_cast<float>(next - now));
    }
}

void Animator::applyRest() {
    if (!hasRest_) return;
    object().localPosition = restPosition_;
    object().localRotation = restRotation_;
    object().localScale = restScale_;
}

void Animator::setPlaying(bool on) {
    if (on == playing_) return;
    if (!on) applyRest();
    playing_ = on;
    hasRest_ = false;
    phase_ = 0;
    posedAt_ = -1;
}

void Animator::update() {
    if (!playing_) return;
    Object& o = object();
    if (!hasRest_) {
        // Others may move the object while the animator is off; its rest is where it is now.
        restPosition_ = o.localPosition;
        restRotation_ = o.localRotation;
        restScale_ = o.localScale;
        hasRest_ = true;
    }
    phase_ += clock().delta;
    // Which clips play: Show clips take effect at once; a motion that starts or stops is posed at
    // once too, so a stepped motion never lags behind what made it start.
    std::uint64_t playingClips = 0;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const AnimatorClip& c = clips[i];
        const bool on = c.flag.empty() || getBool(c.flag) == c.when;
        if (c.motion == MotionKind::Show) {
            if (Object* child = o.findChild(c.target)) child->setActive(on);
        } else if (on && i < 64) {
            playingClips |= std::uint64_t{1} << i;
        }
    }
    const bool clipsChanged = playingClips != playingClips_;
    playingClips_ = playingClips;
    // Steps on the game's clock, not on each animator's phase: every stepped motion of the screen
    // changes in the same frames.
    if (step > 0) {
        const double posed = std::floor(clock().now / step);
        if (posed == posedAt_ && !clipsChanged) return;
        posedAt_ = posed;
    }
    const float at = phase_;
    Vec3 pos = restPosition_;
    float rot = restRotation_;
    Vec3 scl = restScale_;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const AnimatorClip& c = clips[i];
        if (c.motion == MotionKind::Show || !(c.flag.empty() || getBool(c.flag) == c.when)) continue;
        const float s = std::sin(at * 2 * 3.14159265f / c.period);
        switch (c.motion) {
            case MotionKind::Bob: pos.y += c.amplitude * s; break;
            case MotionKind::Sway: pos.x += c.amplitude * s; break;
            case MotionKind::Rock: rot += c.amplitude * s; break;
            case MotionKind::Pulse: scl = scl * (1 + c.amplitude * s); break;
            case MotionKind::Squash:
                scl.x *= 1 + c.amplitude * s;
                scl.y *= 1 - c.amplitude * s;
                break;
            case MotionKind::None:
            case MotionKind::Show: break;
        }
    }
    o.localPosition = pos;
    o.localRotation = rot;
    o.localScale = scl;
}

}  // namespace engine
