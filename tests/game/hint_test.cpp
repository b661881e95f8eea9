// Hints through the game: the move shown is the first of a shortest solution from the position on the
// board (checked with the solver the level tool runs), from positions all over every shipped level;
// none where there is no solution or the search gives up; a hinted play keeps its time award only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/rules/solve.h"
#include "engine/platform/random.h"
#include "game/game.h"
#include "shipped_levels.h"
#include "small_board.h"

namespace {

using game::Hint;
using game::HintAsked;

// A position `moves` random moves from the level's start (fewer where the walk is stuck).
board::RobotOnSpot randomPosition(const gametest::ShippedLevel& level, int moves, engine::Random& random) {
    board::PlayState play(level.start.sorted.board, level.start.start.robotOnSpot);
    // Each round gathers the spots whose robot can move and picks one of them, so every step is
    // legal. Without the check for an empty list, a stuck position would lead to a draw from
    // nothing and an index into an empty vector.
    for (int m = 0; m < moves; ++m) {
        std::vector<int> movers;
        for (int spot = 0; spot < play.spotCount(); ++spot)
            if (play.checkMove(spot).moved()) movers.push_back(spot);
        if (movers.empty()) break;
        play.tryMove(movers[static_cast<std::size_t>(random.range(static_cast<int>(movers.size())))]);
    }
    return play.position();
}

// The store comes first because the game is built on it and must be destroyed before it.
struct HintGame {
    game::MemoryProgressStore store;
    game::Game game{store};

