// Tweens: timings, easings at known points, delays, loops, relative targets, sequences, shakes.
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_harness.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/animate.h"
#include "engine/tween/sequence.h"

using namespace engine;

struct EaseCase {
    const char* name;
    Ease ease;
    // t is the share of the duration that has passed, from 0 to 1, and expected is the eased share
    // of the change. The Back curves go outside that range.
    float t, expected;
};

class EaseAtKnownPoints : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseAtKnownPoints, Matches) {
    const auto c = GetParam();
    EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseAtKnownPoints,
                         ::testing::Values(EaseCase{"LinearAt0_3", Ease::Linear, 0.3f, 0.3f},
                                           EaseCase{"OutQuadAt0_5", Ease::OutQuad, 0.5f, 0.75f},
                                           EaseCase{"InQuadAt0_5", Ease::InQuad, 0.5f, 0.25f},
                                           EaseCase{"InCubicAt0_5", Ease::InCubic, 0.5f, 0.125f},
                                           EaseCase{"InOutCubicAt0_25", Ease::InOutCubic, 0.25f, 0.0625f},
                                           EaseCase{"InOutCubicAt0_75", Ease::InOutCubic, 0.75f, 0.9375f},
                                           EaseCase{"InBackAt0_5", Ease::InBack, 0.5f, -0.0876975f},
                                           EaseCase{"OutBackAt0_5", Ease::OutBack, 0.5f, 1.0876975f},
                                           EaseCase{"OutBounceAt0_5", Ease::OutBounce, 0.5f, 0.765625f},
                                           EaseCase{"OutBounceAt1_0", Ease::OutBounce, 1.0f, 1.0f},
                                           EaseCase{"InOutBounceAt0_25", Ease::InOutBounce, 0.25f, 0.1171875f},
                                           EaseCase{"InOutBounceAt0_5", Ease::InOutBounce, 0.5f, 0.5f},
                                           EaseCase{"OutQuadAt0_0", Ease::OutQuad, 0.0f, 0.0f},
                                           EaseCase{"InBackAt1_0", Ease::InBack, 1.0f, 1.0f}),
                         [](const ::testing::TestParamInfo<EaseCase>& p) { return std::string(p.param.name); });

TEST(Curve, HermiteKeysPassThroughTheirValues) {
    // Each key gives a time, a value and two tangents, here zero. The curve rises from 0 to 1 at
    // time 0.5 and falls back to 0 at time 1.
    Curve c{{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}};
    EXPECT_NEAR(c.evaluate(0.5f), 1, 1e-6);
    EXPECT_NEAR(c.evaluate(0.25f), 0.5f, 1e-6);  // flat tangents: smoothstep between keys
    // Time 2 is past the last key, so the curve keeps that key's value.
    EXPECT_NEAR(c.evaluate(2), 0, 1e-6);
}

TEST(Tween, ReachesTheTargetExactlyAtItsDurationWithDefaultOutQuad) {
    HeadlessHarness h;
    Object& o = h.scene->create("o");
    bool done = false;
    TweenRef t = tween::moveLocalY(o, 10, 1.0f).onComplete([&] { done = true; });
    h.frames(30);  // half way
    // The harness runs 60 frames a second, so 30 frames are half of the duration. OutQuad at 0.5
    // is 0.75, which gives 7.5 of 10.
    EXPECT_NEAR(o.localPosition.y, 7.5f, 1e-3);
    EXPECT_TRUE(t.isPlaying());
    h.frames(30);
    // Compared more tightly than the half-way value: the last step must land on the target and not
    // merely close to it.
    EXPECT_FLOAT_EQ(o.localPosition.y, 10);
    EXPECT_TRUE(done);
    EXPECT_FALSE(t.isPlaying());
}

