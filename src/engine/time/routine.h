// Timed routines: C++20 coroutines owned by a scene object and resumed by the frame loop.
//
//   Routine Piece::wobble() {
//       co_await wait(0.7f);          // game seconds
//       co_await nextFrame();
//       co_await until(tween);        // a tween's end
//       co_await until([&] { return ready; });
//       co_await fall();              // another routine of the same owner, to its end
//   }
//   routines.start(object, wobble());
//
// The first step runs at once when started. A routine whose owner is destroyed is never
// resumed again and is freed. A routine that throws ends there: the error goes to the runner's
// failure handler (the scene logs it and tells the owner), or, for a routine another one awaits,
// on to the awaiting one, as if it had thrown itself.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/life.h"
#include "engine/time/clock.h"
#include "engine/time/coroutine.h"

namespace engine {

class Routines;
class TweenRef;

// What a suspended routine waits for.
struct RoutineWait {
    double until = 0;                 // game time; 0 = no time condition
    std::uint64_t afterFrame = 0;     // resume no earlier than the frame after this one
    std::function<bool()> condition;  // optional
};

struct RoutineState {
    bool done = false;
    bool stopped = false;
    bool awaited = false;  // another routine awaits it and takes its error
    LifeToken owner;
    RoutineWait wait;
    std::exception_ptr error;  // what ended it, when it threw
};

// A routine that ended by throwing, for the runner's failure handler.
struct RoutineError {
    LifeToken owner;
    std::exception_ptr error;
};

// Handle to a started routine: ask whether it ended, or stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool done() const { return !state_ || state_->done; }
    bool running() const { return !done(); }
    // Set once it ended by throwing.
    std::exception_ptr error() const { return state_ ? state_->error : nullptr; }
    void stop() {
        if (state_ && !state_->done) state_->stopped = true;
    }

private:
    std::shared_ptr<RoutineState> state_;
};

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routines* runner = nullptr;

        Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Kept for the runner, which ends the routine and reports it; never std::terminate.
        void unhandled_exception() noexcept { state->error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a routine runs it under the same owner and resumes when it has ended.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    friend class Routines;
    explicit Routine(Handle h) : handle_(h) {}
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    Handle handle_;
};

// Awaitables. Every wait resumes in a later frame, never the frame it was entered.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitCondition {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) { return {seconds}; }
inline WaitCondition nextFrame() { return {nullptr}; }
inline WaitCondition until(std::function<bool()> condition) { return {std::move(condition)}; }
WaitCondition until(const TweenRef& tween);
WaitCondition until(const RoutineHandle& routine);

struct Routine::Awaiter {
    Routine child;
    RoutineHandle started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const;  // rethrows the awaited routine's error
};

// Runs the routines of one scene.
class Routines {
public:
    explicit Routines(const Clock& clock) : clock_(clock) {}
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // Starts `routine` owned by the object whose life token is given; runs its first step now.
    RoutineHandle start(LifeToken owner, Routine routine);
    // Resumes every routine whose wait has ended; frees those that ended or lost their owner.
    void resume();
    // Cancellable call after `seconds` of game time, tied to an owner.
    RoutineHandle delayedCall(LifeToken owner, float seconds, std::function<void()> call);

    const Clock& clock() const { return clock_; }
    std::size_t count() const { return entries_.size(); }

    // Told of each routine that ended by throwing (and that no other routine awaits), at once, in the
    // frame it threw; without one the error is dropped with the routine.
    std::function<void(const RoutineError&)> onError;

    // The game time by which the routines need another frame: now when one waits for the next
    // frame or one ran in this frame (a routine awaiting it goes on in the frame after); the
    // earliest end of a timed wait; infinity when each waits on a condition only, which any later
    // frame checks.
    double nextWake() const;

private:
    struct Entry {
        Routine::Handle handle;
        std::shared_ptr<RoutineState> state;
    };
    bool step(Entry& e);          // resume once; true while it still runs
    bool ready(RoutineState& s);  // a condition that throws ends the routine as its own error would
    void failed(RoutineState& s);

    const Clock& clock_;
    std::vector<Entry> entries_;
    std::uint64_t lastRunFrame_ = ~std::uint64_t{0};  // the clock's frame in which a routine last ran
};

}  // namespace engine
