// One running animation of a value over game time, and the handle callers keep of it.
#pragma once

#include <functional>
#include <memory>

#include "engine/math/vec.h"
#include "engine/scene/life.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class TweenCore {
public:
    virtual ~TweenCore() = default;

    float duration = 0;
    float delay = 0;
    Easing easing{Ease::OutQuad};
    bool relative = false;
    int loops = 1;  // -1 repeats forever
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;
    LifeToken target;  // the tween dies with this object

    bool started = false;
    bool complete = false;
    bool killed = false;
    bool inSequence = false;  // driven by a sequence, not by the tween list
    double startTime = 0;

    bool isPlaying() const { return !complete && !killed && (!target || target->alive); }
    // Moves the tween to `elapsed` seconds after it was created; false once it has ended.
    virtual bool advanceTo(float elapsed);
    // Total length including delay and loops (infinite loops: a very large number).
    float totalLength() const;

protected:
    virtual void begin() {}                  // captures the start value
    virtual void apply(float progress) = 0;  // progress after easing (may leave 0..1)
    void finish();
};

// What callers hold: configure after creation (same frame), ask, or kill.
class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    TweenRef& setDelay(float seconds) {
        if (core_) core_->delay = seconds;
        return *this;
    }
    TweenRef& setEase(Ease e) {
        if (core_) core_->easing = Easing(e);
        return *this;
    }
    TweenRef& setEase(const Easing& e) {
        if (core_) core_->easing = e;
        return *this;
    }
    TweenRef& setRelative(bool r = true) {
        if (core_) core_->relative = r;
        return *this;
    }
    TweenRef& setLoops(int count, LoopType type = LoopType::Restart) {
        if (core_) {
            core_->loops = count;
            core_->loopType = type;
        }
        return *this;
    }
    TweenRef& onComplete(std::function<void()> f) {
        if (core_) core_->onComplete = std::move(f);
        return *this;
    }

    bool isPlaying() const { return core_ && core_->isPlaying(); }
    bool isComplete() const { return core_ && core_->complete; }
    explicit operator bool() const { return core_ != nullptr; }
    // Stops at once; with `complete` the end value is applied and the callback runs.
    void kill(bool complete = false);
    const std::shared_ptr<TweenCore>& core() const { return core_; }

private:
    std::shared_ptr<TweenCore> core_;
};

// Tween of any value type with a getter and a setter.
template <class V>
class PropertyTween : public TweenCore {
public:
    PropertyTween(std::function<V()> get, std::function<void(const V&)> set, V end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}

protected:
    void begin() override {
        from_ = get_();
        if constexpr (requires(V a, V b) { a + b; }) {
            to_ = relative ? from_ + end_ : end_;
        } else {
            to_ = end_;
        }
    }
    void apply(float p) override { set_(lerp(from_, to_, p)); }

private:
    std::function<V()> get_;
    std::function<void(const V&)> set_;
    V end_{}, from_{}, to_{};
};

}  // namespace engine