TEST(Tween, DelayHoldsTheStartAndTheStartValueIsTakenWhenItBegins) {
    HeadlessHarness h;
    Object& o = h.scene->create("o");
    // The delay and the move take 30 frames each. Being relative, the target is the start value
    // plus 1.
    tween::moveLocalX(o, 1, 0.5f).setDelay(0.5f).setRelative().setEase(Ease::Linear);
    h.frames(15);
    o.localPosition.x = 5;  // moved by someone else during the delay
    h.frames(15);
    EXPECT_FLOAT_EQ(o.localPosition.x, 5);
    h.frames(15);
    // Half of the move is done: 5 + 0.5. Had the start been taken when the tween was made, x would
    // be running from 0 to 1 instead.
    EXPECT_NEAR(o.localPosition.x, 5.5f, 1e-3);
    h.frames(15);
    EXPECT_FLOAT_EQ(o.localPosition.x, 6);
}

TEST(Tween, YoyoOfTwoLoopsGoesThereAndBack) {
    HeadlessHarness h;
    Object& o = h.scene->create("o");
    // Each loop takes the full 0.5 seconds, so the whole tween lasts 60 frames: up to 0.2 by frame
    // 30, back through 0.1 at frame 45, and home at frame 60.
    TweenRef t = tween::moveLocalY(o, 0.2f, 0.5f).setRelative().setEase(Ease::Linear).setLoops(2, LoopType::Yoyo);
    h.frames(30);
    EXPECT_NEAR(o.localPosition.y, 0.2f, 1e-4);
    h.frames(15);
    EXPECT_NEAR(o.localPosition.y, 0.1f, 1e-4);
    EXPECT_TRUE(t.isPlaying());
    h.frames(15);
    EXPECT_FLOAT_EQ(o.localPosition.y, 0);
    EXPECT_FALSE(t.isPlaying());
}

TEST(Tween, DiesWithItsTargetWithoutCallingBack) {
    HeadlessHarness h;
    Object& o = h.scene->create("o");
    bool called = false;
    TweenRef t = tween::rotate(o, 90, 1).onComplete([&] { called = true; });
    h.frames(10);
    o.destroy();
    // Runs well past the 60 frames the tween would have needed, so a late completion would show.
    h.frames(100);
    EXPECT_FALSE(called);
    EXPECT_FALSE(t.isPlaying());
    // The tween must be removed from the scene's list, not just left there stopped.
    EXPECT_EQ(h.scene->tweens().count(), 0u);
}

TEST(Tween, KillStopsWhereItIsOrCompletes) {
    HeadlessHarness h;
    Object& o = h.scene->create("o");
    TweenRef a = tween::moveLocalX(o, 10, 1).setEase(Ease::Linear);
    h.frames(30);
    // Killed half way at x = 5. The 30 frames that follow would have taken it to 10 if it were
    // still running.
    a.kill();
    h.frames(30);
    EXPECT_NEAR(o.localPosition.x, 5, 1e-3);
    bool called = false;
    TweenRef b = tween::moveLocalX(o, 0, 1).onComplete([&] { called = true; });
    // With true the tween jumps to its target and calls back inside kill itself; no frame runs
    // before the checks.
    b.kill(true);
    EXPECT_FLOAT_EQ(o.localPosition.x, 0);
    EXPECT_TRUE(called);
}

TEST(Tween, ColoursAndAlphaOfSpritesAndLines) {
    HeadlessHarness h;
    Object& o = h.scene->create("o");
    auto& sprite = o.addComponent<SpriteRenderer>();
    auto& line = o.addComponent<LineRenderer>();
    line.setColor({1, 0, 0, 1});
    // The fade names only an alpha, while the line's tween below changes the colour and alpha of
    // both its ends.
    tween::fade(sprite, 0, 0.6f);
    tween::color(line, {0, 0, 1, 0}, 0.6f).setEase(Ease::Linear);
    // 18 frames are 0.3 of 0.6 seconds. With linear easing, red has fallen from 1 to 0.5 and blue
    // has risen from 0 to 0.5.
    h.frames(18);
    EXPECT_NEAR(line.startColor.r, 0.5f, 1e-3);
    EXPECT_NEAR(line.endColor.b, 0.5f, 1e-3);
    h.frames(18);
    EXPECT_FLOAT_EQ(sprite.color.a, 0);
    EXPECT_FLOAT_EQ(line.startColor.a, 0);
    EXPECT_FLOAT_EQ(line.endColor.b, 1);
}

