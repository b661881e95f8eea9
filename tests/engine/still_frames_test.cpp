// Still frames: a frame that shows what the last one showed is not drawn again, and while nothing
// is due the loop waits for input until the next routine's wait ends (at most an idle tick).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/backend/frame_loop.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/input/camera.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"

using namespace engine;

namespace {

constexpr double kTick = 0.05;  // the longest the loop waits without a reason to wake
constexpr float kStep = 1.0f / 60;

// Tells apart the frames drawn, the frames kept, and the waits the loop asked for.
class StillBackend : public HeadlessBackend {
public:
    void present(const DrawList& list, const Camera* camera) override {
        HeadlessBackend::present(list, camera);
        log.push_back('P');
    }
    void presentAgain(const DrawList&, const Camera*) override { log.push_back('k'); }
    void waitForInput(double seconds) override {
        log.push_back('w');
        waits.push_back(seconds);
    }
    bool takeLookChanged() override { return std::exchange(lookChanged, false); }
    bool lookChanged = false;  // a font arrived, say
    std::string log;
    std::vector<double> waits;
};

struct Still {
    StillBackend backend;
    Scene scene;
    FrameLoop loop{backend, scene};
    Object& sprite;
    Still() : sprite(scene.create("sprite")) {
        Object& cam = scene.create("camera");
        cam.tag = "MainCamera";
        cam.addComponent<Camera>();
        sprite.addComponent<SpriteRenderer>().picture = "robot.svg";
    }
    // Frames on the backend's own (real) time, as the desktop runs them.
    void frames(int n) {
        for (int i = 0; i < n; ++i) loop.step();
    }
};

Routine waitThenMove(Object& o, float seconds) {
    co_await wait(seconds);
    o.localPosition.x += 1;
}

Routine everyFrame() {
    for (;;) co_await nextFrame();
}

Routine untilFlag(const bool& flag) {
    co_await until([&flag] { return flag; });
}

Routine raise(bool& flag) {
    flag = true;
    co_return;
}

// Starts a routine late in the frame asked for (after the routines were resumed), once.
struct Starter : Component {
    MOONSHIFT_COMPONENT(Starter)
    bool go = false;
    bool* flag = nullptr;
    void lateUpdate() override {
        if (!go) return;
        go = false;
        scene().startRoutine(object(), raise(*flag));
    }
};

}  // namespace

TEST(StillFrames, AnUnchangedFrameIsKeptAndTheLoopWaitsAnIdleTick) {
    Still s;
    s.frames(3);
    EXPECT_EQ(s.backend.log, "Pkwkw");
    ASSERT_EQ(s.backend.waits.size(), 2u);
    EXPECT_DOUBLE_EQ(s.backend.waits[0], kTick);
}

TEST(StillFrames, WhatChangesThePictureIsDrawn) {
    struct Case {
        const char* name;
        void (*change)(Still&);
    };
    const Case cases[] = {
        {"a sprite moves", [](Still& s) { s.sprite.localPosition.y += 0.01f; }},
        {"a sprite's colour", [](Still& s) { s.sprite.getComponent<SpriteRenderer>()->color.g = 0.5f; }},
        {"the camera moves", [](Still& s) { s.scene.mainCamera()->object().localPosition.x = 3; }},
        {"the camera zooms", [](Still& s) { s.scene.mainCamera()->halfHeight = 4; }},
        {"the window's shape",
         [](Still& s) {
             s.backend.setScreenSize({960, 540});
         }},
        {"the backend's look (a font arrived)", [](Still& s) { s.backend.lookChanged = true; }},
    };
    for (const Case& c : cases) {
        Still s;
        s.frames(2);
        c.change(s);
        s.frames(1);
        EXPECT_EQ(s.backend.log, "PkwP") << c.name;
    }
}

TEST(StillFrames, RoutinesDecideHowLongTheLoopMayWait) {
    struct Case {
        const char* name;
        Routine (*start)(Object&, const bool&);
        std::optional<double> wait;  // none: no wait at all
    };
    const Case cases[] = {
        {"none", nullptr, kTick},
        {"a long wait", [](Object& o, const bool&) { return waitThenMove(o, 5); }, kTick},
        {"a short wait", [](Object& o, const bool&) { return waitThenMove(o, 0.04f); }, 0.04 - 2 * kStep},
        {"one for every frame", [](Object&, const bool&) { return everyFrame(); }, std::nullopt},
        {"one on a condition", [](Object&, const bool& f) { return untilFlag(f); }, kTick},
    };
    for (const Case& c : cases) {
        Still s;
        const bool flag = false;
        if (c.start) s.scene.startRoutine(s.sprite, c.start(s.sprite, flag));
        s.frames(2);
        if (c.wait) {
            ASSERT_EQ(s.backend.waits.size(), 1u) << c.name;
            EXPECT_NEAR(s.backend.waits[0], *c.wait, 1e-6) << c.name;
        } else {
            EXPECT_TRUE(s.backend.waits.empty()) << c.name;
        }
    }
}

TEST(StillFrames, TheFrameAfterARoutineRanIsNotWaitedFor) {
    // A routine awaiting another goes on in the frame after the other one ends.
    Still s;
    s.scene.startRoutine(s.sprite, waitThenMove(s.sprite, 0.02f));
    s.frames(1);                    // drawn; the routine's wait is not over yet
    s.sprite.localPosition.x -= 1;  // its move in the next frame puts the sprite back where it was
    s.frames(1);
    EXPECT_EQ(s.backend.log, "Pk");
}

TEST(StillFrames, NorTheFrameAfterOneStartedLate) {
    // One started after the routines' turn may end at once; one awaiting that goes on in the next frame.
    Still s;
    bool flag = false;
    s.scene.startRoutine(s.sprite, untilFlag(flag));
    Starter& starter = s.sprite.addComponent<Starter>();
    starter.flag = &flag;
    s.frames(1);
    starter.go = true;
    s.frames(1);
    EXPECT_EQ(s.backend.log, "Pk");
}

