// A chain of tweens and pauses played one after another (or at given times) as one tween.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

class Object;

class SequenceCore : public TweenCore {
public:
    struct Entry {
        float at = 0;
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;    // a call at `at`
        bool fired = false;
    };
    std::vector<Entry> entries;
    float end = 0;  // where the next append goes
    float lastStart = 0;

    bool advanceTo(float elapsed) override;

protected:
    void apply(float) override {}
};

class Sequence {
public:
    // A new sequence owned by `owner`: it dies with it. It starts now.
    explicit Sequence(Object& owner);

    Sequence& append(const TweenRef& tween);            // after everything so far
    Sequence& join(const TweenRef& tween);              // together with the last appended
    Sequence& insert(float at, const TweenRef& tween);  // at a time of its own
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& onComplete(std::function<void()> f);

    TweenRef ref() const { return TweenRef(core_); }
    bool isPlaying() const { return core_->isPlaying(); }
    void kill(bool complete = false) { ref().kill(complete); }

private:
    std::shared_ptr<SequenceCore> core_;
};

}  // namespace engine
