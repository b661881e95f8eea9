// The player's help on the board: a move taken back glides its robot home the way it came (against a
// one-way line too) and counts a step; refused with the robot's shake while a robot glides, before play
// and after the solve. A hint pulses the robot of the next move with an arrow to the free spot, or the
// level says there is none.
#include <cmath>

#include "board/hint_marker.h"
#include "board_scene_fixture.h"
#include "game/level_session.h"
#include "test_levels.h"

namespace {

using LevelHelp = BoardScene;

engine::Vec3 glidedTo(const moonshift::Spot& spot) { return spot.object().position() + engine::Vec3{0, 0, -3}; }

TEST_F(LevelHelp, UndoGlidesTheRobotBackAgainstAOneWayLineAndCountsAStep) {
    moonshift::Level& level = spawn(levels::kOneWayRow, still());
    h.seconds(3.3);
    moonshift::Spot& mid = spotAt(level, 0, 0);
    moonshift::Spot& end = spotAt(level, 3, 0);
    moonshift::Robot& red = *mid.robot();
    const int steps = level.currentSteps();
    tap(red);
    h.seconds(0.5);
    ASSERT_EQ(red.spot(), &end);
    ASSERT_EQ(level.currentSteps(), steps - 1);

    level.undo();
    EXPECT_EQ(red.spot(), &mid);
    EXPECT_EQ(level.freeSpot(), &end);
    EXPECT_EQ(level.currentSteps(), steps - 2);  // the counter never goes back
    EXPECT_TRUE(red.isGliding());
    EXPECT_EQ(effects("move.ogg"), 2);
    EXPECT_EQ(effects("nogo.ogg"), 0);
    h.seconds(0.5);
    EXPECT_FALSE(red.isGliding());
    EXPECT_NEAR(engine::distance(red.object().position(), glidedTo(mid)), 0, 1e-4);
    // Nothing left to take back: no robot to shake, the refusal's sound only.
    level.undo();
    EXPECT_EQ(level.currentSteps(), steps - 2);
    EXPECT_EQ(effects("nogo.ogg"), 1);
}

TEST_F(LevelHelp, UndoIsRefusedWithTheRobotsShakeWhileItGlidesAndAfterTheSolve) {
    moonshift::Level& level = spawn(levels::kOneWayRow, still());
    h.seconds(3.3);
    moonshift::Spot& home = spotAt(level, -3, 0);
    moonshift::Spot& mid = spotAt(level, 0, 0);
    moonshift::Spot& end = spotAt(level, 3, 0);
    moonshift::Robot& red = *mid.robot();
    moonshift::Robot& blue = *home.robot();
    tap(red);
    const int steps = level.currentSteps();
    level.undo();  // the glide is still on its way
    EXPECT_EQ(red.spot(), &end);
    EXPECT_EQ(level.currentSteps(), steps);
    EXPECT_TRUE(red.isPlaying);  // its shake
    EXPECT_EQ(effects("nogo.ogg"), 1);
    h.seconds(0.7);
    EXPECT_NEAR(engine::distance(red.object().position(), glidedTo(end)), 0, 0.15);

    tap(blue);
    ASSERT_TRUE(level.hasEnded());
    h.seconds(0.6);
    level.undo();
    EXPECT_EQ(blue.spot(), &mid);
    EXPECT_TRUE(blue.isPlaying);
    EXPECT_EQ(effects("nogo.ogg"), 2);
    EXPECT_TRUE(level.hasEnded());
}

TEST_F(LevelHelp, UndoBeforePlayMovesNothing) {
    moonshift::Level& level = spawn(levels::kOneWayRow, still());
    h.frames(1);
    moonshift::Robot& red = *spotAt(level, 0, 0).robot();
    const engine::Vec3 before = red.object().position();
    level.undo();
    EXPECT_EQ(level.session()->checkUndo().outcome, game::UndoOutcome::playNotAllowed);
    EXPECT_EQ(red.spot(), &spotAt(level, 0, 0));
    EXPECT_EQ(effects("move.ogg"), 0);
    EXPECT_EQ(red.object().position(), before);
}

TEST_F(LevelHelp, AHintPulsesTheRobotOfTheNextMoveWithAnArrowToTheFreeSpotUntilTheMove) {
    moonshift::Level& level = spawn(levels::kOneWayRow, still());
    h.seconds(3.3);
    moonshift::Spot& mid = spotAt(level, 0, 0);
    moonshift::Spot& end = spotAt(level, 3, 0);
    moonshift::Robot& red = *mid.robot();
    level.askHint();
    answerSearches();
    h.frames(1);
    const moonshift::HintMarker& marker = level.hintMarker();
    ASSERT_TRUE(marker.shown());
    ASSERT_NE(marker.arrow(), nullptr);
    // Between the robot and the free spot, turned towards the free spot (the picture points up).
    const engine::Vec3 arrow = marker.arrow()->position();
    EXPECT_NEAR(arrow.x, (mid.object().position().x + end.object().position().x) / 2, 0.05);
    EXPECT_NEAR(arrow.y, mid.object().position().y, 0.05);
    EXPECT_NEAR(marker.arrow()->rotation(), -90.0f, 0.01f);
    float largest = 1;
    for (int i = 0; i < 30; ++i) {
        h.frames(1);
        largest = std::max(largest, red.object().localScale.x);
    }
    EXPECT_GT(largest, 1.1f);

    tap(red);
    h.frames(1);
    EXPECT_FALSE(level.hintMarker().shown());
    EXPECT_FLOAT_EQ(red.object().localScale.x, 1.0f);
    EXPECT_EQ(level.hintMarker().arrow(), nullptr);
    EXPECT_TRUE(level.session()->hintUsed());
}

TEST_F(LevelHelp, NoHintFromAnUnsolvablePositionIsSaidAndNothingPulses) {
    moonshift::Level& level = spawn(levels::kUnsolvable, still());
    h.seconds(3.3);
    ASSERT_TRUE(level.session()->tapsAct());
    level.askHint();
    answerSearches();
    h.frames(1);
    EXPECT_FALSE(level.hintMarker().shown());
    EXPECT_EQ(noHints(), std::vector<bool>{false});
}

}  // namespace
