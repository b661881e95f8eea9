// The camera rig: group jumps that centre the camera, the menu glides with the map's drag, the
// follow target, and the drop-in shake.
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/tween/ease.h"
#include "flow/camera_rig.h"
#include "progress/smooth_follow.h"

namespace {

// The camera hangs under a group, so its world place is the sum of the two: jumps set the group,
// glides and shakes show in the camera's local position. A local position of zero therefore means
// a centred camera.
class Rig : public ::testing::Test {
protected:
    engine::HeadlessHarness h;
    engine::Object* group = nullptr;
    engine::Object* camera = nullptr;
    moonshift::SmoothFollow* follow = nullptr;
    moonshift::CameraRig* rig = nullptr;

    Rig() {
        engine::Scene& s = *h.scene;
        group = &s.create("Camera Group");
        group->localPosition = {0, 4, -50};
        follow = &group->addComponent<moonshift::SmoothFollow>();
        follow->target = &s.create("Follow Target");
        // Off at first, so the follow leaves the group alone until a test switches it on with
        // followStarMap.
        follow->active = false;
        camera = &s.create("Main Camera", group);
        camera->tag = "MainCamera";
        camera->addComponent<engine::Camera>();
        rig = &s.create("Camera Rig").addComponent<moonshift::CameraRig>();
        h.frames(1);
    }
};

}  // namespace

TEST_F(Rig, AGroupJumpPutsTheCameraBackAtTheCentreAtOnceWhateverMovedIt) {
    // A glide and a shake run at once, so the jump has two movers to stop.
    rig->glideTo({3, -13, 0});
    h.scene->startRoutine(rig->object(), rig->shake(0));
    h.seconds(0.3);
    ASSERT_NE(camera->localPosition, (engine::Vec3{0, 0, 0}));
    rig->jumpTo({40, -0.4f, 7});
    EXPECT_EQ(camera->localPosition, (engine::Vec3{0, 0, 0}));
    // Only x and y are taken from the target: its z of 7 is dropped and the group keeps -50.
    EXPECT_EQ(group->position(), (engine::Vec3{40, -0.4f, -50}));
    // A glide or shake still running would have moved the camera off centre again by now.
    h.seconds(0.6);
    EXPECT_EQ(camera->localPosition, (engine::Vec3{0, 0, 0}));
}

TEST_F(Rig, TheStarMapMenuGlideStopsTheDragUntilTheCameraArrives) {
    rig->followStarMap(true);
    ASSERT_TRUE(follow->active);
    rig->glideToHoldingTheDrag({-14, 4, 0});
    EXPECT_FALSE(follow->active);
    // The glide is still on its way at 0.7 s and over by 0.8 s, and only its end gives the drag
    // back.
    h.seconds(0.7);
    EXPECT_FALSE(follow->active);
    h.seconds(0.1);
    EXPECT_TRUE(follow->active);
    EXPECT_NEAR(camera->position().x, -14, 1e-4);
    EXPECT_NEAR(camera->position().z, -50, 1e-4);
    rig->glideBack();
    h.seconds(0.8);
    EXPECT_NEAR(camera->localPosition.x, 0, 1e-4);
}

TEST_F(Rig, TheFollowContinuesFromWhereTheCameraIs) {
    camera->localPosition = {0, 1.5f, 0};
    rig->followStarMap(true);
    EXPECT_TRUE(rig->followsStarMap());
    // Group height 4 plus the camera's own 1.5 makes 5.5, so switching the follow on causes no
    // jump.
    EXPECT_EQ(follow->target->position(), (engine::Vec3{0, 5.5f, -50}));
    rig->followStarMap(false);
    EXPECT_FALSE(follow->active);
    EXPECT_FALSE(rig->followsStarMap());
}

TEST_F(Rig, TheDropInShakeWaitsItsDelayAndLeavesTheCameraCentred) {
    h.scene->startRoutine(rig->object(), rig->shake(0.4f));
    h.seconds(0.39);
    EXPECT_EQ(camera->localPosition, (engine::Vec3{0, 0, 0}));
    h.seconds(0.05);
    const engine::Vec3 shaken = camera->localPosition;
    EXPECT_GT(shaken.length(), 0.0f);
    // The shake strays at most 0.1 from the centre; the rest of the bound is rounding.
    EXPECT_LE(shaken.length(), 0.1f + 1e-4f);
    h.seconds(0.6);
    EXPECT_LT(camera->localPosition.length(), 1e-4f);
}
