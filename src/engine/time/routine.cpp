/*
 * Drives coroutines from one list, a step at a time. start takes the coroutine frame over from the
 * Routine, sets its owner and runner, and runs the first step; a co_await inside it writes the
 * next wait into the shared RoutineState. Once per frame, resume tests that wait, steps what is
 * ready and destroys what has ended. Handles hold the state rather than the frame, so they can
 * still be asked about a routine after its frame is gone.
 */
#include "engine/time/routine.h"

#include <algorithm>
#include <limits>

#include "engine/tween/tween.h"

namespace engine {

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    // Clearing the old wait first matters: a condition left from an earlier co_await would have to
    // hold as well.
    p.state->wait = {};
    p.state->wait.until = p.runner->clock().now + seconds;
    p.state->wait.afterFrame = p.runner->clock().frame;
}

void WaitCondition::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.state->wait = {};
    p.state->wait.afterFrame = p.runner->clock().frame;
    p.state->wait.condition = condition;
}

// A killed tween or one whose target has died also ends this wait, since neither is playing any
// more.
WaitCondition until(const TweenRef& tween) {
    return {[tween] { return !tween.isPlaying(); }};
}

WaitCondition until(const RoutineHandle& routine) {
    return {[routine] { return routine.done(); }};
}

Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this), {}}; }

bool Routine::Awaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    // Set before the start, because the child may throw in its very first step and failed would
    // then report an error that await_resume is going to rethrow.
    if (child.handle_) child.handle_.promise().state->awaited = true;
    started = p.runner->start(p.state->owner, std::move(child));
    if (started.done()) return false;  // ended in its first step: go straight on
    // The condition captures its own handle, which shares the child's state and so outlives the
    // child's frame.
    RoutineHandle sub = started;
    p.state->wait = {};
    p.state->wait.condition = [sub] { return sub.done(); };
    return true;
}

void Routine::Awaiter::await_resume() const {
    if (std::exception_ptr error = started.error()) std::rethrow_exception(error);
}

Routines::~Routines() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineHandle Routines::start(LifeToken owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    auto state = h.promise().state;
    state->owner = std::move(owner);
    h.promise().runner = this;
    Entry e{h, state};
    // Only a routine that is still suspended enters the list; one that ended in its first step is
    // freed here.
    if (step(e)) {
        entries_.push_back(e);
    } else {
        h.destroy();
    }
    return RoutineHandle(state);
}

bool Routines::step(Entry& e) {
    RoutineState& s = *e.state;
    if (s.stopped || !s.owner || !s.owner->alive) {
        s.done = true;
        return false;
    }
    lastRunFrame_ = clock_.frame;
    e.handle.resume();
    if (e.handle.done()) {
        s.done = true;
        if (s.error) failed(s);
        return false;
    }
    return true;
}

void Routines::failed(RoutineState& s) {
    s.done = true;
    if (s.awaited || !onError) return;
    onError(RoutineError{s.owner, s.error});
}

bool Routines::ready(RoutineState& s) {
    if (clock_.frame <= s.wait.afterFrame) return false;
    // With until at 2.0, a clock at 1.9999995 already counts as there.
    if (s.wait.until > 0 && clock_.now + kTimeEpsilon < s.wait.until) return false;
    if (!s.wait.condition) return true;
    try {
        return s.wait.condition();
    } catch (...) {
        // Marking the routine done through failed is what makes resume free it, although false is
        // returned here.
        s.error = std::current_exception();
        failed(s);
        return false;
    }
}

void Routines::resume() {
    // Routines started while resuming are appended and looked at in later frames.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A copy, because step can start routines that grow entries_ and move its elements; the
        // slot is reached by index again below.
        Entry e = entries_[i];
        if (!e.handle) continue;
        RoutineState& s = *e.state;
        const bool ownerGone = !s.owner || !s.owner->alive;
        if (s.stopped || ownerGone) {
            s.done = true;
        } else if (ready(s)) {
            step(e);
        }
        if (s.done) {
            entries_[i].handle.destroy();
            // Emptied slots stay until the loop is over, so the indices hold.
            entries_[i].handle = nullptr;
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

double Routines::nextWake() const {
    if (lastRunFrame_ == clock_.frame) return clock_.now;
    double wake = std::numeric_limits<double>::infinity();
    // Timed waits until 4.0 and 2.5 give 2.5.
    for (const Entry& e : entries_) {
        const RoutineWait& w = e.state->wait;
        if (w.until > 0) wake = std::min(wake, w.until);
        else if (!w.condition) return clock_.now;
    }
    return wake;
}

namespace {
// The parameters are taken by value so that they live in the coroutine frame; references would
// dangle once delayedCall returns.
Routine callLater(float seconds, std::function<void()> call) {
    co_await wait(seconds);
    call();
}
}  // namespace

RoutineHandle Routines::delayedCall(LifeToken owner, float seconds, std::function<void()> call) {
    return start(std::move(owner), callLater(seconds, std::move(call)));
}

}  // namespace engine
