#include "engine/tween/tweens.h"

#include "engine/scene/object.h"

namespace engine {

TweenRef Tweens::add(std::shared_ptr<TweenCore> tween) {
    tween->startTime = clock_.now;
    active_.push_back(tween);
    return TweenRef(std::move(tween));
}

void Tweens::advance() {
    // Callbacks may start new tweens; those join the list and first move next frame.
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto t = active_[i];
        if (t->inSequence) continue;
        t->advanceTo(static_cast<float>(clock_.now - t->startTime));
    }
    std::erase_if(active_, [](const std::shared_ptr<TweenCore>& t) { return t->inSequence || !t->isPlaying(); });
}

void Tweens::killTweensOf(const Object& target) {
    for (auto& t : active_)
        if (t->target == target.life()) t->killed = true;
}

}  // namespace engine