    // A level in play from `position`, with play begun.
    game::LevelSession& play(const board::Board& board, const board::RobotOnSpot& position, std::size_t limit) {
        // The game's search gets the caller's limit, so a test can give it the same limit as its
        // own call to the solver, or one small enough to run out.
        game::LevelSearches searches;
        searches.limit = limit;
        game.startLevel({board, position, game::LevelOrigin{}, 1, {100, 100}}, searches);
        // Needed before any hint: until play has begun, askHint answers refused.
        game.beginPlay();
        return *game.level();
    }
    const Hint& ask() {
        // Both other answers are fine here, since the hint may need a search or be ready at once.
        // finishAll then runs an outstanding search to its end, so the hint returned is settled.
        EXPECT_NE(game.askHint(), HintAsked::refused);
        EXPECT_TRUE(game.solver().finishAll());
        return game.level()->hint();
    }
};

TEST(Hint, IsTheFirstMoveOfAShortestSolutionFromRandomPositionsOfEveryShippedLevel) {
    HintGame g;
    // The fixed seed makes the walks the same on each run, which keeps the counts checked at the
    // end steady.
    engine::Random random(2026);
    int shown = 0, unavailable = 0;
    for (const std::string& name : gametest::shippedLevelNames()) {
        const gametest::ShippedLevel level = gametest::shippedLevel(name);
        const board::Board& board = level.start.sorted.board;
        for (int trial = 0; trial < 3; ++trial) {
            const board::RobotOnSpot position = randomPosition(level, 1 + random.range(12), random);
            board::PlayState before(board, position);
            // A random walk can end on a solved position, from which there is no move to hint at.
            if (before.isSolved()) continue;
            const board::SolveResult best = board::solve(board, before.colorsOnSpots(), {level.data.solverStateLimit});
            // A search that gave up says neither that a solution exists nor how long it is, so
            // there would be nothing to hold the hint against.
            ASSERT_NE(best.status, board::SolveStatus::limit) << name;
            g.play(board, position, level.data.solverStateLimit);
            const Hint& hint = g.ask();
            if (best.status == board::SolveStatus::unsolvable) {
                EXPECT_EQ(hint.state, Hint::State::unavailable) << name;
                EXPECT_EQ(hint.why, board::SolveStatus::unsolvable) << name;
                ++unavailable;
                continue;
            }
            ASSERT_EQ(hint.state, Hint::State::shown) << name << " trial " << trial;
            // A robot can only go to the free spot, so that is where the hint must point.
            EXPECT_EQ(hint.to, before.freeSpot()) << name;
            // The hinted move is made on a copy, and the game's own level stays where it was.
            board::PlayState after = before;
            ASSERT_TRUE(after.tryMove(hint.spot).moved()) << name << ": the hinted robot cannot move";
            const board::SolveResult rest = board::solve(board, after.colorsOnSpots(), {level.data.solverStateLimit});
            ASSERT_EQ(rest.status, board::SolveStatus::solved) << name;
            // If the shortest solution takes 9 moves, a right first move leaves 8. No move can
            // leave fewer, or 9 would not have been the shortest, and a move that wastes a step
            // leaves 9 or more, so equality is the full proof.
            EXPECT_EQ(rest.minMoves, best.minMoves - 1) << name << ": the hint is no first move of a shortest solution";
            ++shown;
        }
    }
    // Positions may be skipped or have no solution, so this floor makes sure that plenty of hints
    // were really compared.
    EXPECT_GT(shown, 150);
    EXPECT_GT(unavailable, 0);  // the level meant to be unsolvable
}

TEST(Hint, KeptToItsSolutionTheNextHintComesAtOnceAndAnotherMoveSearchesAgain) {
    HintGame g;
    const gametest::ShippedLevel level = gametest::shippedLevel("05-crossing.json");
    const board::Board& board = level.start.sorted.board;
    // The reference follows the level through the taps below, which go through the game and not
    // through the session.
    game::LevelSession& s = g.play(board, level.start.start.robotOnSpot, level.data.solverStateLimit);
    const board::SolveResult best = board::solve(board, s.play().colorsOnSpots(), {});
    ASSERT_EQ(best.status, board::SolveStatus::solved);
    // The first hint searches; each move made as hinted leaves the next one ready.
    ASSERT_EQ(g.game.askHint(), HintAsked::searching);
    ASSERT_TRUE(g.game.solver().finishAll());
    for (int m = 0; m < 3; ++m) {
        ASSERT_EQ(s.hint().state, Hint::State::shown);
        ASSERT_TRUE(g.game.tap(s.hint().spot).moved());
        EXPECT_EQ(s.hint().state, Hint::State::none);  // a move ends the hint on show
        // Shown, not searching: the rest of the solution already found supplies the next move
        // without a new search.
        EXPECT_EQ(g.game.askHint(), HintAsked::shown) << "move " << m;
    }
    const board::SolveResult rest = board::solve(board, s.play().colorsOnSpots(), {});
    // The loop ends with a fourth hint on show that has not been followed. It is tried on a copy,
    // to check that a hint taken from the stored solution is still a shortest one.
    board::PlayState after = s.play();
    ASSERT_TRUE(after.tryMove(s.hint().spot).moved());
    EXPECT_EQ(board::solve(board, after.colorsOnSpots(), {}).minMoves, rest.minMoves - 1);
    // A move of the player's own: the next hint searches again.
    ASSERT_TRUE(g.game.undo().undone());
    // The undo returns to a position the solution passed through, but what is left of that
    // solution starts one move later, so it cannot be used from here.
    EXPECT_EQ(g.game.askHint(), HintAsked::searching);
}

TEST(Hint, AnAnswerForAPositionSinceLeftShowsNothing) {
    HintGame g;
    g.play(gametest::triangle(), gametest::swappedStart(), board::kDefaultStateLimit);
    ASSERT_EQ(g.game.askHint(), HintAsked::searching);
    EXPECT_EQ(g.game.level()->hint().state, Hint::State::searching);
    // The tap comes while the search is still outstanding, so the answer finishAll brings is for a
    // position no longer on the board.
    ASSERT_TRUE(g.game.tap(2).moved());
    ASSERT_TRUE(g.game.solver().finishAll());
    EXPECT_EQ(g.game.level()->hint().state, Hint::State::none);
    // A hint that was asked for but never shown does not count as used, so it cannot cost the
    // steps award.
    EXPECT_FALSE(g.game.level()->hintUsed());
    // The session itself ignores an answer for an older position.
    game::LevelSession& s = *g.game.level();
    // Asking the session directly hands the search to the test instead of the game's solver, so
    // the answers below can be given by hand under a chosen request number.
    const std::optional<game::HintSearch> wanted = s.askHint();
    ASSERT_TRUE(wanted.has_value());
    board::SolveResult found;
    found.status = board::SolveStatus::solved;
    // The path lists the spots to tap in order, so its first entry, 1, becomes the hinted spot.
    found.path = {1, 0};
    // The number does not match the request that is waiting, so the answer is dropped and the
    // session goes on searching.
    s.answerHint(wanted->request + 1, found);
    EXPECT_EQ(s.hint().state, Hint::State::searching);
    s.answerHint(wanted->request, found);
    EXPECT_EQ(s.hint().state, Hint::State::shown);
    EXPECT_EQ(s.hint().spot, 1);
}

TEST(Hint, NoneFromAnUnsolvablePositionOrPastTheLimitAndNoneBeforePlay) {
    struct Case {
        const char* name;
        const char* level;
        std::size_t limit;
        board::SolveStatus why;
    } const cases[] = {{"unsolvable", "08-no-way-back.json", board::kDefaultStateLimit, board::SolveStatus::unsolvable},
                       {"past the limit", "05-crossing.json", 50, board::SolveStatus::limit}};
    for (const Case& c : cases) {
        HintGame g;
        const gametest::ShippedLevel level = gametest::shippedLevel(c.level);
        g.play(level.start.sorted.board, level.start.start.robotOnSpot, c.limit);
        const Hint& hint = g.ask();
        EXPECT_EQ(hint.state, Hint::State::unavailable) << c.name;
        EXPECT_EQ(hint.why, c.why) << c.name;
        // Asking without getting a move is free: the play still counts as one without a hint.
        EXPECT_FALSE(g.game.level()->hintUsed()) << c.name;
    }
    HintGame before;
    const gametest::ShippedLevel level = gametest::shippedLevel("01-wheel.json");
    before.game.startLevel({level.start.sorted.board, level.start.start.robotOnSpot, game::LevelOrigin{}, 6, {9, 9}});
    EXPECT_EQ(before.game.askHint(), HintAsked::refused);  // dropping in
    EXPECT_EQ(before.game.level()->hint().state, Hint::State::none);
}

TEST(Hint, AHintedPlayKeepsItsTimeAwardButNotTheStepsAwardAndSaysWhy) {
    struct Case {
        const char* name;
        bool hinted;
        game::Awards earned;
    } const cases[] = {{"no hint", false, {true, true, true}}, {"a hint", true, {true, true, false}}};
    for (const Case& c : cases) {
        // A new store for each case, because records are merged and the first case's full record
        // would hide the missing award of the second.
        game::MemoryProgressStore store;
        game::Game g(store);
        g.progress().setPlan({{{1, {}, true}}, {}, false});
        g.startLevel(gametest::setupOf(game::LevelOrigin::planet(1)));
        g.beginPlay();
        if (c.hinted) {
            ASSERT_EQ(g.askHint(), HintAsked::searching);
            ASSERT_TRUE(g.solver().finishAll());
            // Nothing below follows the hint on purpose; having been shown is enough to lose the
            // steps award. The first case makes the same taps and earns all three, so the loss
            // cannot come from the step budget.
            ASSERT_EQ(g.level()->hint().state, Hint::State::shown);
        }
        for (const int spot : gametest::solution()) ASSERT_TRUE(g.tap(spot).moved()) << c.name;
        ASSERT_TRUE(g.level()->awards().has_value());
        EXPECT_EQ(*g.level()->awards(), c.earned) << c.name;
        EXPECT_EQ(g.level()->solvedWithHint(), c.hinted) << c.name;
        EXPECT_EQ(g.progress().awards(1), c.earned) << c.name;
        // The next play starts without the hint: solved alone, it earns the steps award too.
        g.restartLevel();
        g.beginPlay();
        EXPECT_FALSE(g.level()->hintUsed());
        for (const int spot : gametest::solution()) ASSERT_TRUE(g.tap(spot).moved()) << c.name;
        // These are the awards of this play alone, not the merged record, so the steps award was
        // earned anew after the restart.
        EXPECT_EQ(*g.level()->awards(), (game::Awards{true, true, true})) << c.name;
        EXPECT_FALSE(g.level()->solvedWithHint()) << c.name;
    }
}

}  // namespace
