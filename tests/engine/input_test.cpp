// Camera conversions, nearest-hit ray casts and presses on collision shapes.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/input/collider.h"

using namespace engine;

namespace {

// Tests input on its way from pixel to component: conversion between screen and world, ray casts
// against collision shapes, and a press delivered to a component that counts it. The board fixture
// sets up one camera and builds discs to aim at. The replay tests write a recording to a temporary
// file, load it and mostly feed it to the frame loop, whose pointer, clock and keys are then read.
// Replayed frames are used up in order, so the number of frames run before a check matters.
struct PressCounter : Component {
    MOONSHIFT_COMPONENT(PressCounter)
    int presses = 0;
    void onPress() override { ++presses; }
};

struct Board : ::testing::Test {
    HeadlessHarness h;
    Camera* cam = nullptr;
    Board() {
        Object& c = h.scene->create("Camera");
        c.tag = "MainCamera";
        c.localPosition = {0, 0, -50};
        cam = &c.addComponent<Camera>();
        // 16 units over 960 pixels make 60 pixels to a unit, so the 540 pixels of width show 9
        // units, from -4.5 to 4.5.
        cam->halfHeight = 8;
        cam->screenSize = {540, 960};
    }
    Object& disc(const char* name, Vec3 at, float r) {
        Object& o = h.scene->create(name);
        o.localPosition = at;
        o.addComponent<CircleCollider>().radius = r;
        o.addComponent<PressCounter>();
        return o;
    }
};

}  // namespace

TEST_F(Board, ScreenAndWorldConvertBothWays) {
    EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-6);
    const Vec3 centre = cam->screenToWorld({270, 480});
    EXPECT_NEAR(centre.x, 0, 1e-5);
    EXPECT_NEAR(centre.y, 0, 1e-5);
    // Pixel y runs down from the top edge, so this is the top right corner, with a positive world
    // y.
    const Vec3 top = cam->screenToWorld({540, 0});
    EXPECT_NEAR(top.x, 4.5f, 1e-5);
    EXPECT_NEAR(top.y, 8, 1e-5);
    const Vec2 back = cam->worldToScreen({-2, 3, 0});
    const Vec3 again = cam->screenToWorld(back);
    EXPECT_NEAR(again.x, -2, 1e-4);
    EXPECT_NEAR(again.y, 3, 1e-4);
}

TEST_F(Board, NearestHitWinsAndDisabledOrInactiveShapesAreSkipped) {
    Object& far = disc("far", {0, 0, 0}, 1);
    Object& near = disc("near", {0.5f, 0, -3}, 1);
    Object& nearest = disc("nearest", {0, 0, -5}, 1);
    // The point is 0.2 from the centres of far and nearest and 0.3 from that of near, so all three
    // discs cover it and z alone decides. Each check then takes away the winner of the one before.
    const Vec2 p = cam->worldToScreen({0.2f, 0, 0});
    EXPECT_EQ(&raycast(*h.scene, *cam, p)->object(), &nearest);
    nearest.getComponent<CircleCollider>()->enabled = false;
    EXPECT_EQ(&raycast(*h.scene, *cam, p)->object(), &near);
    near.setActive(false);
    EXPECT_EQ(&raycast(*h.scene, *cam, p)->object(), &far);
    EXPECT_EQ(raycast(*h.scene, *cam, cam->worldToScreen({3, 3, 0})), nullptr);
}

TEST_F(Board, BoxesFollowRotationAndObjectsBehindTheCameraAreNotHit) {
    Object& box = h.scene->create("box");
    box.localRotation = 90;
    box.addComponent<BoxCollider>().size = {4, 1};  // turned: 1 wide, 4 tall
    EXPECT_NE(raycast(*h.scene, *cam, cam->worldToScreen({0, 1.8f, 0})), nullptr);
    EXPECT_EQ(raycast(*h.scene, *cam, cam->worldToScreen({1.8f, 0, 0})), nullptr);
    // The camera stands at z -50 and looks towards larger z, so -60 is behind it even with the
    // pointer over the centre.
    box.localPosition.z = -60;
    EXPECT_EQ(raycast(*h.scene, *cam, cam->worldToScreen({0, 0, 0})), nullptr);
}

TEST_F(Board, APressGoesOnlyToTheObjectUnderThePointer) {
    Object& a = disc("a", {-2, 0, 0}, 0.8f);
    Object& b = disc("b", {2, 0, 0}, 0.8f);
    h.tapWorld({2.1f, 0.3f, 0});
    EXPECT_EQ(a.getComponent<PressCounter>()->presses, 0);
    EXPECT_EQ(b.getComponent<PressCounter>()->presses, 1);
    EXPECT_TRUE(h.loop->pointer().up || !h.loop->pointer().held);
}

