// Timed routines: first step at once, waits on game time, ending with their owner.
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_harness.h"
#include "engine/time/routine.h"
#include "engine/tween/animate.h"

using namespace engine;

namespace {

// Checks when routines run, counted in frames of a headless scene. The coroutines at the top leave
// marks in a trace or a counter that the test owns; starting one runs it up to its first wait, and
// later frames resume it once that wait is over. The tests step an exact number of frames and look
// at the marks, with routines that finish, are stopped by their handle or lose their owner. The
// delayed calls at the end go through the same scene routines and handles.
Routine steps(std::vector<std::string>& trace, const Clock& clock) {
    trace.push_back("start");
    co_await wait(0.5f);
    trace.push_back("after 0.5 at frame " + std::to_string(clock.frame));
    co_await nextFrame();
    trace.push_back("next frame " + std::to_string(clock.frame));
}

// Counts before it waits, so the counter reads 1 straight after the start and goes up by one with
// each frame run.
Routine forever(int& counter) {
    while (true) {
        ++counter;
        co_await nextFrame();
    }
}

Routine child(std::vector<std::string>& trace) {
    trace.push_back("child");
    co_await wait(0.25f);
    trace.push_back("child done");
}

Routine parent(std::vector<std::string>& trace) {
    trace.push_back("parent");
    co_await child(trace);
    trace.push_back("parent done");
}

Routine noWait(std::vector<std::string>& trace) {
    trace.push_back("ran");
    // Without this keyword the function would not be a coroutine, as nothing else in it awaits.
    co_return;
}

}  // namespace

TEST(Routine, FirstStepRunsAtOnceThenResumesOnGameTime) {
    HeadlessHarness h;
    Object& owner = h.scene->create("owner");
    std::vector<std::string> trace;
    RoutineHandle r = h.scene->startRoutine(owner, steps(trace, h.scene->clock()));
    ASSERT_EQ(trace, std::vector<std::string>{"start"});
    EXPECT_TRUE(r.running());
    h.frames(29);  // 29/60 s: not yet
    EXPECT_EQ(trace.size(), 1u);
    h.frames(1);  // exactly 0.5 s
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[1], "after 0.5 at frame 30");
    h.frames(1);
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(trace[2], "next frame 31");
    EXPECT_TRUE(r.done());
}

TEST(Routine, EndsWithItsOwnerAndIsNeverResumedAgain) {
    HeadlessHarness h;
    Object& owner = h.scene->create("owner");
    int counter = 0;
    RoutineHandle r = h.scene->startRoutine(owner, forever(counter));
    h.frames(3);
    // One for the start and three for the frames.
    EXPECT_EQ(counter, 4);
    owner.destroy();
    h.frames(5);
    EXPECT_EQ(counter, 4);
    EXPECT_TRUE(r.done());
    EXPECT_EQ(h.scene->routines().count(), 0u);
}

TEST(Routine, EndsWhenAParentOfTheOwnerIsDestroyed) {
    HeadlessHarness h;
    Object& level = h.scene->create("level");
    Object& piece = h.scene->create("piece", &level);
    int counter = 0;
    h.scene->startRoutine(piece, forever(counter));
    // The routine belongs to piece, yet destroying level, its parent, ends it before a second
    // step.
    level.destroy();
    h.frames(2);
    EXPECT_EQ(counter, 1);
}

TEST(Routine, AwaitingAnotherRoutineWaitsForItsEnd) {
    HeadlessHarness h;
    Object& owner = h.scene->create("owner");
    std::vector<std::string> trace;
    h.scene->startRoutine(owner, parent(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent", "child"}));
    // 14/60 s is about 0.233, short of the child's 0.25; the fifteenth frame reaches it.
    h.frames(14);
    EXPECT_EQ(trace.size(), 2u);
    h.frames(1);  // 0.25 s: the child ends and the parent goes on in the same frame
    EXPECT_EQ(trace, (std::vector<std::string>{"parent", "child", "child done", "parent done"}));
}

TEST(Routine, ARoutineWithoutWaitsEndsInItsFirstStep) {
    HeadlessHarness h;
    Object& owner = h.scene->create("owner");
    std::vector<std::string> trace;
    RoutineHandle r = h.scene->startRoutine(owner, noWait(trace));
    EXPECT_EQ(trace, std::vector<std::string>{"ran"});
    EXPECT_TRUE(r.done());
}

TEST(Routine, StopCancelsAndUntilWaitsForACondition) {
    HeadlessHarness h;
    Object& owner = h.scene->create("owner");
    int counter = 0;
    RoutineHandle r = h.scene->startRoutine(owner, forever(counter));
    r.stop();
    h.frames(3);
    EXPECT_EQ(counter, 1);

    bool flag = false;
    bool reached = false;
    // The flags come in as parameters, which the coroutine frame keeps, rather than as captures,
    // which live in the lambda object and are gone with it.
    auto waiter = [](bool& f, bool& out) -> Routine {
        co_await until([&f] { return f; });
        out = true;
    };
    h.scene->startRoutine(owner, waiter(flag, reached));
    h.frames(10);
    EXPECT_FALSE(reached);
    flag = true;
    h.frames(1);
    EXPECT_TRUE(reached);
}

TEST(Routine, UntilATweenEnds) {
    HeadlessHarness h;
    Object& o = h.scene->create("o");
    bool reached = false;
    TweenRef t = tween::moveLocalX(o, 1.0f, 0.5f);
    auto waiter = [](TweenRef tw, bool& out) -> Routine {
        co_await until(tw);
        out = true;
    };
    h.scene->startRoutine(o, waiter(t, reached));
    h.frames(30);  // the tween ends in this frame, after the routines had their turn
    EXPECT_FALSE(t.isPlaying());
    EXPECT_FALSE(reached);
    // The condition is looked at on the routine's turn, so the end of the tween is noticed one
    // frame later.
    h.frames(1);
    EXPECT_TRUE(reached);
}

TEST(DelayedCall, RunsOnceAfterItsTimeAndCanBeCancelled) {
    HeadlessHarness h;
    Object& o = h.scene->create("o");
    int calls = 0, cancelled = 0;
    h.scene->routines().delayedCall(o.life(), 1.0f, [&] { ++calls; });
    RoutineHandle c = h.scene->routines().delayedCall(o.life(), 1.0f, [&] { ++cancelled; });
    h.seconds(0.9);
    EXPECT_EQ(calls, 0);
    // Cancelled at 0.9 s, before it is due; the 0.2 s that follow take the other call past its 1
    // s.
    c.stop();
    h.seconds(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cancelled, 0);
    h.seconds(2);
    EXPECT_EQ(calls, 1);
}
