// The level in play and the solver agree: on what solved means, on the moves, on the count of moves.
#include "board/rules/play_state.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "board/rules/solve.h"
#include "random_boards.h"

namespace board {
namespace {

// A random case in the level's order: its NONE spot moved to spot 0 (by exchanging two indices,
// lines renumbered), and its start as robot per spot, each spot's colour given to a robot of it.
struct PlayCase {
    Board board;
    RobotOnSpot start;
};

PlayCase inLevelOrder(const testing::RandomCase& c) {
    const int n = c.board.size();
    int none = 0;
    for (int s = 0; s < n; ++s)
        if (c.board.spots[static_cast<std::size_t>(s)].color == ColorType::NONE) none = s;
    auto moved = [&](int s) { return s == 0 ? none : s == none ? 0 : s; };

    PlayCase out;
    out.board.spots.resize(c.board.spots.size());
    std::vector<std::int32_t> colors(c.start.size());
    for (int s = 0; s < n; ++s) {
        BoardSpot spot = c.board.spots[static_cast<std::size_t>(s)];
        for (int& target : spot.linesTo) target = moved(target);
        out.board.spots[static_cast<std::size_t>(moved(s))] = spot;
        colors[static_cast<std::size_t>(moved(s))] = c.start[static_cast<std::size_t>(s)];
    }
    out.start.assign(colors.size(), kNoRobot);
    std::vector<bool> used(colors.size(), false);
    for (std::size_t s = 0; s < colors.size(); ++s) {
        if (colors[s] == 0) continue;
        for (std::size_t robot = 1; robot < colors.size(); ++robot) {
            if (used[robot] || static_cast<std::int32_t>(out.board.spots[robot].color) != colors[s]) continue;
            used[robot] = true;
            out.start[s] = static_cast<int>(robot);
            break;
        }
    }
    return out;
}

// Minimum moves to solve, or nothing when it cannot be solved.
std::optional<int> minMoves(const PlayState& state) {
    const SolveResult result = solve(state.board(), state.colorsOnSpots());
    if (result.status == SolveStatus::limit) ADD_FAILURE() << "a test board reached the state limit";
    if (result.status != SolveStatus::solved) return std::nullopt;
    return result.minMoves;
}

TEST(PlayStateAndSolver, PlayingTheSolversPathSolvesInExactlyItsMinimum) {
    engine::Random random(2024);
    int solvedStarts = 0;
    int longPaths = 0;
    for (int i = 0; i < 2000; ++i) {
        SCOPED_TRACE(i);
        const PlayCase c = inLevelOrder(testing::randomCase(random, 2, 8, 3));
        PlayState state(c.board, c.start);
        const SolveResult result = solve(state.board(), state.colorsOnSpots(), SolveOptions{kDefaultStateLimit, true});
        ASSERT_NE(result.status, SolveStatus::limit);
        if (result.status != SolveStatus::solved) {
            ASSERT_FALSE(state.isSolved());
            continue;
        }
        ASSERT_EQ(state.isSolved(), result.minMoves == 0);
        ASSERT_EQ(static_cast<int>(result.path.size()), result.minMoves);
        solvedStarts += result.minMoves == 0 ? 1 : 0;
        longPaths += result.minMoves >= 4 ? 1 : 0;
        for (std::size_t k = 0; k < result.path.size(); ++k) {
            const MoveResult move = state.tryMove(result.path[k]);
            ASSERT_TRUE(move.moved()) << "move " << k << ": " << outcomeName(move.outcome);
            // A shortest path passes no solved position before its end.
            ASSERT_EQ(move.solved, k + 1 == result.path.size()) << "move " << k;
        }
        EXPECT_TRUE(state.isSolved());
        EXPECT_EQ(state.stepsUsed(), result.minMoves);
    }
    // The random boards reach both kinds of start the loop above checks.
    EXPECT_GT(solvedStarts, 0);
    EXPECT_GT(longPaths, 20);
}

TEST(PlayStateAndSolver, EveryMoveThePlayerMayMakeIsOneTheSolverKnows) {
    // Along random walks: a position is solved exactly when the solver needs no move from it, and a
    // move never gets closer to solved than one step (a move the solver did not know could).
    engine::Random random(77);
    int movesChecked = 0;
    for (int i = 0; i < 600; ++i) {
        SCOPED_TRACE(i);
        const PlayCase c = inLevelOrder(testing::randomCase(random, 2, 6, 3));
        PlayState state(c.board, c.start);
        std::optional<int> before = minMoves(state);
        ASSERT_EQ(state.isSolved(), before == 0);
        bool solvedByAMove = false;
        for (int walk = 0; walk < 20 && !solvedByAMove; ++walk) {
            std::vector<int> movable;
            for (int spot = 0; spot < state.spotCount(); ++spot)
                if (state.checkMove(spot).moved()) movable.push_back(spot);
            if (movable.empty()) break;
            const int spot = movable[static_cast<std::size_t>(random.range(static_cast<int>(movable.size())))];
            const MoveResult moved = state.tryMove(spot);
            ASSERT_TRUE(moved.moved());
            solvedByAMove = moved.solved;
            const std::optional<int> after = minMoves(state);
            ASSERT_EQ(state.isSolved(), after == 0);
            ASSERT_EQ(moved.solved, after == 0);
            if (after) {
                ASSERT_TRUE(before.has_value()) << "a move the solver does not know reached a solvable position";
                ASSERT_LE(*before, *after + 1);
            }
            before = after;
            ++movesChecked;
        }
    }
    EXPECT_GT(movesChecked, 1000);
}

}  // namespace
}  // namespace board