TEST(StillFrames, NoWaitWhileATweenRunsInputComesOrTimeIsNotReal) {
    {
        Still s;
        s.frames(1);
        tween::moveLocalX(s.sprite, 1, 1).setDelay(0.5f);  // still in its delay: nothing moves yet
        s.frames(2);
        EXPECT_EQ(s.backend.log, "Pkk") << "a tween";
    }
    {
        Still s;
        s.frames(1);
        s.backend.pointerDown({-100, -100});
        s.frames(2);
        EXPECT_EQ(s.backend.log, "Pkk") << "a held pointer";
    }
    {
        Still s;
        s.frames(1);
        s.backend.key("Space");
        s.frames(1);
        EXPECT_EQ(s.backend.log, "Pk") << "a key";
    }
    {
        Still s;
        s.loop.step(kStep);
        s.loop.step(kStep);
        EXPECT_EQ(s.backend.log, "Pk") << "a fixed step";
    }
    {
        Still s;
        s.frames(1);
        s.loop.replay({{kStep, {}, {}}, {kStep, {}, {}}});
        s.frames(1);
        EXPECT_EQ(s.backend.log, "Pk") << "a replay";
    }
}

TEST(StillFrames, EveryFrameIsDrawnWhenStillFramesAreNotKept) {
    Still s;
    s.loop.keepStillFrames(false);
    s.frames(3);
    EXPECT_EQ(s.backend.log, "PPP");
}

TEST(RoutinesNextWake, IsTheEarliestTimedWaitOrNowForAFrameWait) {
    Scene scene;
    Object& o = scene.create("owner");
    EXPECT_EQ(scene.routines().nextWake(), std::numeric_limits<double>::infinity());
    scene.startRoutine(o, waitThenMove(o, 2));
    scene.startRoutine(o, waitThenMove(o, 0.5f));
    EXPECT_DOUBLE_EQ(scene.routines().nextWake(), scene.clock().now);  // both ran their first step now
    scene.frame(0.1f, {}, {540, 960});
    EXPECT_DOUBLE_EQ(scene.routines().nextWake(), 0.5);
    scene.frame(0.5f, {}, {540, 960});  // the short one ran and ended
    EXPECT_DOUBLE_EQ(scene.routines().nextWake(), scene.clock().now);
    scene.frame(0.1f, {}, {540, 960});
    EXPECT_DOUBLE_EQ(scene.routines().nextWake(), 2.0);
    scene.startRoutine(o, everyFrame());
    scene.frame(0.1f, {}, {540, 960});
    EXPECT_DOUBLE_EQ(scene.routines().nextWake(), scene.clock().now);
}

// A motion stepped on a beat: the frames between two poses are kept, and the loop waits exactly
// until the next pose is due (the beat's routine wakes it), not an idle tick.
TEST(StillFrames, ASteppedMotionChangesOnItsBeatAndTheLoopWaitsForIt) {
    AnimatorClip bob;
    bob.motion = MotionKind::Bob;
    bob.amplitude = 1;
    bob.period = 2;
    Still s;
    auto& animator = s.sprite.addComponent<Animator>();
    animator.clips = {bob};
    animator.step = 0.1f;
    int changes = 0;
    float last = s.sprite.localPosition.y;
    for (int f = 0; f < 12; ++f) {  // 0.2 s: the beats at 0.1 and 0.2 s
        s.loop.step(kStep);
        if (f > 0 && s.sprite.localPosition.y != last) ++changes;
        last = s.sprite.localPosition.y;
    }
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(std::count(s.backend.log.begin(), s.backend.log.end(), 'P'), 3) << s.backend.log;

    // On real time the kept frame waits until the next beat, sooner than an idle tick.
    Still real;
    auto& stepped = real.sprite.addComponent<Animator>();
    stepped.clips = {bob};
    stepped.step = 0.04f;
    real.frames(2);
    EXPECT_EQ(real.backend.log, "Pkw");
    ASSERT_EQ(real.backend.waits.size(), 1u);
    EXPECT_NEAR(real.backend.waits[0], 0.04 - 2 * static_cast<double>(kStep), 1e-4);
}

// Between two beats a stepped animator still answers its flags at once: a child shown by a flag
// shows in the same frame, and a motion that stops puts the object back at its rest.
TEST(StillFrames, ASteppedAnimatorAnswersItsFlagsBetweenBeats) {
    Still s;
    Object& happyEyes = s.scene.create("Happy", &s.sprite);
    happyEyes.setActive(false);
    AnimatorClip show;
    show.flag = "happy";
    show.motion = MotionKind::Show;
    show.target = "Happy";
    AnimatorClip bob;
    bob.flag = "happy";
    bob.motion = MotionKind::Bob;
    bob.amplitude = 1;
    bob.period = 2;
    auto& animator = s.sprite.addComponent<Animator>();
    animator.clips = {show, bob};
    animator.step = 0.5f;
    s.loop.step(kStep);
    const float rest = s.sprite.localPosition.y;
    for (int f = 0; f < 40; ++f) s.loop.step(kStep);  // past the beat at 0.5 s, short of the next
    animator.setBool("happy", true);
    s.loop.step(kStep);
    EXPECT_TRUE(happyEyes.activeSelf());
    EXPECT_NE(s.sprite.localPosition.y, rest) << "the bob starts in the frame the flag was set";
    animator.setBool("happy", false);
    s.loop.step(kStep);
    EXPECT_FALSE(happyEyes.activeSelf());
    EXPECT_EQ(s.sprite.localPosition.y, rest);
}
