// The camera rig: group jumps that centre the camera, the menu glides with the map's drag, the
// follow target, and the shakes (one time-shake per second, the drop-in shake, CameraShake).
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/tween/ease.h"
#include "flow/camera_shake.h"
#include "flow/game_manager.h"
#include "progress/smooth_follow.h"

namespace {

class CameraRig : public ::testing::Test {
protected:
    engine::HeadlessHarness h;
    engine::Object* group = nullptr;
    engine::Object* camera = nullptr;
    moonshift::SmoothFollow* follow = nullptr;
    GameManager* gm = nullptr;

    CameraRig() {
        engine::Scene& s = *h.scene;
        group = &s.create("Camera Group");
        group->localPosition = {0, 4, -50};
        follow = &group->addComponent<moonshift::SmoothFollow>();
        follow->target = &s.create("Follow Target");
        follow->active = false;
        camera = &s.create("Main Camera", group);
        camera->tag = "MainCamera";
        camera->addComponent<engine::Camera>();
        gm = &s.create("Game Manager").addComponent<GameManager>();
        h.frames(1);
    }
};

}  // namespace

TEST_F(CameraRig, AGroupJumpPutsTheCameraBackAtTheCentreAtOnceWhateverMovedIt) {
    gm->MoveCameraSmooth({3, -13, 0});
    gm->TimeCameraShake();
    h.seconds(0.3);
    ASSERT_NE(camera->localPosition, (engine::Vec3{0, 0, 0}));
    gm->MoveCameraGroup({40, -0.4f, 7});
    EXPECT_EQ(camera->localPosition, (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(group->position(), (engine::Vec3{40, -0.4f, -50}));
    h.seconds(0.6);
    EXPECT_EQ(camera->localPosition, (engine::Vec3{0, 0, 0}));
}

TEST_F(CameraRig, TheStarMapMenuGlideStopsTheDragUntilTheCameraArrives) {
    gm->allowCamMovement(true);
    ASSERT_TRUE(follow->active);
    gm->MoveCameraSmooth({-14, 4, 0}, false);
    EXPECT_FALSE(follow->active);
    h.seconds(0.7);
    EXPECT_FALSE(follow->active);
    h.seconds(0.1);
    EXPECT_TRUE(follow->active);
    EXPECT_NEAR(camera->position().x, -14, 1e-4);
    EXPECT_NEAR(camera->position().z, -50, 1e-4);
    gm->MoveCameraSmoothBackToNormal();
    h.seconds(0.8);
    EXPECT_NEAR(camera->localPosition.x, 0, 1e-4);
}

TEST_F(CameraRig, TheFollowContinuesFromWhereTheCameraIsAndMovesToAnAskedHeight) {
    camera->localPosition = {0, 1.5f, 0};
    gm->allowCamMovement(true);
    EXPECT_TRUE(gm->isInStarsMenu());
    EXPECT_EQ(follow->target->position(), (engine::Vec3{0, 5.5f, -50}));
    gm->MoveCameraWithFollowObj(113);
    EXPECT_EQ(follow->target->position(), (engine::Vec3{0, 113, -50}));
    gm->allowCamMovement(false);
    EXPECT_FALSE(follow->active);
    EXPECT_FALSE(gm->isInStarsMenu());
}

TEST_F(CameraRig, TwoTimeShakesWithinOneSecondStartOnlyOneAndTheNextIsInCubic) {
    gm->TimeCameraShake();
    const auto first = gm->timeShake().core();
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->easing(0.5f), engine::evaluate(engine::Ease::OutQuad, 0.5f));
    h.seconds(0.5);
    gm->TimeCameraShake();
    EXPECT_EQ(gm->timeShake().core(), first);
    // Stopping makes a shake that never moves the camera and leaves the running one alone.
    gm->StopCameraShake();
    EXPECT_TRUE(gm->timeShake().isPlaying());
    h.seconds(0.6);
    EXPECT_FALSE(gm->timeShake().isPlaying());
    EXPECT_EQ(camera->localPosition, (engine::Vec3{0, 0, 0}));
    gm->TimeCameraShake();
    ASSERT_NE(gm->timeShake().core(), first);
    EXPECT_FLOAT_EQ(gm->timeShake().core()->easing(0.5f), engine::evaluate(engine::Ease::InCubic, 0.5f));
}

TEST_F(CameraRig, TheDropInShakeWaitsItsDelayAndLeavesTheCameraCentred) {
    h.scene->startRoutine(gm->object(), gm->SweetCameraShake(5.0f, 0.4f));
    h.seconds(0.39);
    EXPECT_EQ(camera->localPosition, (engine::Vec3{0, 0, 0}));
    h.seconds(0.05);
    const engine::Vec3 shaken = camera->localPosition;
    EXPECT_GT(shaken.length(), 0.0f);
    EXPECT_LE(shaken.length(), 0.1f + 1e-4f);  // the amount asked for plays no part
    h.seconds(0.6);
    EXPECT_LT(camera->localPosition.length(), 1e-4f);
}

TEST(CameraShakeComponent, JittersForItsShakeTimeThenSnapsBackToTheCentre) {
    engine::HeadlessHarness h;
    engine::Object& o = h.scene->create("Shaken");
    CameraShake& shake = o.addComponent<CameraShake>();
    shake.shake = 0.5f;
    shake.decreaseFactor = 1;
    h.seconds(0.3);
    EXPECT_TRUE(shake.isShaking());
    EXPECT_GT(o.localPosition.length(), 0.0f);
    h.seconds(0.3);
    EXPECT_FALSE(shake.isShaking());
    EXPECT_EQ(o.localPosition, (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(shake.shake, 0.0f);
}
