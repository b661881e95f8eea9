// The star map's drag: the smooth-damp glide, the borders, and presses on sky and on planets.
#include <gtest/gtest.h>

#include <cmath>

#include "bridge/game_host.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/input/collider.h"
#include "engine/scene/scene_data_error.h"
#include "engine/scene/template.h"
#include "game/game.h"
#include "progress/smooth_damp.h"
#include "progress/smooth_follow.h"

using engine::Vec2;
using engine::Vec3;

TEST(SmoothDamp, OneStepAtKnownPoints) {
    struct Case {
        float current, target, velocity, smoothTime, dt;
        float result, velocityAfter;
    };
    // Worked by hand from the step: omega = 2 / T, x = omega dt, k = 1 / (1 + x + 0.48 x^2 + 0.235 x^3).
    const Case cases[] = {
        {0, 10, 0, 0.3f, 1 / 60.0f, 0.0559201f, 6.6293866f},
        {0, 10, 0, 0.3f, 0.1f, 1.4513678f, 22.796353f},
        {5, -3, 2, 0.5f, 0.02f, 5.0133508f, -0.6647019f},
        // Arriving: the step would pass the target, so it stops there.
        {9.99f, 10, 5, 0.3f, 1 / 60.0f, 10, 0},
        {-2, -2, 0, 0.3f, 1 / 60.0f, -2, 0},
    };
    for (const Case& c : cases) {
        float v = c.velocity;
        EXPECT_NEAR(moonshift::smoothDamp(c.current, c.target, v, c.smoothTime, c.dt), c.result, 1e-4f)
            << c.current << " " << c.dt;
        EXPECT_NEAR(v, c.velocityAfter, 1e-3f) << c.current << " " << c.dt;
    }
}

TEST(SmoothDamp, FollowsTheCriticallyDampedSpringWithoutOvershoot) {
    // From rest, a critically damped spring with omega = 2 / T is at t + (c - t)(1 + omega s) e^(-omega s).
    const float T = 0.3f, omega = 2 / T;
    for (float dt : {1 / 60.0f, 1 / 30.0f, 0.05f}) {
        float c = 0, v = 0, highest = 0;
        int steps = 0;
        for (float s = 0; s < 1.0f - 1e-4f; s += dt, ++steps) {
            c = moonshift::smoothDamp(c, 10, v, T, dt);
            highest = std::max(highest, c);
            const float time = static_cast<float>(steps + 1) * dt;
            const float spring = 10 - 10 * (1 + omega * time) * std::exp(-omega * time);
            ASSERT_NEAR(c, spring, 0.05f) << "dt " << dt << " at " << time;
        }
        EXPECT_LE(highest, 10.0f);
        EXPECT_GT(c, 9.9f);
    }
}

TEST(SmoothDamp, AZeroSmoothTimeIsTreatedAsATinyOneAndAlmostArrivesInOneFrame) {
    float v = 0;
    const float once = moonshift::smoothDamp(3, 8, v, 0, 1 / 60.0f);
    EXPECT_NEAR(once, 8, 1e-3f);
    EXPECT_LE(once, 8);
    EXPECT_TRUE(std::isfinite(v));
}

TEST(StarMapBorders, ReleasePutsTheTargetBackInsideOnEachAxis) {
    const moonshift::StarMapBorders borders{1, -1, 40, 2};
    struct Case {
        Vec3 at, clamped;
    };
    const Case cases[] = {
        {{0, 10, -50}, {0, 10, -50}}, {{3, 10, -50}, {1, 10, -50}}, {{-3, 10, -50}, {-1, 10, -50}},
        {{0, 45, -50}, {0, 40, -50}}, {{0, -5, -50}, {0, 2, -50}},  {{2, 41, -7}, {1, 40, -7}},
        {{1, 40, -50}, {1, 40, -50}}, {{-1, 2, -50}, {-1, 2, -50}},
    };
    for (const Case& c : cases) EXPECT_EQ(borders.clamp(c.at), c.clamped) << c.at.x << "," << c.at.y;
}

namespace {

// The camera group at depth -50 with the camera, a drag area behind the planets, a planet, the follow
// target, and borders 0..20 in height with the x column fixed at 0.
struct Drag : ::testing::Test {
    engine::HeadlessHarness h;
    engine::Object* group = nullptr;
    engine::Object* target = nullptr;
    moonshift::SmoothFollow* follow = nullptr;
    const Vec2 centre{270, 480};  // 60 pixels per world unit

    Drag() {
        engine::Scene& s = *h.scene;
        group = &s.create("Camera Group");
        group->localPosition = {0, 10, -50};
        engine::Object& cam = s.create("Main Camera", group);
        cam.tag = "MainCamera";
        cam.addComponent<engine::Camera>().halfHeight = 8;
        engine::Object& sky = s.create("Drag Area", group);
        sky.localPosition = {0, 0, 51};
        sky.addComponent<engine::BoxCollider>().size = {40, 40};
        engine::Object& planet = s.create("Planet");
        planet.localPosition = {0, 13, 0};  // 3 units above the view's centre: 180 pixels up
        planet.addComponent<engine::CircleCollider>().radius = 1.2f;
        target = &s.create("Follow Target");
        target->localPosition = {0, 10, -50};
        follow = &group->addComponent<moonshift::SmoothFollow>();
        follow->target = target;
        follow->speed = 1;
        follow->borders = {0, 0, 20, 0};
        h.frames(1);
    }

