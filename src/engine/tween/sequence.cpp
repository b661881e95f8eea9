/*
 * Plays tweens and callbacks against one elapsed time, each entry from its own offset. Sequence
 * fills the entries and tracks where the next append goes; SequenceCore sits in the scene's tween
 * list and hands each child the time since that child's offset.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"

namespace engine {

bool SequenceCore::advanceTo(float elapsed) {
    if (complete || killed) return false;
    if (target && !target->alive) {
        killed = true;
        return false;
    }
    const float t = elapsed - delay;
    if (t + kTimeEpsilon < 0) return true;
    started = true;
    // Entries run in the order they were added, not by time, which shows when one late frame
    // passes several.
    for (auto& e : entries) {
        if (t + kTimeEpsilon < e.at) continue;
        if (e.tween) {
            if (e.tween->isPlaying()) e.tween->advanceTo(t - e.at);
        } else if (!e.fired) {
            // Set before the call, so a callback that completes this sequence by kill(true) is not
            // run again.
            e.fired = true;
            if (e.callback) e.callback();
        }
    }
    duration = end;
    if (t + kTimeEpsilon >= end) {
        // A child given more loops after it was added can outlast `end`; the sequence waits for
        // it.
        const bool allDone = std::all_of(entries.begin(), entries.end(),
                                         [](const Entry& e) { return e.tween ? !e.tween->isPlaying() : e.fired; });
        if (allDone) {
            finish();
            return false;
        }
    }
    return true;
}

Sequence::Sequence(Object& owner) : core_(std::make_shared<SequenceCore>()) {
    core_->target = owner.life();
    owner.scene().tweens().add(core_);
}

Sequence& Sequence::insert(float at, const TweenRef& tween) {
    if (!tween) return *this;
    const auto& t = tween.core();
    t->inSequence = true;
    core_->entries.push_back({at, t, nullptr, false});
    core_->lastStart = at;
    // The length is read now, so set a child's delay and loops before adding it.
    core_->end = std::max(core_->end, at + t->totalLength());
    return *this;
}

Sequence& Sequence::append(const TweenRef& tween) { return insert(core_->end, tween); }

Sequence& Sequence::join(const TweenRef& tween) { return insert(core_->lastStart, tween); }

Sequence& Sequence::appendInterval(float seconds) {
    core_->end += seconds;
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    core_->entries.push_back({core_->end, nullptr, std::move(callback), false});
    return *this;
}

Sequence& Sequence::onComplete(std::function<void()> f) {
    core_->onComplete = std::move(f);
    return *this;
}

}  // namespace engine
