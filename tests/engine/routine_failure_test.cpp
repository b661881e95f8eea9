// A routine that throws ends alone: the frame loop and every other routine go on, the log names its
// owner, and the owner (or, when it does not deal with it, the game's handler) is told once.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/log.h"
#include "engine/scene/routine_failure.h"
#include "engine/scene/services.h"
#include "engine/time/routine.h"

using namespace engine;

namespace {

// The owner's side: keeps what it was told, and deals with it when asked to.
class FailureWatcher : public Component {
public:
    MOONSHIFT_COMPONENT(FailureWatcher)
    bool dealsWithIt = true;
    std::vector<std::string> told;
    // The answer decides who else hears of the failure: true keeps it from the game's handler,
    // false passes it on. It is recorded either way, so a second call would show as a second
    // entry.
    bool onRoutineFailed(const RoutineFailure& failure) override {
        told.push_back(failure.owner.name + ": " + failure.message);
        return dealsWithIt;
    }
};

// The game's side, for failures no owner dealt with.
class GameHandler : public Component, public RoutineFailureHandler {
public:
    MOONSHIFT_COMPONENT(GameHandler)
    std::vector<std::string> told;
    // Provided under the interface's type, not as GameHandler, because services are looked up by
    // the type they were provided as.
    void awake() override { scene().services().provide<RoutineFailureHandler>(*this); }
    void routineFailed(const RoutineFailure& failure) override {
        told.push_back(failure.owner.name + ": " + failure.message);
    }
};

// The co_return is never reached, but it makes this a coroutine. Without it the exception would
// leave the plain call itself, before startRoutine had a routine to fail.
Routine throwsAtOnce() {
    throw std::runtime_error("broken at once");
    co_return;
}

Routine throwsAfterAWait() {
    co_await wait(0.5f);
    throw std::runtime_error("broken after a wait");
}

// Here the exception comes from the condition while it is being evaluated, not from a statement of
// the routine's own body.
Routine conditionThrows() {
    co_await until([]() -> bool { throw std::runtime_error("broken condition"); });
}

// The inner routine's exception comes out of the co_await, so wentOn stays false. It is held by
// reference and has to outlive the routine.
Routine awaitsOneThatThrows(bool& wentOn) {
    co_await throwsAfterAWait();
    wentOn = true;
}

// Counts before it waits, so the first step, taken when the routine starts, already makes the
// count 1.
Routine counts(int& frames) {
    while (true) {
        ++frames;
        co_await nextFrame();
    }
}

struct FailingCase {
    const char* name;
    // Makes a fresh routine for each run. The flag is used only by the case that awaits another
    // routine; the others ignore it.
    std::function<Routine(bool&)> make;
    std::string message;
    int framesBeforeItFails;
};

class FailingRoutine : public ::testing::TestWithParam<FailingCase> {};

TEST_P(FailingRoutine, EndsAloneLoggedWithItsOwnerAndTheOwnerIsToldOnce) {
    const FailingCase& c = GetParam();
    LogCapture log;
    HeadlessHarness h;
    Object& owner = h.scene->create("Start");
    Object& other = h.scene->create("Other");
    auto& watcher = owner.addComponent<FailureWatcher>();
    auto& game = h.scene->create("Game").addComponent<GameHandler>();
    int otherFrames = 0;
    // Started before the failing one and on another object, so a failure that stopped the scene's
    // routines or the loop would show in its count.
    h.scene->startRoutine(other, counts(otherFrames));

    bool wentOn = false;
    const RoutineHandle failing = h.scene->startRoutine(owner, c.make(wentOn));
    // With 0 the checks for a routine still running are skipped, since it may have failed as early
    // as its start.
    if (c.framesBeforeItFails > 0) {
        h.frames(c.framesBeforeItFails);
        EXPECT_TRUE(failing.running());
        EXPECT_TRUE(watcher.told.empty());
    }

    h.frames(40);
    EXPECT_TRUE(failing.done());
    // The handle still gives the error after the routine has ended and left the scene's list.
    ASSERT_TRUE(failing.error());
    EXPECT_FALSE(wentOn);
    EXPECT_EQ(watcher.told, std::vector<std::string>{"Start: " + c.message});
    EXPECT_TRUE(game.told.empty()) << "the owner dealt with it";
    EXPECT_TRUE(log.contains("a routine of \"Start\" failed: " + c.message));
    // One step at the start, then one for each frame: for a case of 29 that is 1 + 29 + 40 = 70.
    EXPECT_EQ(otherFrames, c.framesBeforeItFails + 41) << "the other routine ran in every frame";
    EXPECT_EQ(h.scene->routines().count(), 1u) << "only the other routine is left";
}

// After 29 frames the 0.5 s wait must still be running, and the 40 frames that follow take it well
// past its end. Awaiting the failing routine instead of running it directly changes neither the
// message nor the timing.
INSTANTIATE_TEST_SUITE_P(
    Routines, FailingRoutine,
    ::testing::Values(FailingCase{"AtItsFirstStep", [](bool&) { return throwsAtOnce(); }, "broken at once", 0},
                      FailingCase{"AfterAWait", [](bool&) { return throwsAfterAWait(); }, "broken after a wait", 29},
                      FailingCase{"InItsCondition", [](bool&) { return conditionThrows(); }, "broken condition", 0},
                      FailingCase{"InARoutineItAwaits", [](bool& wentOn) { return awaitsOneThatThrows(wentOn); },
                                  "broken after a wait", 29}),
    [](const ::testing::TestParamInfo<FailingCase>& p) { return std::string(p.param.name); });

TEST(RoutineFailureHandler, IsToldWhenNoComponentOfTheOwnerDealsWithIt) {
    LogCapture log;
    HeadlessHarness h;
    Object& owner = h.scene->create("Level");
    auto& watcher = owner.addComponent<FailureWatcher>();
    // The owner hears of the failure first but declines it, so both lists must end up with the
    // same single entry.
    watcher.dealsWithIt = false;
    auto& game = h.scene->create("Game").addComponent<GameHandler>();
    h.scene->startRoutine(owner, throwsAfterAWait());
    h.seconds(1);
    EXPECT_EQ(watcher.told, std::vector<std::string>{"Level: broken after a wait"});
    EXPECT_EQ(game.told, std::vector<std::string>{"Level: broken after a wait"});
}

TEST(RoutineFailureHandler, WithoutAnyTheFailureIsLoggedAndTheGameGoesOn) {
    LogCapture log;
    HeadlessHarness h;
    Object& owner = h.scene->create("Lonely");
    h.scene->startRoutine(owner, throwsAtOnce());
    int frames = 0;
    // The same object gets a second routine after its first has failed, so a failure must not bar
    // the owner from running others. Its count is 1 at the start plus 3 frames, which makes 4.
    h.scene->startRoutine(owner, counts(frames));
    h.frames(3);
    EXPECT_TRUE(log.contains("a routine of \"Lonely\" failed: broken at once"));
    EXPECT_EQ(frames, 4);
}

}  // namespace