TEST(Replay, RecordedFramesReplayToTheSameState) {
    const std::string path = ::testing::TempDir() + "moonshift-replay.txt";
    std::vector<RecordedFrame> frames = {{1.0f / 60, {{PointerEvent::Kind::Down, {10, 20}}}, {}},
                                         {1.0f / 30,
                                          {{PointerEvent::Kind::Move, {11.5f, 21}}, {PointerEvent::Kind::Up, {12, 22}}},
                                          {"R"}}};
    ASSERT_TRUE(saveRecording(path, frames));
    auto back = loadRecording(path);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_FLOAT_EQ(back[1].dt, 1.0f / 30);
    ASSERT_EQ(back[1].pointer.size(), 2u);
    EXPECT_EQ(back[1].pointer[1].kind, PointerEvent::Kind::Up);
    EXPECT_FLOAT_EQ(back[1].pointer[0].position.x, 11.5f);
    EXPECT_EQ(back[1].keys, std::vector<std::string>{"R"});

    HeadlessHarness h;
    h.loop->replay(back);
    h.frames(2);
    // The clock moves by the recorded steps, 1/60 + 1/30 = 0.05 s, not by two equal frames.
    EXPECT_NEAR(h.now(), 1.0 / 60 + 1.0 / 30, 1e-6);
    EXPECT_TRUE(h.loop->pointer().up);
    EXPECT_FLOAT_EQ(h.loop->pointer().position.x, 12);
}

TEST(Replay, KeyNamesWithSpacesOrPercentSignsComeBackWholeAndReachTheScene) {
    const std::string path = ::testing::TempDir() + "moonshift-replay-keys.txt";
    // A bare space would split a name into two entries, and the literal 5%20 must not come back as
    // a 5 and a space.
    const std::vector<std::string> keys = {"AC Back", "Left Shift", "%", "5%20", "Escape"};
    ASSERT_TRUE(saveRecording(path, {{1.0f / 60, {}, keys}, {1.0f / 60, {}, {}}}));
    const auto back = loadRecording(path);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].keys, keys);

    HeadlessHarness h;
    h.loop->replay(back);
    h.frames(1);
    EXPECT_EQ(h.scene->keys(), keys);
    h.frames(1);
    EXPECT_TRUE(h.scene->keys().empty());  // a key is pressed in its own frame only
}

TEST(Replay, APercentSignThatEncodesNothingStandsForItself) {
    const std::string path = ::testing::TempDir() + "moonshift-replay-percent.txt";
    {
        // The inner block closes the stream, so the text is written out before it is loaded.
        std::ofstream out(path);
        out << "moonshift-replay 1\n0.016 k % k 5% k %4 k %zz k AC%20Back\n";
    }
    // Only %20 has two hex digits after the percent sign and becomes a space; the others stay as
    // written.
    EXPECT_EQ(loadRecording(path).at(0).keys, (std::vector<std::string>{"%", "5%", "%4", "%zz", "AC Back"}));
}

TEST(FrameLoop, APressAndReleaseInOneFrameReachTheGameInTwoFrames) {
    HeadlessHarness h;
    // One recorded frame, yet two are run: the release is held back for a frame, so code that
    // looks at the pointer once a frame still sees the press.
    h.loop->replay({{1.0f / 60, {{PointerEvent::Kind::Down, {5, 5}}, {PointerEvent::Kind::Up, {6, 6}}}, {}}});
    h.frames(1);
    EXPECT_TRUE(h.loop->pointer().down);
    EXPECT_TRUE(h.loop->pointer().held);
    EXPECT_FALSE(h.loop->pointer().up);
    h.frames(1);
    EXPECT_FALSE(h.loop->pointer().down);
    EXPECT_TRUE(h.loop->pointer().up);
    EXPECT_FLOAT_EQ(h.loop->pointer().position.x, 6);
}

TEST(Replay, MalformedFilesNameTheLine) {
    const std::string path = ::testing::TempDir() + "moonshift-bad-replay.txt";
    {
        std::ofstream out(path);
        out << "moonshift-replay 1\n0.016 d 1 2\n0.016 x\n";
    }
    try {
        loadRecording(path);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), path + ": line 3: unknown entry \"x\"");
    }
}
