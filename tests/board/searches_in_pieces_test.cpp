// The searches a frame loop spreads over its frames: in pieces of any size they end with exactly the
// answer of the whole search (the solver, the backward search, the generator), limits and failures
// included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/rules/board_generator.h"
#include "board/rules/level_writer.h"
#include "board/rules/solve.h"
#include "board/rules/starts_at_distance.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "random_boards.h"

namespace {

// Piece sizes: one position at a time, an odd size that ends pieces mid-layer and mid-batch, and a
// large one.
const std::size_t kPieces[] = {1, 37, 5000};

// How many pieces a search took, so a test can tell that it really was spread out.
template <typename Search>
int runInPieces(Search& search, std::size_t piece) {
    int pieces = 1;
    while (!search.advance(piece)) ++pieces;
    return pieces;
}

TEST(SearchesInPieces, TheSolverGivesTheWholeSearchsAnswer) {
    engine::Random random(41);
    engine::LogCapture quiet;  // the limit cases log
    int spread = 0;
    for (int i = 0; i < 60; ++i) {
        const board::testing::RandomCase c = board::testing::randomCase(random, 7, 12, 3);
        // Every third search under a limit it may reach, every other one with the path.
        const board::SolveOptions options{i % 3 == 0 ? std::size_t{200} : board::kDefaultStateLimit, i % 2 == 0};
        const board::SolveResult whole = board::solve(c.board, c.start, options);
        for (const std::size_t piece : kPieces) {
            board::SolveSearch search(c.board, c.start, options);
            const int pieces = runInPieces(search, piece);
            if (piece == 1) spread += pieces > 1 ? 1 : 0;
            const board::SolveResult& pieced = search.result();
            EXPECT_EQ(pieced.status, whole.status) << i << " in pieces of " << piece;
            EXPECT_EQ(pieced.minMoves, whole.minMoves) << i << " in pieces of " << piece;
            EXPECT_EQ(pieced.statesKept, whole.statesKept) << i << " in pieces of " << piece;
            EXPECT_EQ(pieced.path, whole.path) << i << " in pieces of " << piece;
            EXPECT_TRUE(search.done());
            EXPECT_TRUE(search.advance(1)) << "an ended search stays ended";
        }
    }
    EXPECT_GT(spread, 30) << "half the searches or more took more than one piece of one position";
}

TEST(SearchesInPieces, TheBackwardSearchGivesTheWholeSearchsAnswer) {
    const board::GenerationResult made = board::generateBoard(7, {10, 3, 14, true, true});
    ASSERT_TRUE(made.ok()) << made.failure;
    const board::Board& board = made.board->board;
    // Found at several depths, past the board's depth, and stopped by the limit mid-layer.
    struct Case {
        int moves;
        std::size_t limit;
    };
    for (const Case c : {Case{1, 100000}, Case{9, 100000}, Case{14, 100000}, Case{60, 100000}, Case{14, 700}}) {
        const board::StartsAtDistance whole = board::startsAtDistance(board, c.moves, c.limit);
        for (const std::size_t piece : kPieces) {
            board::DistanceSearch search(board, c.moves, c.limit);
            const int pieces = runInPieces(search, piece);
            const board::StartsAtDistance& pieced = search.result();
            EXPECT_EQ(pieced.status, whole.status) << c.moves << " moves in pieces of " << piece;
            EXPECT_EQ(pieced.deepest, whole.deepest) << c.moves << " moves in pieces of " << piece;
            EXPECT_EQ(pieced.positionsKept, whole.positionsKept) << c.moves << " moves in pieces of " << piece;
            EXPECT_EQ(pieced.starts, whole.starts) << c.moves << " moves in pieces of " << piece;
            // One position a piece: a piece for each position expanded (and one for each layer ended).
            if (piece == 1) {
                EXPECT_GE(static_cast<std::size_t>(pieces), search.expanded()) << c.moves;
            }
        }
    }
}

TEST(SearchesInPieces, TheGeneratorMakesTheSameBoardOrTheSameFailure) {
    struct Case {
        std::uint64_t seed;
        board::BoardTarget target;
        board::GeneratorLimits limits;
    };
    const Case cases[] = {
        {1, {6, 2, 6, false, false}, {}},
        {3, {9, 3, 14, true, false}, {}},
        {4, {12, 4, 20, false, true}, {}},
        {2, {14, 5, 24, true, true}, {}},
        {3, {6, 2, 40, false, false}, {2'000'000, 12}},  // no board that deep: fails after its boards
        {5, {16, 6, 60, false, false}, {30'000, 64}},    // gives up at its work limit
        {1, {5, 2, 5, false, false}, {}},                // refused at once
    };
    for (const Case& c : cases) {
        const board::GenerationResult whole = board::generateBoard(c.seed, c.target, c.limits);
        for (const std::size_t piece : kPieces) {
            board::BoardGeneration generation(c.seed, c.target, c.limits);
            runInPieces(generation, piece);
            const board::GenerationResult& pieced = generation.result();
            const std::string what = board::describeTarget(c.target) + " in pieces of " + std::to_string(piece);
            ASSERT_EQ(pieced.ok(), whole.ok()) << what << ": " << pieced.failure;
            EXPECT_EQ(pieced.failure, whole.failure) << what;
            EXPECT_EQ(pieced.report.boardsTried, whole.report.boardsTried) << what;
            EXPECT_EQ(pieced.report.positionsKept, whole.report.positionsKept) << what;
            EXPECT_EQ(pieced.report.farthest, whole.report.farthest) << what;
            if (!whole.ok()) continue;
            EXPECT_EQ(pieced.board->code, whole.board->code) << what;
            EXPECT_EQ(pieced.board->start, whole.board->start) << what;
            EXPECT_EQ(board::levelFileText(pieced.board->level), board::levelFileText(whole.board->level)) << what;
        }
    }
}

TEST(SearchesInPieces, AGenerationNeverTakesMuchMoreThanItsPiece) {
    // A board of sixteen spots made in many pieces, none of which expanded more than the piece and
    // one batch of the solver's states.
    constexpr std::size_t kPiece = 2000, kBatch = 256;
    board::BoardGeneration generation(2, {16, 6, 30, false, false});
    std::size_t before = 0, most = 0;
    int pieces = 0;
    for (bool done = false; !done; ++pieces) {
        done = generation.advance(kPiece);
        most = std::max(most, generation.expanded() - before);
        before = generation.expanded();
    }
    ASSERT_TRUE(generation.result().ok()) << generation.result().failure;
    EXPECT_GT(pieces, 20);
    EXPECT_LE(most, kPiece + kBatch);
    EXPECT_GT(most, kPiece / 2);
}

}  // namespace
