// A level in play as plain calls: played, won, paused, restarted and left, with no scene and no frames.
#include "game/level_session.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "board/rules/solve.h"
#include "small_board.h"

namespace {

using board::MoveOutcome;
using game::Awards;
using game::LevelOrigin;
using game::LevelSession;
using game::Phase;
using gametest::solution;

// Gives back a session already in play. The default of 3 steps is exactly what the fixture's
// solution needs, so one extra move or a budget of 2 costs the steps award. The budget is set
// before play begins, as in the game's normal order.
LevelSession playing(int steps = 3, float seconds = 10) {
    LevelSession s(gametest::triangle(), gametest::swappedStart(), LevelOrigin::planet(1));
    s.setBudget({steps, seconds});
    s.beginPlay();
    return s;
}

// Asks the real solver to confirm the fixture. The other tests here lean on this: if the solution
// were longer than the shortest one, a budget of 3 steps would no longer mean a perfect play, and
// their expected awards would fail for a reason that has nothing to do with the session.
TEST(LevelSession, TheFixturesSolutionIsTheShortest) {
    const board::SolveResult r =
        board::solve(gametest::triangle(), board::colorsOnSpots(gametest::triangle(), gametest::swappedStart()));
    ASSERT_EQ(r.status, board::SolveStatus::solved);
    EXPECT_EQ(r.minMoves, static_cast<int>(solution().size()));
}

TEST(LevelSession, AWholeLevelPlayedToItsEndEarnsItsAwardsAtTheSolvingMove) {
    LevelSession s = playing();
    EXPECT_EQ(s.phase(), Phase::playing);
    // One second passes before each of the three taps, so the solving move falls at 3.0 seconds.
    // The awards stay empty until that move; they do not build up along the way.
    for (std::size_t i = 0; i < solution().size(); ++i) {
        EXPECT_FALSE(s.awards().has_value()) << "before move " << i;
        s.advance(1.0f);
        const board::MoveResult r = s.tap(solution()[i]);
        ASSERT_TRUE(r.moved()) << board::outcomeName(r.outcome);
        EXPECT_EQ(r.solved, i + 1 == solution().size());
    }
    EXPECT_EQ(s.phase(), Phase::solved);
    EXPECT_TRUE(s.isSolved());
    EXPECT_EQ(s.awards(), (Awards{true, true, true}));
    ASSERT_EQ(s.moves().size(), 3u);
    EXPECT_EQ(s.moves()[0], (game::Move{1, 2, 0}));
    // The clock stopped where the last robot came home, and nothing moves any more.
    s.advance(5.0f);
    EXPECT_FLOAT_EQ(s.play().timeUsed(), 3.0f);
    EXPECT_EQ(s.tap(0).outcome, MoveOutcome::levelEnded);
}

// Awards read as solved, within time, within steps. A budget met exactly still counts: 9 seconds
// used of 9 keeps the time award, while 9 of 8 loses it. The three taps of the solution against a
// budget of 2 lose the steps award. Going over a budget does not stop the level from being solved.
TEST(LevelSession, AwardsFollowTheBudgetsAsTheyStandAtTheSolvingMove) {
    struct Case {
        const char* name;
        int steps;
        float seconds;
        float waited;
        Awards expected;
    };
    const Case cases[] = {
        {"within both", 3, 10, 9, {true, true, true}}, {"exactly at the time budget", 3, 9, 9, {true, true, true}},
        {"over time", 3, 8, 9, {true, false, true}},   {"one step short", 2, 10, 0, {true, true, false}},
        {"neither", 2, 1, 9, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSession s = playing(c.steps, c.seconds);
        // The whole wait passes in one advance before the first tap, so the time used at the
        // solving move equals the wait.
        s.advance(c.waited);
        for (const int spot : solution()) s.tap(spot);
        EXPECT_EQ(s.awards(), c.expected);
    }
}

TEST(LevelSession, NoTapActsAndNoClockRunsBeforePlayBegins) {
    LevelSession s(gametest::triangle(), gametest::swappedStart(), LevelOrigin::planet(1));
    s.setBudget({3, 10});
    EXPECT_EQ(s.phase(), Phase::droppingIn);
    s.advance(2.0f);
    EXPECT_EQ(s.tap(2).outcome, MoveOutcome::playNotAllowed);
    EXPECT_EQ(s.play().timeLeft(), 10.0f);
    EXPECT_EQ(s.play().stepsUsed(), 0);
    s.beginPlay();
    EXPECT_TRUE(s.tap(2).moved());
}

// Whether a paused session takes taps depends on whether play had begun before the pause. The
// phase alone does not tell a caller that.
TEST(LevelSession, ThePauseHoldsTheClockAndTapsOnlyIfPlayHadBegun) {
    LevelSession early(gametest::triangle(), gametest::swappedStart(), LevelOrigin::planet(1));
    early.pause();  // the menu opened while the robots drop in
    EXPECT_EQ(early.tap(2).outcome, MoveOutcome::playNotAllowed);

    LevelSession s = playing();
    s.advance(1.0f);
    s.pause();
    EXPECT_EQ(s.phase(), Phase::paused);
    s.advance(4.0f);
    EXPECT_FLOAT_EQ(s.play().timeUsed(), 1.0f);
    EXPECT_TRUE(s.tap(2).moved());  // a tap as the menu closes is not lost
    s.beginPlay();
    // Of the 6 seconds passed in, 1 + 4 + 1, the middle 4 fell in the pause, which leaves 2.
    s.advance(1.0f);
    EXPECT_FLOAT_EQ(s.play().timeUsed(), 2.0f);
}

// A text up on the board holds the clock, whatever the phase; the robots still move while playing.
TEST(LevelSession, AHeldClockStandsStillWhileTapsActAndRunsWhenReleased) {
    LevelSession s(gametest::triangle(), gametest::swappedStart(), LevelOrigin::tutorialLevel(0));
    s.setBudget({3, 10});
    // The hold is set before play begins, so beginning play must not release it.
    s.holdClock(true);
    s.beginPlay();
    EXPECT_TRUE(s.clockHeld());
    EXPECT_FALSE(s.clockRuns());
    // Three times the whole budget: a clock that ran at all would show it.
    s.advance(30.0f);
    EXPECT_EQ(s.play().timeLeft(), 10.0f);
    EXPECT_TRUE(s.tap(2).moved());
    s.pause();
    s.beginPlay();  // the menu came and went: still held
    s.advance(1.0f);
    EXPECT_EQ(s.play().timeLeft(), 10.0f);
    s.restart();
    s.beginPlay();
    EXPECT_FALSE(s.clockRuns()) << "a restart keeps the hold";
    s.holdClock(false);
    EXPECT_TRUE(s.clockRuns());
    // The held 30 seconds and 1 second are not caught up after the release: 10 - 1.5 leaves 8.5.
    s.advance(1.5f);
    EXPECT_FLOAT_EQ(s.play().timeLeft(), 8.5f);
}

TEST(LevelSession, ARestartGoesBackToTheStartWithNothingUsedAndKeepsWhatWasEarned) {
    LevelSession s = playing();
    s.advance(2.0f);
    for (const int spot : solution()) s.tap(spot);
    ASSERT_TRUE(s.isSolved());
    s.restart();
    EXPECT_EQ(s.phase(), Phase::droppingIn);  // after the end, taps wait for the board again
    EXPECT_FALSE(s.isSolved());
    EXPECT_TRUE(s.moves().empty());
    EXPECT_EQ(s.play().position(), s.play().startPosition());
    EXPECT_EQ(s.play().stepsUsed(), 0);
    EXPECT_EQ(s.play().timeLeft(), 10.0f);
    EXPECT_EQ(s.tap(2).outcome, MoveOutcome::playNotAllowed);
    s.beginPlay();
    // This second solve uses 20 seconds of a budget of 10, so taken alone it would lose the time
    // award.
    s.advance(20.0f);  // too slow this time, and with a detour
    s.tap(2);
    s.tap(0);
    for (const int spot : solution()) s.tap(spot);
    EXPECT_TRUE(s.isSolved());
    EXPECT_EQ(s.awards(), (Awards{true, true, true}));  // the first solve's awards still count

    LevelSession midway = playing();
    midway.tap(2);
    midway.pause();
    midway.restart();  // from the menu: the robots can be moved while the curtain opens
    EXPECT_EQ(midway.phase(), Phase::paused);
    EXPECT_TRUE(midway.tap(2).moved());
}

TEST(LevelSession, ALevelLeftEarlyKeepsWhatItEarnedAndChangesNoMore) {
    LevelSession s = playing();
    s.tap(2);
    s.leave();
    EXPECT_EQ(s.phase(), Phase::left);
    EXPECT_EQ(s.tap(1).outcome, MoveOutcome::playNotAllowed);
    s.restart();
    s.beginPlay();
    EXPECT_EQ(s.phase(), Phase::left);
    // One step: the tap before leaving. The later tap was refused, and the restart did not set the
    // count back to 0.
    EXPECT_EQ(s.play().stepsUsed(), 1);

    LevelSession won = playing();
    for (const int spot : solution()) won.tap(spot);
    won.leave();
    EXPECT_TRUE(won.isSolved());
    EXPECT_EQ(won.awards(), (Awards{true, true, true}));
}

TEST(LevelSession, BadFrameTimesAreRefusedInEveryPhase) {
    LevelSession s(gametest::triangle(), gametest::swappedStart(), LevelOrigin::planet(1));
    // The clock does not run before play begins, so the check has to come ahead of any early
    // return for the phase.
    EXPECT_THROW(s.advance(-1.0f), std::invalid_argument);
    s.beginPlay();
    // NaN compares false with every number, so a plain test for less than zero would let it
    // through.
    EXPECT_THROW(s.advance(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_EQ(s.play().timeUsed(), 0.0f);
}

}  // namespace
