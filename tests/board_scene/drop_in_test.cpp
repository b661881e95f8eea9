// The drop-in: robots fall from ten units above after their own delay, each asking for two camera
// shakes, their animators off until they land, and play begins after the last landing. (What the
// screen flow's camera does with the shakes is the flow's test.)
#include "board_scene_fixture.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "test_levels.h"

namespace {

using DropIn = BoardScene;

engine::Animator& animatorOf(const moonshift::Robot& robot) { return *robot.body->getComponent<engine::Animator>(); }

TEST_F(DropIn, EveryRobotFallsAfterItsDelayWithTwoShakesAndItsAnimatorOffUntilItLands) {
    moonshift::LevelParameters p = still();
    p.dropRobots = true;
    moonshift::Level& level = spawn(levels::kRing, p);
    const double built = h.now();
    const std::size_t robots = level.spots.size() - 1;

    // 2 x (n - 1) shakes, in robot order: d + 0.4 and d + 0.8, d = r + 0.45, r in [0, 0.65].
    const std::vector<float> delays = shakes();
    ASSERT_EQ(delays.size(), 2 * robots);
    std::vector<double> landing;
    for (std::size_t k = 0; k < robots; ++k) {
        const float d = delays[2 * k] - 0.4f;
        EXPECT_GE(d, 0.45f - 1e-5f);
        EXPECT_LE(d, 1.1f + 1e-5f);
        EXPECT_NEAR(delays[2 * k + 1], d + 0.8f, 1e-5);
        landing.push_back(built + d + 1.0);
    }
    std::vector<float> zBefore;
    for (std::size_t k = 1; k <= robots; ++k) {
        const moonshift::Robot& robot = *level.robots()[k];
        EXPECT_FLOAT_EQ(robot.body->localPosition.y, 10.0f);
        EXPECT_FLOAT_EQ(robot.shadow->color.a, 0.0f);
        EXPECT_FALSE(animatorOf(robot).playing());
        // Lower robots come nearer: local z grew by (local y x 0.4 - 5) once.
        const engine::Vec3 onSpot = robot.spot()->object().localPosition + engine::Vec3{0, 0, -1};
        EXPECT_NEAR(robot.object().localPosition.z, onSpot.z + onSpot.y * 0.4f - 5, 1e-5);
    }

    while (h.now() < built + 2.6) {
        h.frames(1);
        for (std::size_t k = 1; k <= robots; ++k) {
            const moonshift::Robot& robot = *level.robots()[k];
            const double land = landing[k - 1];
            if (h.now() < land - 1e-4) {
                EXPECT_FALSE(animatorOf(robot).playing()) << "piece " << k << " at " << h.now() - built;
            } else if (h.now() > land + 1.0 / 30) {
                EXPECT_TRUE(animatorOf(robot).playing()) << "piece " << k << " at " << h.now() - built;
                EXPECT_NEAR(robot.body->localPosition.y, 0.0f, 0.07f);  // resting, the happy bob aside
                EXPECT_FLOAT_EQ(robot.shadow->color.a, 1.0f);
            }
        }
    }
    EXPECT_FALSE(canPlay());
    h.seconds(built + 3.3 - h.now());
    EXPECT_TRUE(canPlay());
}

TEST_F(DropIn, WithoutDropTheRobotsStandFromTheBuildAndNothingShakes) {
    moonshift::Level& level = spawn(levels::kRing, still());
    EXPECT_TRUE(shakes().empty());
    for (std::size_t k = 1; k < level.robots().size(); ++k) {
        const moonshift::Robot& robot = *level.robots()[k];
        EXPECT_FLOAT_EQ(robot.body->localPosition.y, 0.0f);
        EXPECT_FLOAT_EQ(robot.shadow->color.a, 1.0f);
        EXPECT_TRUE(animatorOf(robot).playing());
        EXPECT_NEAR(engine::distance(robot.object().position(),
                                     robot.spot()->object().position() + engine::Vec3{0, 0, -1}),
                    0, 1e-5);
    }
}

}  // namespace
