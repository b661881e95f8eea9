// A board in play: taps through the move rule with their refusals, solving, steps, time, restart.
#include "board/rules/play_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "board/rules/move_rule.h"

namespace board {
namespace {

using C = ColorType;
using O = MoveOutcome;
// Marks the free spot in the start layouts and expected positions below.
constexpr int F = kNoRobot;

// Builds a state from a layout whose index is the spot and whose value is the robot standing
// there. Robot n takes its colour from spot n, so the order of the spots also decides the robots'
// colours.
PlayState playing(std::vector<BoardSpot> spots, RobotOnSpot start) {
    return PlayState(Board{std::move(spots)}, std::move(start));
}

// Three spots: 0 NONE, 1 Red, 2 Blue; so robot 1 is red and robot 2 blue. In every case spot 0 is
// free at the start, the blue robot stands on spot 1 and the red one on spot 2.
struct TapCase {
    const char* name;
    BoardSpot spot0;
    BoardSpot spot1;
    int tap;
    O outcome;
};

TEST(PlayStateTaps, TableOfMovesAndRefusals) {
    // A free spot with no lines out, so that in the cases using it the answer depends on what spot
    // 1 lists.
    const BoardSpot none{C::NONE, {}, {}};
    const TapCase cases[] = {
        {"open line", none, {C::Red, {0}, {}}, 1, O::moved},
        {"NONE line is open to every colour", none, {C::Red, {0}, {C::NONE}}, 1, O::moved},
        {"coloured line admits its colour", none, {C::Red, {0}, {C::Blue}}, 1, O::moved},
        {"coloured line refuses another colour", none, {C::Red, {0}, {C::Red}}, 1, O::lineClosed},
        {"listed twice: the first listing closes", none, {C::Red, {0, 0}, {C::Red, C::NONE}}, 1, O::lineClosed},
        {"listed twice: the first listing opens", none, {C::Red, {0, 0}, {C::Blue, C::Red}}, 1, O::moved},
        {"colour list too short counts as open", none, {C::Red, {2, 0}, {C::Red}}, 1, O::moved},
        {"one-way line pointing at the robot", {C::NONE, {1}, {}}, {C::Red, {}, {}}, 1, O::notNextToFree},
        {"line to another spot only", none, {C::Red, {2}, {}}, 1, O::notNextToFree},
        {"a spot listing itself", none, {C::Red, {1}, {}}, 1, O::notNextToFree},
        {"tap on the free spot", {C::NONE, {1}, {}}, {C::Red, {0}, {}}, 0, O::noRobot},
        {"spot below the board", none, {C::Red, {0}, {}}, -1, O::noSuchSpot},
        {"spot past the board", none, {C::Red, {0}, {}}, 3, O::noSuchSpot},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The layout {F, 2, 1} leaves spot 0 free, with blue robot 2 on red spot 1 and red robot 1
        // on blue spot 2. A tap on spot 1 therefore asks whether blue may go to spot 0.
        PlayState state = playing({c.spot0, c.spot1, {C::Blue, {}, {}}}, {F, 2, 1});
        // The check runs first on the same state and must leave it alone. Had it carried out an
        // allowed move, spot 1 would be free and the tap after it would no longer report moved.
        const MoveResult checked = state.checkMove(c.tap);
        const MoveResult tapped = state.tryMove(c.tap);
        // Comparing names instead of enum values makes a failure readable, and the std::string
        // makes it a comparison of text.
        EXPECT_EQ(outcomeName(tapped.outcome), std::string(outcomeName(c.outcome)));
        EXPECT_EQ(checked.outcome, tapped.outcome);
        EXPECT_FALSE(tapped.solved);  // the red robot still waits away from home
        if (c.outcome == O::moved) {
            EXPECT_EQ(tapped.robot, 2);
            EXPECT_EQ(tapped.from, 1);
            EXPECT_EQ(tapped.to, 0);
            EXPECT_EQ(state.position(), (RobotOnSpot{2, F, 1}));
            EXPECT_EQ(state.freeSpot(), 1);
            EXPECT_EQ(state.spotOf(2), 0);
            EXPECT_EQ(state.stepsUsed(), 1);
        } else {
            // A refusal leaves position, free spot and step count as they were.
            EXPECT_EQ(state.position(), state.startPosition());
            EXPECT_EQ(state.freeSpot(), 0);
            EXPECT_EQ(state.stepsUsed(), 0);
            EXPECT_EQ(tapped.to, -1);
            // A refused tap still reports the robot on the tapped spot, here robot 2 on spot 1.
            // Taps on the free spot or off the board have none to report.
            EXPECT_EQ(tapped.robot, c.tap == 1 ? 2 : F);
        }
    }
}

TEST(PlayStateTaps, TheTapTakesOnlyTheFirstListingOfTheFreeSpot) {
    // The second listing would admit the blue robot; the tap (and the solver) look at the first.
    const Board board{{{C::NONE, {}, {}}, {C::Red, {0, 0}, {C::Red, C::Blue}}, {C::Blue, {}, {}}}};
    // Shows that index 1, the second listing, would let blue through, so the refusal below can
    // only come from the first.
    ASSERT_TRUE(isLineColor(board.spots[1], 1, C::Blue));
    PlayState state(board, {F, 2, 1});
    EXPECT_EQ(state.tryMove(1).outcome, O::lineClosed);
}

TEST(PlayStateTaps, OneWayLineCarriesARobotOnlyForwards) {
    // 0 -> 1 one way, 1 <-> 2 both ways.
    PlayState state = playing({{C::NONE, {1}, {}}, {C::Red, {2}, {}}, {C::Blue, {1}, {}}}, {2, F, 1});
    // Robot 2 goes from spot 0 to spot 1, which frees spot 0. Spot 1 lists only 2, so the same
    // robot cannot go back.
    const MoveResult forwards = state.tryMove(0);
    ASSERT_TRUE(forwards.moved());
    EXPECT_EQ(forwards.to, 1);
    EXPECT_EQ(state.tryMove(1).outcome, O::notNextToFree);  // back to 0 is against the arrow
    EXPECT_EQ(state.stepsUsed(), 1);
}

// A ring 0 - 1 - 2 - 3 - 0 of two-way lines; spot colours NONE, Red, Blue, Red.
std::vector<BoardSpot> ring() {
    // Robots 1 and 3 are both red and robot 2 is blue. The colour lists are empty, so the lines
    // are open to every robot and only the distance to the free spot can stop a move.
    return {{C::NONE, {1, 3}, {}}, {C::Red, {2, 0}, {}}, {C::Blue, {3, 1}, {}}, {C::Red, {0, 2}, {}}};
}

TEST(PlayStateEnd, TheMoveThatBringsTheLastRobotHomeEndsTheLevel) {
    // Robot 1 (red) waits on the NONE spot; its home 1 is free.
    PlayState state = playing(ring(), {1, F, 2, 3});
    EXPECT_FALSE(state.isSolved());
    // Home is judged by colour: red robot 1 stands on the NONE spot, which matches no robot.
    EXPECT_FALSE(state.isHome(1));
    EXPECT_TRUE(state.isHome(2));

    const MoveResult last = state.tryMove(0);
    ASSERT_TRUE(last.moved());
    EXPECT_TRUE(last.solved);
    EXPECT_TRUE(state.isSolved());
    EXPECT_TRUE(state.isHome(1));
    EXPECT_EQ(state.stepsUsed(), 1);
    // Whether anything may move after that is the level session's to say (the game's tests).
}

TEST(PlayStateEnd, SameColouredRobotsOnEachOthersHomesCountAsSolved) {
    // Robot 3 stands on spot 1 and robot 1 on spot 3. Both spots are red, so the exchange makes no
    // difference to isHome or isSolved.
    PlayState state = playing(ring(), {F, 3, 2, 1});
    EXPECT_TRUE(state.isSolved());
    EXPECT_TRUE(state.isHome(1));
    EXPECT_TRUE(state.isHome(3));
}

TEST(PlayStateEnd, ASolvedStartIsPlayedUntilAMoveSolvesItAgain) {
    PlayState state = playing(ring(), {F, 1, 2, 3});
    EXPECT_TRUE(state.isSolved());

    const MoveResult away = state.tryMove(1);  // red leaves its home for the NONE spot
    ASSERT_TRUE(away.moved());
    // The result's solved flag describes the position after the move, so leaving a solved start
    // gives false and the return below gives true.
    EXPECT_FALSE(away.solved);
    EXPECT_FALSE(state.isSolved());
    EXPECT_FALSE(state.isHome(1));

    const MoveResult back = state.tryMove(0);
    ASSERT_TRUE(back.moved());
    EXPECT_TRUE(back.solved);
    EXPECT_EQ(state.stepsUsed(), 2);
}

TEST(PlayStateEnd, AllButOneRobotHomeIsNotSolved) {
    // Blue waits on the NONE spot, the second red robot on blue's home.
    PlayState state = playing(ring(), {2, 1, 3, F});
    EXPECT_FALSE(state.isSolved());
    EXPECT_TRUE(state.isHome(1));
    EXPECT_FALSE(state.isHome(2));
    EXPECT_FALSE(state.isHome(3));
    // One entry per spot, holding the colour value of the robot there and 0 for the free spot.
    // Robot 2 on spot 0 gives 1 for blue, while robots 1 and 3 on spots 1 and 2 give 2 for red.
    EXPECT_EQ(state.colorsOnSpots(), (std::vector<std::int32_t>{1, 2, 2, 0}));
}

TEST(PlayStateSteps, EveryMoveCostsAStepAlsoOneAwayFromHome) {
    PlayState state = playing(ring(), {1, F, 2, 3});
    // The budget is given as steps, then seconds: one step and ten seconds.
    state.setBudget({1, 10});
    EXPECT_EQ(state.stepsLeft(), 1);
    ASSERT_TRUE(state.tryMove(2).moved());  // blue leaves its home
    EXPECT_EQ(state.stepsLeft(), 0);
    EXPECT_TRUE(state.withinStepBudget());  // exactly at the budget still earns the award
    ASSERT_TRUE(state.tryMove(3).moved());
    EXPECT_EQ(state.stepsUsed(), 2);
    // Steps left is not held at zero: a budget of 1 less 2 moves gives -1. Going over the budget
    // does not block the move either.
    EXPECT_EQ(state.stepsLeft(), -1);
    EXPECT_FALSE(state.withinStepBudget());
    // After the two moves spot 3 is free, and spot 1 lists only 2 and 0.
    EXPECT_EQ(state.tryMove(1).outcome, O::notNextToFree);  // refusals cost nothing
    EXPECT_EQ(state.stepsUsed(), 2);
}

TEST(PlayStateTime, TimeLeftCountsDownFrameByFrameAsTheCountersShowIt) {
    PlayState state = playing(ring(), {1, F, 2, 3});
    state.setBudget({4, 5.0f});
    float countedDown = 5.0f;
    float summed = 0;
    const float frame = 1.0f / 60.0f;
    for (int i = 0; i < 400; ++i) {
        state.advanceTime(frame);
        countedDown -= frame;
        summed += frame;
        // The comparison is exact on purpose. Taking the summed time from 5 in one go can round
        // differently from subtracting each frame in turn, so timeLeft has to follow the
        // frame-by-frame subtraction to the last bit.
        ASSERT_EQ(state.timeLeft(), countedDown) << "frame " << i;
        ASSERT_EQ(state.timeUsed(), summed) << "frame " << i;
    }
    // 400 frames of 1/60 s come to about 6.67 s, well past the budget of 5 s, so the time left
    // runs below zero instead of stopping there.
    EXPECT_LT(state.timeLeft(), 0);
    EXPECT_FALSE(state.withinTimeBudget());
}

TEST(PlayStateTime, ExactlyNoTimeLeftIsStillWithinTheBudget) {
    PlayState state = playing(ring(), {1, F, 2, 3});
    state.setBudget({4, 5.0f});
    state.advanceTime(2.5f);
    // 2.5 and 5 are exact as floats, so two such steps land on precisely zero with no rounding to
    // blur the limit.
    state.advanceTime(2.5f);
    EXPECT_EQ(state.timeLeft(), 0.0f);
    EXPECT_TRUE(state.withinTimeBudget());
    // A frame of zero length is accepted, unlike the negative ones refused in the next test.
    state.advanceTime(0.0f);
    EXPECT_TRUE(state.withinTimeBudget());
}

TEST(PlayStateTime, BadFrameTimesAreRefusedAndChangeNothing) {
    PlayState state = playing(ring(), {1, F, 2, 3});
    state.setBudget({4, 5.0f});
    state.advanceTime(1.0f);
    // NaN needs its own case because every ordered comparison with it is false, so a check for dt
    // < 0 alone would let it in. The state is shared by the three rounds, so a change left behind
    // by one would show up in the next as well.
    for (float dt : {-0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(dt);
        EXPECT_THROW(state.advanceTime(dt), std::invalid_argument);
        EXPECT_EQ(state.timeUsed(), 1.0f);
        EXPECT_EQ(state.timeLeft(), 4.0f);
    }
}

TEST(PlayStateRestart, RestoresTheStartAndTheWholeBudget) {
    PlayState state = playing(ring(), {1, F, 2, 3});
    state.setBudget({3, 8.0f});
    // The three taps lead from {1, F, 2, 3} through {1, 2, F, 3} and {1, 2, 3, F} to {F, 2, 3, 1},
    // so every robot has left its starting spot before the restart.
    ASSERT_TRUE(state.tryMove(2).moved());
    ASSERT_TRUE(state.tryMove(3).moved());
    ASSERT_TRUE(state.tryMove(0).moved());
    // Nine seconds against a budget of eight, so the restart also has to recover from time already
    // overrun.
    state.advanceTime(9.0f);
    ASSERT_NE(state.position(), state.startPosition());

    state.restart();
    EXPECT_EQ(state.position(), (RobotOnSpot{1, F, 2, 3}));
    EXPECT_EQ(state.freeSpot(), 1);
    // spotOf is checked beside position because both views, robot by spot and spot by robot, must
    // go back together.
    EXPECT_EQ(state.spotOf(1), 0);
    EXPECT_EQ(state.spotOf(2), 2);
    EXPECT_EQ(state.spotOf(3), 3);
    EXPECT_EQ(state.stepsUsed(), 0);
    // The budget set before the restart still holds and does not have to be set again.
    EXPECT_EQ(state.stepsLeft(), 3);
    EXPECT_EQ(state.timeUsed(), 0.0f);
    EXPECT_EQ(state.timeLeft(), 8.0f);
    // The robots really stand where the start says: the first move from it works as it did.
    const MoveResult again = state.tryMove(0);
    EXPECT_TRUE(again.moved() && again.solved);
}

TEST(PlayStateBuild, BadBoardsAndStartsAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::vector<BoardSpot> spots;
        RobotOnSpot start;
        // A piece of text the exception's message must contain, so that a case refused for some
        // other cause does not pass.
        const char* reason;
    };
    const BoardSpot none{C::NONE, {1}, {}};
    const BoardSpot red{C::Red, {0}, {}};
    const Case cases[] = {
        {"no spots", {}, {}, "no spots"},
        {"spot 0 is not the NONE spot", {red, none}, {F, 1}, "sorted order"},
        {"a second NONE spot", {none, red, none}, {F, 1, 2}, "second NONE"},
        {"a colour past Violet", {none, {static_cast<C>(9), {}, {}}}, {F, 1}, "no valid colour"},
        {"start too short", {none, red, red}, {F, 1}, "2 entries"},
        {"start too long", {none, red}, {F, 1, 2}, "3 entries"},
        {"no free spot", {none, red}, {1, 1}, "one spot free"},
        {"two free spots", {none, red, red}, {F, F, 1}, "one spot free"},
        {"the placeholder robot 0 on the board", {none, red}, {0, F}, "one spot free"},
        {"a robot past the last", {none, red}, {2, F}, "one spot free"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The refusal has to come from the constructor. Reaching the next line means the bad
            // input was accepted, and an exception of another type is not caught here and fails
            // the test.
            PlayState state(Board{c.spots}, c.start);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& refused) {
            EXPECT_NE(std::string(refused.what()).find(c.reason), std::string::npos) << refused.what();
        }
    }
}

TEST(PlayStateBuild, RobotsAreNumberedAndColouredAsTheLevelsRobots) {
    // Read by spot: robot 3 on spot 0, robot 2 on spot 1, spot 2 free and robot 1 on spot 3.
    PlayState state(Board{ring()}, {3, 2, F, 1});
    EXPECT_EQ(state.spotCount(), 4);
    EXPECT_EQ(state.freeSpot(), 2);
    EXPECT_EQ(state.colorOf(1), C::Red);
    EXPECT_EQ(state.colorOf(2), C::Blue);
    EXPECT_EQ(state.colorOf(3), C::Red);
    EXPECT_EQ(state.spotOf(3), 0);
    EXPECT_EQ(state.robotOn(1), 2);
    EXPECT_EQ(state.robotOn(2), F);
    // Outside the robots and spots: answers, not crashes.
    EXPECT_EQ(state.colorOf(0), C::NONE);
    // The last robot is 3 on this board of four spots, as robot numbers start at 1 and 0 is only a
    // placeholder.
    EXPECT_EQ(state.spotOf(4), -1);
    EXPECT_EQ(state.robotOn(-1), F);
    EXPECT_FALSE(state.isHome(0));
    EXPECT_EQ(state.colorsOnSpots(), (std::vector<std::int32_t>{2, 1, 0, 2}));
}

TEST(PlayBudget, TableOfBudgets) {
    struct Case {
        const char* name;
        int required;
        int extra;
        float perStep;
        int steps;
        float seconds;
    };
    const Case cases[] = {
        {"seconds per required step", 10, 3, 1.5f, 13, 15.0f},
        {"never less than 5 s", 2, 2, 2.0f, 4, 5.0f},
        {"exactly 5 s", 5, 0, 1.0f, 5, 5.0f},
        {"a solved start", 0, 4, 3.0f, 4, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Steps are required plus extra, while seconds are required times perStep with a floor of
        // 5. The first case gives 10 + 3 = 13 steps and 10 * 1.5 = 15 s, so extra steps bring no
        // extra time; the second gives 2 * 2 = 4 s, raised to 5.
        const PlayBudget budget = budgetFor(c.required, c.extra, c.perStep);
        EXPECT_EQ(budget.steps, c.steps);
        EXPECT_EQ(budget.seconds, c.seconds);
    }
}

}  // namespace
}  // namespace board