    // Presses at `from`, moves by `pixels` (screen y grows downward) in `steps` frames, and keeps holding.
    void pressAndMove(Vec2 from, float pixels, int steps) {
        h.backend.pointerDown(from);
        h.frames(1);
        for (int i = 1; i <= steps; ++i) {
            h.backend.pointerMove({from.x, from.y + pixels * static_cast<float>(i) / static_cast<float>(steps)});
            h.frames(1);
        }
    }
    void release() {
        h.backend.pointerUp(h.loop->pointer().position);
        h.frames(1);
    }
};

}  // namespace

TEST_F(Drag, TheCameraFollowsADragPastTheTopBorderAndGlidesBackOnRelease) {
    target->localPosition.y = 18;
    h.seconds(3);
    ASSERT_NEAR(group->position().y, 18, 0.01f);
    // Moving the finger down the screen pulls the map down: the target climbs.
    pressAndMove({270, 600}, 300, 30);
    EXPECT_TRUE(follow->isClicked);
    EXPECT_GT(target->position().y, 20.5f);
    h.seconds(1);
    EXPECT_GT(group->position().y, 20.2f);  // no border while the finger is down
    release();
    EXPECT_FALSE(follow->isClicked);
    EXPECT_EQ(target->position().y, 20);
    h.seconds(2);
    EXPECT_NEAR(group->position().y, 20, 0.01f);
    EXPECT_EQ(group->position().x, 0);
    EXPECT_EQ(group->position().z, -50);
}

TEST_F(Drag, APressOnAPlanetStartsNoDragButTheReleaseStillClamps) {
    target->localPosition.y = 25;  // where the camera rig sent it, beyond the border
    pressAndMove({centre.x, centre.y - 180}, 200, 10);
    EXPECT_FALSE(follow->isClicked);
    EXPECT_EQ(target->position().y, 25);
    release();
    EXPECT_EQ(target->position().y, 20);
}

TEST_F(Drag, APressOnTheSkyReleasedWithoutMovingMovesNothing) {
    h.backend.pointerDown({270, 800});
    h.frames(1);
    EXPECT_TRUE(follow->isClicked);
    h.frames(10);
    release();
    EXPECT_EQ(target->position().y, 10);
    EXPECT_EQ(group->position().y, 10);
}

TEST_F(Drag, ASpeedOfZeroCannotDragButStillFollowsTheTarget) {
    follow->speed = 0;
    pressAndMove({270, 600}, 300, 20);
    EXPECT_TRUE(follow->isClicked);
    EXPECT_EQ(target->position().y, 10);
    release();
    target->localPosition.y = 4;
    h.seconds(2);
    EXPECT_NEAR(group->position().y, 4, 0.01f);
}

TEST_F(Drag, NothingMovesWhileInactiveOrWhileTheScreenChanges) {
    game::ScreenMachine& screens = moonshift::gameOf(*h.scene).screens();
    for (int round = 0; round < 2; ++round) {
        follow->active = round == 1;  // round 0: switched off; round 1: on, but a screen change runs
        if (round == 1) {
            ASSERT_TRUE(screens.request({game::ScreenRequest::Kind::startUp}).started());
        }
        target->localPosition.y = 15;
        h.seconds(1);
        EXPECT_EQ(group->position().y, 10) << round;
        h.backend.pointerDown({270, 800});
        h.frames(1);
        EXPECT_FALSE(follow->isClicked) << round;
        release();
        EXPECT_EQ(target->position().y, 15) << round;  // not even the clamp runs
        target->localPosition.y = 10;
    }
    follow->active = true;
    screens.finish(game::Screen::starMap);
    target->localPosition.y = 15;
    h.seconds(2);
    EXPECT_NEAR(group->position().y, 15, 0.01f);
}

TEST_F(Drag, ThePressMayAlsoHitAShapeOnTheGroupItself) {
    // With the drag area switched off and a shape on the group, that shape counts as the sky.
    for (engine::Object* child : group->children())
        if (auto* box = child->getComponent<engine::BoxCollider>()) box->enabled = false;
    group->addComponent<engine::BoxCollider>().size = {40, 40};
    h.backend.pointerDown({270, 800});
    h.frames(1);
    EXPECT_TRUE(follow->isClicked);
}

TEST(SmoothFollowBorders, BordersThatAreNotFourOrderedNumbersAreRefusedByName) {
    struct Case {
        nlohmann::json borders;
        const char* fault;
    };
    const Case cases[] = {
        {{1, 2, 3}, "expected 4 numbers"},
        {{0, 0, 10, 20}, "largest value lies below"},
        {{-1, 1, 10, 0}, "largest value lies below"},
    };
    for (const Case& c : cases) {
        engine::HeadlessHarness h(MOONSHIFT_DATA_DIR);
        h.registry.add<moonshift::SmoothFollow>();
        const engine::TemplateRef t =
            h.templates->fromJson("group", {{"name", "Camera Group"},
                                            {"components", {{{"type", "SmoothFollow"}, {"Borders", c.borders}}}}});
        try {
            engine::instantiate(*h.scene, t);
            ADD_FAILURE() << "accepted " << c.borders.dump();
        } catch (const engine::SceneDataError& e) {
            EXPECT_NE(std::string(e.what()).find("SmoothFollow.Borders of \"Camera Group\""), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}