TEST(Sequence, PlaysItsStepsOneAfterAnotherEachRelativeToWhereTheLastEnded) {
    // The wobble of a piece that cannot move: +0.1, -0.2, +0.1.
    HeadlessHarness h;
    Object& o = h.scene->create("o");
    o.localPosition.x = 3;
    Sequence s(o);
    // The steps last 6, 9 and 6 frames, which is why the checks below run those counts. OutBack
    // overshoots on the way, so only the step ends are compared.
    s.append(tween::moveLocalX(o, 0.1f, 0.1f).setRelative().setEase(Ease::OutBack));
    s.append(tween::moveLocalX(o, -0.2f, 0.15f).setRelative().setEase(Ease::OutBack));
    s.append(tween::moveLocalX(o, 0.1f, 0.1f).setRelative().setEase(Ease::OutBounce));
    bool done = false;
    s.onComplete([&] { done = true; });
    h.frames(6);
    EXPECT_NEAR(o.localPosition.x, 3.1f, 1e-4);
    h.frames(9);
    // The second step starts from 3.1, where the first ended, and reaches 2.9. Measured from the
    // original 3 it would end at 2.8.
    EXPECT_NEAR(o.localPosition.x, 2.9f, 1e-4);
    EXPECT_FALSE(done);
    h.frames(6);
    EXPECT_NEAR(o.localPosition.x, 3.0f, 1e-4);
    EXPECT_TRUE(done);
}

TEST(Sequence, IntervalsAndCallbacks) {
    HeadlessHarness h;
    Object& o = h.scene->create("o");
    std::vector<double> at;
    Sequence s(o);
    // Callbacks take no time of their own: the first runs when the interval ends at 0.5, and the
    // second when the move after it ends at 1.0.
    s.appendInterval(0.5f).appendCallback([&] { at.push_back(h.now()); });
    s.append(tween::moveLocalY(o, 1, 0.5f)).appendCallback([&] { at.push_back(h.now()); });
    // Runs a little past the sequence's 1.0 seconds, so rounding in the frame times cannot cut off
    // the last callback.
    h.seconds(1.1);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0], 0.5, 1e-6);
    EXPECT_NEAR(at[1], 1.0, 1e-6);
    EXPECT_FLOAT_EQ(o.localPosition.y, 1);
}

TEST(Shake, MovesAroundAndReturnsHomeWithinItsStrength) {
    HeadlessHarness h;
    Object& cam = h.scene->create("cam");
    cam.localPosition = {1, 2, 0};
    TweenRef t = tween::shakePosition(cam, 1.0f, 0.1f, 6, 80, true);
    float farthest = 0;
    bool moved = false;
    // The shake lasts 60 frames. Stopping at 59 measures every frame before the one in which it
    // ends.
    for (int i = 0; i < 59; ++i) {
        h.frames(1);
        const float d = distance(cam.localPosition, {1, 2, 0});
        farthest = std::max(farthest, d);
        moved = moved || d > 1e-4f;
    }
    // Needed beside the limit below, which a shake that never moved would also meet.
    EXPECT_TRUE(moved);
    EXPECT_LE(farthest, 0.1f + 1e-5f);
    // Brings the total to 61 frames, just past the end, when the camera must be back at its
    // starting place.
    h.frames(2);
    EXPECT_FALSE(t.isPlaying());
    EXPECT_NEAR(distance(cam.localPosition, {1, 2, 0}), 0, 1e-6);
}
