// Playing a level: taps and the move rule, the wobble, steps and time, the end routine, the awards
// and the restart.
#include "board/line.h"
#include "board/rules/solve.h"
#include "board_scene_fixture.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "test_levels.h"

namespace {

using LevelPlay = BoardScene;

// One row of the tap table. canPlay decides whether the test waits for the clock before it taps,
// and moves decides which checks follow. A row with canPlay false needs moves false too, because
// the branch for a move is tested first and returns.
struct TapCase {
    const char* name;
    float x, y;  // the spot the tapped robot stands on (level-file position)
    bool canPlay;
    bool moves;
};

class Taps : public BoardScene, public ::testing::WithParamInterface<TapCase> {};

TEST_P(Taps, ApplyTheMoveRuleOrWobble) {
    const TapCase& c = GetParam();
    moonshift::Level& level = spawn(levels::kJunction, still());
    h.frames(1);
    if (c.canPlay) h.seconds(3.3);  // the clock starts, and taps act with it
    ASSERT_EQ(canPlay(), c.canPlay);
    moonshift::Spot& from = spotAt(level, c.x, c.y);
    moonshift::Spot& free = spotAt(level, 0, 0);
    moonshift::Robot& robot = *from.robot();
    const engine::Vec3 start = robot.object().position();
    const int steps = level.currentSteps();

    tap(robot);
    if (c.moves) {
        // The exchange is recorded in three places that have to agree: the robot's spot, each
        // spot's robot and the level's free spot.
        EXPECT_EQ(robot.spot(), &free);
        EXPECT_EQ(free.robot(), &robot);
        EXPECT_TRUE(from.isFree());
        EXPECT_FALSE(free.isFree());
        EXPECT_EQ(level.freeSpot(), &from);
        EXPECT_EQ(level.currentSteps(), steps - 1);  // also a move away from home costs a step
        EXPECT_EQ(effects("move.ogg"), 1);
        EXPECT_TRUE(robot.isGliding());
        // Half a second outlasts the glide. The robot then rests at z -3 from its spot, whereas a
        // build or a restart puts it at z -1, so the two offsets must not be mixed up.
        h.seconds(0.5);
        EXPECT_NEAR(engine::distance(robot.object().position(), free.object().position() + engine::Vec3{0, 0, -3}), 0,
                    1e-4);
        EXPECT_FALSE(level.hasEnded());
        return;
    }
    EXPECT_EQ(robot.spot(), &from);
    EXPECT_TRUE(free.isFree());
    EXPECT_EQ(level.currentSteps(), steps);
    EXPECT_EQ(effects("move.ogg"), 0);
    // A tap before play starts leaves no trace, neither wobble nor sound. The 0.3 s give a late
    // reaction time to show itself.
    if (!c.canPlay) {
        h.seconds(0.3);
        EXPECT_FALSE(robot.isPlaying);
        EXPECT_EQ(effects("nogo.ogg"), 0);
        EXPECT_NEAR(engine::distance(robot.object().position(), start), 0, 1e-6);
        return;
    }
    // The wobble: a sideways shake around where the robot stands, the no-go sound once.
    ASSERT_EQ(effects("nogo.ogg"), 1);
    EXPECT_FLOAT_EQ(h.audio().effects("nogo.ogg")[0].volume, 0.9f);
    EXPECT_TRUE(robot.isPlaying);
    float widest = 0;
    // 24 frames are 0.4 s at 60 frames a second. The position is sampled in each of them because
    // the shake swings back through the middle, where a single sample could read almost zero.
    for (int i = 0; i < 24; ++i) {
        h.frames(1);
        widest = std::max(widest, std::fabs(robot.object().position().x - start.x));
        EXPECT_NEAR(robot.object().position().y, start.y, 1e-6);
    }
    EXPECT_GT(widest, 0.05f);
    tap(robot);  // during the wobble: nothing
    EXPECT_EQ(effects("nogo.ogg"), 1);
    h.seconds(0.35);
    EXPECT_FALSE(robot.isPlaying);
    EXPECT_NEAR(engine::distance(robot.object().position(), start), 0, 1e-5);
    EXPECT_EQ(level.currentSteps(), steps);
}

// The first two rows tap the same robot and differ in canPlay alone, so the refusal in the second
// comes from the clock and not from the move rule.
INSTANTIATE_TEST_SUITE_P(Table, Taps,
                         ::testing::Values(TapCase{"OpenTwoWay", -3, 0, true, true},
                                           TapCase{"RefusedWhileCanPlayIsFalse", -3, 0, false, false},
                                           TapCase{"OneWayPointingAway", 3, 0, true, false},
                                           TapCase{"ConnectionOfAnotherColour", 0, 3, true, false},
                                           TapCase{"FreeBaseListedTwiceTheFirstColourDecides", 0, -3, true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelPlay, PlayBeginsThreePointThreeSecondsAfterTheBuild) {
    moonshift::Level& level = spawn(levels::kOneMove, still());
    moonshift::Robot& robot = *spotAt(level, 0, 0).robot();
    // 3.3 s are 198 frames at 60 a second, so this stops one frame short. The tap below lets that
    // last frame pass: canPlay() is false before it and true after it, yet the robot stays.
    h.seconds(3.3 - 1.0 / 60);
    EXPECT_FALSE(canPlay());
    EXPECT_FALSE(level.timeRunning());
    EXPECT_FLOAT_EQ(level.currentTime(), level.timeRequired());
    tap(robot);
    EXPECT_EQ(robot.spot(), &spotAt(level, 0, 0));  // refused: the tap came a frame too early
    EXPECT_TRUE(canPlay());
    EXPECT_TRUE(level.timeRunning());
    const float before = level.currentTime();
    h.frames(6);
    EXPECT_NEAR(level.currentTime(), before - 6.0f / 60.0f, 1e-4);
}

TEST_F(LevelPlay, ANewLevelsRobotsWaitForItsClockAndTapsEndWithTheLevel) {
    moonshift::Level& level = spawn(levels::kOneMove, still());
    EXPECT_FALSE(canPlay());
    moonshift::Robot& robot = *spotAt(level, 0, 0).robot();
    h.frames(1);
    tap(robot);
    EXPECT_EQ(robot.spot(), &spotAt(level, 0, 0));
    h.seconds(3.3);
    ASSERT_TRUE(canPlay());
    level.object().destroy();
    // No frame passes between the destruction and this check, so ending the level has to withdraw
    // the permission to play at once. canPlay() takes no level, which is why it can still be asked
    // here.
    EXPECT_FALSE(canPlay());
}

// The solving move costs a step as well, so the award is judged on stepsBefore - 1: a row with 1
// ends at 0 and earns it, a row with 0 ends at -1 and does not.
struct AwardCase {
    const char* name;
    int stepsBefore;  // steps left before the solving move
    float timeLeft;   // seconds left when it is made
    bool timeAward;
    bool stepsAward;
};

class Awards : public BoardScene, public ::testing::WithParamInterface<AwardCase> {};

TEST_P(Awards, TimeExactlyZeroAndStepsExactlyZeroStillEarnTheirAward) {
    moonshift::Level& level = spawn(levels::kOneMove, still());
    h.seconds(3.3);
    ASSERT_TRUE(canPlay());
    // This must come after the clock has started and directly before the tap. One frame in between
    // would take 1/60 s off, and the row with 0.0 s left would turn late.
    setLeft(level, GetParam().stepsBefore, GetParam().timeLeft);
    tap(*spotAt(level, 0, 0).robot());
    ASSERT_TRUE(level.hasEnded());
    EXPECT_EQ(level.currentTime(), GetParam().timeLeft);  // the clock stopped with the solving move
    h.seconds(1.0);
    EXPECT_EQ(level.timeAwardEarned(), GetParam().timeAward);
    EXPECT_EQ(level.stepsAwardEarned(), GetParam().stepsAward);
    EXPECT_EQ(log.contains("timeSuccess true"), GetParam().timeAward);
    EXPECT_EQ(log.contains("stepsSuccess true"), GetParam().stepsAward);
}

INSTANTIATE_TEST_SUITE_P(Table, Awards,
                         ::testing::Values(AwardCase{"BothExactlyUsedUp", 1, 0.0f, true, true},
                                           AwardCase{"OneMoveTooManyAndJustLate", 0, -0.01f, false, false},
                                           AwardCase{"LateButWithinSteps", 2, -3.0f, false, true},
                                           AwardCase{"InTimeButOneMoveTooMany", 0, 2.5f, true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelPlay, TheSolvingMoveStopsTapsAndClockAtOnceThenTheLinesFadeASecondLater) {
    moonshift::Level& level = spawn(levels::kOneMove, still());
    h.seconds(3.3);
    moonshift::Robot& robot = *spotAt(level, 0, 0).robot();
    ASSERT_EQ(level.lines().size(), 2u);
    const moonshift::Line& oneWay = *level.lines()[1];
    ASSERT_TRUE(oneWay.arrow);

    tap(robot);
    EXPECT_TRUE(level.hasEnded());
    EXPECT_FALSE(canPlay());
    EXPECT_FALSE(level.timeRunning());
    EXPECT_TRUE(robot.isGliding());  // the end routine began while the glide runs
    const float frozen = level.currentTime();

    // What the move earned is known (and kept) at once; the show follows.
    EXPECT_TRUE(level.timeAwardEarned());
    EXPECT_TRUE(log.contains("timeSuccess true"));
    // Stops two frames before the full second, when the lines must still be opaque and no panel
    // asked for; the three frames further down cross that mark.
    h.seconds(1.0 - 2.0 / 60);
    for (const auto& line : level.lines()) EXPECT_FLOAT_EQ(line->renderer()->startColor.a, 1.0f);
    EXPECT_EQ(awardPanels(), 0);
    h.frames(3);
    EXPECT_EQ(awardPanels(), 1);  // the level asks for its awards panel
    // Shortly after the panel the alpha has to lie strictly between 1 and 0, which tells a gradual
    // fade from a sudden switch. A further 0.45 s complete it.
    h.seconds(0.2);
    const float fading = level.lines()[0]->renderer()->startColor.a;
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, 1.0f);
    h.seconds(0.45);
    for (const auto& line : level.lines()) {
        EXPECT_FLOAT_EQ(line->renderer()->startColor.a, 0.0f);
        EXPECT_FLOAT_EQ(line->renderer()->endColor.a, 0.0f);
    }
    EXPECT_FLOAT_EQ(oneWay.arrow->color.a, 0.0f);
    EXPECT_EQ(level.currentTime(), frozen);
    // Taps are refused from now on.
    moonshift::Spot& home = *robot.spot();
    tap(robot);
    EXPECT_EQ(robot.spot(), &home);
}

TEST_F(LevelPlay, ARestartReturnsToTheStartWithFullBudgetsAndTheClock2Point8SecondsLater) {
    moonshift::Level& level = spawn(levels::kOneMove, still());
    h.seconds(3.3);
    moonshift::Spot& start = spotAt(level, 0, 0);
    moonshift::Robot& robot = *start.robot();
    tap(robot);
    // Two seconds take the end routine past its one-second wait and its fade, so the lines are
    // invisible by now and restart() has to make them opaque again.
    h.seconds(2.0);
    ASSERT_TRUE(level.timeAwardEarned());

    level.restart();
    EXPECT_FALSE(level.hasEnded());
    EXPECT_EQ(robot.spot(), &start);
    EXPECT_EQ(start.robot(), &robot);
    EXPECT_FALSE(start.isFree());
    moonshift::Spot& home = spotAt(level, 3, 0);
    EXPECT_TRUE(home.isFree());
    EXPECT_EQ(level.freeSpot(), &home);
    EXPECT_NEAR(engine::distance(robot.object().position(), start.object().position() + engine::Vec3{0, 0, -1}), 0,
                1e-5);
    EXPECT_EQ(level.currentSteps(), 1);
    EXPECT_FLOAT_EQ(level.currentTime(), level.timeRequired());
    for (const auto& line : level.lines()) EXPECT_FLOAT_EQ(line->renderer()->startColor.a, 1.0f);
    EXPECT_FALSE(canPlay());  // as the end left it

    h.seconds(2.8 - 1.0 / 60);
    EXPECT_FALSE(level.timeRunning());
    EXPECT_FALSE(canPlay());
    h.frames(1);
    EXPECT_TRUE(level.timeRunning());
    EXPECT_TRUE(canPlay());

    // Awards earned before the restart are still reported at the next completion.
    log.clear();
    setLeft(level, level.currentSteps(), -1);
    tap(robot);
    // The log was cleared because the first play had written this same line. The log tells of the
    // current play, while the earned flag below survives both the restart and a play that misses
    // the award.
    EXPECT_FALSE(log.contains("timeSuccess true"));  // not earned by this play
    EXPECT_TRUE(level.timeAwardEarned());
}

TEST_F(LevelPlay, WithoutAwardsTheLevelSimplyStopsAfterTheLinesFade) {
    moonshift::LevelParameters p = still();
    p.showAwards = false;
    moonshift::Level& level = spawn(levels::kOneMove, p);
    h.seconds(3.3);
    tap(*spotAt(level, 0, 0).robot());
    h.seconds(3);
    EXPECT_TRUE(log.contains("stepsSuccess true"));
    EXPECT_EQ(awardPanels(), 0);
    EXPECT_FLOAT_EQ(level.lines()[0]->renderer()->startColor.a, 0.0f);
}

TEST_F(LevelPlay, ARestartDuringTheEndRoutineKeepsTheLinesShown) {
    moonshift::Level& level = spawn(levels::kOneMove, still());
    h.seconds(3.3);
    tap(*spotAt(level, 0, 0).robot());
    // The restart comes while the routine is still waiting out its first second. Unless restart()
    // stops it, it would go on 0.5 s later to fade the lines and ask for a panel, well inside the
    // 2 s that follow.
    h.seconds(0.5);
    level.restart();
    h.seconds(2.0);
    for (const auto& line : level.lines()) EXPECT_FLOAT_EQ(line->renderer()->startColor.a, 1.0f);
    EXPECT_EQ(awardPanels(), 0);
}

TEST_F(LevelPlay, AShortestSolutionPlayedWithTapsEndsTheLevelWithBothAwards) {
    // The ring's robots rotate around the hole; this start is a rotation away from home.
    const std::string text = std::string(levels::kRing).insert(1, R"("ItemLayout": [0, 5, 4, 1, 2, 3],)");
    moonshift::Level& level = spawn(text, still());
    // The position in the solver's form: for each spot, by sorted index, the colour of its robot,
    // or 0 for the free spot. Robots of one colour look alike here, so either may end on a spot of
    // that colour.
    std::vector<std::int32_t> position;
    for (const auto& spot : level.spots)
        position.push_back(spot->isFree() ? 0 : static_cast<int>(spot->robot()->color));
    board::SolveOptions options;
    options.wantPath = true;
    const board::SolveResult solution = board::solve(level.board(), position, options);
    ASSERT_EQ(solution.status, board::SolveStatus::solved);
    ASSERT_EQ(level.stepsRequired, solution.minMoves);
    ASSERT_GT(solution.minMoves, 3);
    h.seconds(3.3);
    // The path names spots, not robots. The robot is looked up again at each step because earlier
    // moves may have changed who stands there.
    for (int b : solution.path) {
        ASSERT_FALSE(level.hasEnded());
        moonshift::Robot* robot = level.spots[static_cast<std::size_t>(b)]->robot();
        ASSERT_NE(robot, nullptr);
        tap(*robot);
        h.seconds(0.1);
    }
    EXPECT_TRUE(level.hasEnded());
    EXPECT_TRUE(level.play()->isSolved());
    // The budget held no spare steps, so the shortest solution uses it up exactly, and 0 left
    // still earns the steps award below.
    EXPECT_EQ(level.currentSteps(), 0);
    EXPECT_TRUE(level.spots[0]->isFree());
    h.seconds(1.0);
    EXPECT_TRUE(level.timeAwardEarned());
    EXPECT_TRUE(level.stepsAwardEarned());
    // Every robot is happy at home.
    for (std::size_t k = 1; k < level.robots().size(); ++k) {
        auto* animator = level.robots()[k]->body->getComponent<engine::Animator>();
        EXPECT_TRUE(animator->getBool("happy"));
    }
}

}  // namespace
