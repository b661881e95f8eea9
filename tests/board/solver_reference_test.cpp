// The solver against the plain search on many random boards: same status, moves and state count.
#include <gtest/gtest.h>

#include <string>

#include "board/rules/move_rule.h"
#include "board/rules/solve.h"
#include "engine/platform/log.h"
#include "random_boards.h"

namespace board {
namespace {

using testing::plainSearch;
using testing::RandomCase;
using testing::randomCase;

// Runs solve and plainSearch on the same generated boards and compares their results, then replays
// each solved path through canMoveToFree, since a path of the right length could still contain an
// illegal move. The generators have fixed seeds, so a failing board comes back on the next run,
// and describe prints it in full. A failed ASSERT leaves only expectSameAsPlain, which is why the
// test loops ask HasFatalFailure after each call.
std::string describe(const RandomCase& c) {
    std::string text = "start";
    for (int color : c.start) text += " " + std::to_string(color);
    for (std::size_t b = 0; b < c.plain.size(); ++b) {
        text += "\n base " + std::to_string(b) + " colour " + std::to_string(c.plain[b].color) + " links";
        for (int link : c.plain[b].links) text += " " + std::to_string(link);
        text += " colours";
        for (int color : c.plain[b].linkColors) text += " " + std::to_string(color);
    }
    return text;
}

// Plays the path with the move rule and tells whether it ends solved.
bool pathSolves(const Board& board, std::vector<std::int32_t> colors, const std::vector<int>& path) {
    for (int from : path) {
        int free = -1;
        // Colour 0 marks the free spot, which moves with every step: from {2, 0, 1}, moving spot 2
        // gives {2, 1, 0}, so the next move must target spot 2.
        for (std::size_t b = 0; b < colors.size(); ++b)
            if (colors[b] == 0) free = static_cast<int>(b);
        if (!canMoveToFree(board, from, free, static_cast<ColorType>(colors[static_cast<std::size_t>(from)])))
            return false;
        colors[static_cast<std::size_t>(free)] = colors[static_cast<std::size_t>(from)];
        colors[static_cast<std::size_t>(from)] = 0;
    }
    // Compares colours, not single robots, so two robots of one colour may end up exchanged. The
    // NONE spot must be the free one.
    for (std::size_t b = 0; b < colors.size(); ++b)
        if (colors[b] != static_cast<std::int32_t>(board.spots[b].color)) return false;
    return true;
}

void expectSameAsPlain(const RandomCase& c, std::size_t limit, int& solvedCount) {
    const testing::PlainResult expected = plainSearch(c.plain, std::vector<int>(c.start.begin(), c.start.end()), limit);
    SolveResult result;
    {
        engine::LogCapture quiet;
        result = solve(c.board, c.start, SolveOptions{limit, true});
    }
    const SolveStatus status = expected.solved  ? SolveStatus::solved
                               : expected.limit ? SolveStatus::limit
                                                : SolveStatus::unsolvable;
    ASSERT_EQ(result.status, status) << describe(c);
    // Checked for unsolved boards too, so both searches must report the same move count when there
    // is no solution.
    ASSERT_EQ(result.minMoves, expected.moves) << describe(c);
    ASSERT_EQ(result.statesKept, expected.states) << describe(c);
    if (result.status == SolveStatus::solved) {
        ++solvedCount;
        ASSERT_EQ(static_cast<int>(result.path.size()), result.minMoves) << describe(c);
        ASSERT_TRUE(pathSolves(c.board, c.start, result.path)) << describe(c);
    }
}

TEST(SolverAgainstPlainSearch, SmallRandomBoards) {
    engine::Random random(20240601);
    int solved = 0;
    for (int i = 0; i < 3000; ++i) {
        const RandomCase c = randomCase(random, 2, 9, 4);
        expectSameAsPlain(c, kDefaultStateLimit, solved);
        if (HasFatalFailure()) return;
    }
    // Both kinds must be well represented, or the comparison proves little.
    EXPECT_GT(solved, 600);
    // Of 3000 boards, more than a fifth must be solved and more than a tenth must not.
    EXPECT_LT(solved, 2700);
}

TEST(SolverAgainstPlainSearch, LimitsStopBothAtTheSamePlace) {
    engine::Random random(77);
    int solved = 0;
    int limited = 0;
    for (int i = 0; i < 600; ++i) {
        const RandomCase c = randomCase(random, 5, 9, 4);
        engine::LogCapture quiet;
        // The count without a small limit sets the range: if 120 positions were kept, the limit
        // falls between 1 and 120, and only 120 lets the search finish.
        const std::size_t unlimited = solve(c.board, c.start).statesKept;
        // Anywhere from one position to all of them, so the edge (limit == positions needed) occurs.
        const std::size_t limit = 1 + static_cast<std::size_t>(random.range(static_cast<int>(unlimited)));
        expectSameAsPlain(c, limit, solved);
        if (HasFatalFailure()) return;
        if (solve(c.board, c.start, SolveOptions{limit, false}).status == SolveStatus::limit) ++limited;
    }
    EXPECT_GT(limited, 300);
}

// Past 21 spots of three bits the positions take two words or more.
TEST(SolverAgainstPlainSearch, WideBoardsNeedingSeveralWords) {
    // At three bits a spot, 21 spots fill 63 bits of a 64-bit word, 22 need 66 and so a second
    // word, and 48 need 144, a third. The limit of 30000 bounds the work on boards this wide; a
    // search that reaches it is still compared, as a limit result.
    engine::Random random(4242);
    int solved = 0;
    for (int i = 0; i < 60; ++i) {
        const RandomCase c = randomCase(random, 22, 48, 3);
        expectSameAsPlain(c, 30000, solved);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace board
