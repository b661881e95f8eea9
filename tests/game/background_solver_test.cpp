// The game's searches off the frame thread: on a worker or in slices, each answer is board::solve's,
// comes on the frame thread in frame() in the order asked, and a cancelled one never comes. In slices
// no frame takes more than its share of the work.
#include "game/background_solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/rules/solve.h"
#include "shipped_levels.h"

namespace {

using game::BackgroundSolver;
using Mode = BackgroundSolver::Mode;

struct Search {
    board::Board board;
    std::vector<std::int32_t> start;
};

Search shipped(const std::string& name) {
    const gametest::ShippedLevel level = gametest::shippedLevel(name);
    return {level.start.sorted.board, level.start.colorsOnSpots};
}

// Frames until every search asked for has answered, with a deadline in frames.
int framesUntilIdle(BackgroundSolver& solver, int deadline) {
    int frames = 0;
    while (!solver.idle() && frames < deadline) {
        solver.frame();
        ++frames;
    }
    return frames;
}

class EachMode : public ::testing::TestWithParam<Mode> {};

TEST_P(EachMode, AnswersAreTheSolversOnTheFrameThreadInTheOrderAsked) {
    BackgroundSolver solver(GetParam(), 64);
    const std::vector<std::string> names = {"05-crossing.json", "01-wheel.json", "08-no-way-back.json",
                                            "starmap-galaxy.json"};
    std::vector<std::string> answered;
    std::vector<board::SolveResult> results;
    for (const std::string& name : names) {
        const Search s = shipped(name);
        solver.search(s.board, s.start, {board::kDefaultStateLimit, true}, [&, name](const game::SearchAnswer& a) {
            answered.push_back(name);
            results.push_back(a.result);
            EXPECT_EQ(a.fault, "");
        });
    }
    // Nothing comes before a frame hands it over.
    EXPECT_TRUE(answered.empty());
    ASSERT_TRUE(solver.finishAll());
    EXPECT_EQ(answered, names);
    ASSERT_EQ(results.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Search s = shipped(names[i]);
        const board::SolveResult expected = board::solve(s.board, s.start, {board::kDefaultStateLimit, true});
        EXPECT_EQ(results[i].status, expected.status) << names[i];
        EXPECT_EQ(results[i].minMoves, expected.minMoves) << names[i];
        EXPECT_EQ(results[i].path, expected.path) << names[i];
        EXPECT_EQ(results[i].statesKept, expected.statesKept) << names[i];
    }
    EXPECT_TRUE(solver.idle());
}

TEST_P(EachMode, ACancelledSearchNeverAnswersAndTheNextOneStillDoes) {
    BackgroundSolver solver(GetParam(), 16);
    const Search big = shipped("starmap-galaxy.json");
    const Search small = shipped("01-wheel.json");
    int bigAnswers = 0, smallAnswers = 0;
    const auto first = solver.search(big.board, big.start, {}, [&](const game::SearchAnswer&) { ++bigAnswers; });
    solver.search(small.board, small.start, {}, [&](const game::SearchAnswer& a) {
        ++smallAnswers;
        EXPECT_EQ(a.result.minMoves, 6);
    });
    // With slices, the search is under way after a frame; a worker may be anywhere in it (no frame
    // here, so its answer cannot have been handed over).
    if (GetParam() == Mode::frameSlices) solver.frame();
    EXPECT_TRUE(solver.pending(first));
    solver.cancel(first);
    EXPECT_FALSE(solver.pending(first));
    ASSERT_TRUE(solver.finishAll());
    EXPECT_EQ(bigAnswers, 0);
    EXPECT_EQ(smallAnswers, 1);
}

TEST_P(EachMode, ABoardTheSearchRefusesIsAnsweredWithItsFault) {
    BackgroundSolver solver(GetParam());
    const Search s = shipped("01-wheel.json");
    std::vector<std::int32_t> twoFree = s.start;
    twoFree[1] = 0;
    game::SearchAnswer got;
    int answers = 0;
    solver.search(s.board, twoFree, {}, [&](const game::SearchAnswer& a) {
        got = a;
        ++answers;
    });
    ASSERT_TRUE(solver.finishAll());
    EXPECT_EQ(answers, 1);
    EXPECT_NE(got.fault.find("more than one free base"), std::string::npos) << got.fault;
    EXPECT_NE(got.result.status, board::SolveStatus::solved);
}

TEST_P(EachMode, AnAnswerMayAskForTheNextSearch) {
    BackgroundSolver solver(GetParam());
    const Search s = shipped("01-wheel.json");
    int answers = 0;
    solver.search(s.board, s.start, {}, [&](const game::SearchAnswer&) {
        ++answers;
        solver.search(s.board, s.start, {}, [&](const game::SearchAnswer&) { ++answers; });
    });
    ASSERT_TRUE(solver.finishAll());
    ASSERT_TRUE(solver.finishAll());
    EXPECT_EQ(answers, 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, EachMode, ::testing::Values(Mode::worker, Mode::frameSlices),
                         [](const ::testing::TestParamInfo<Mode>& p) {
                             return std::string(p.param == Mode::worker ? "Worker" : "FrameSlices");
                         });

TEST(FrameSlices, NoFrameTakesMoreThanItsShareAndTheSearchSpreadsOverFrames) {
    constexpr std::size_t kShare = 512;
    BackgroundSolver solver(Mode::frameSlices, kShare);
    const Search s = shipped("starmap-galaxy.json");  // 45085 positions
    board::SolveResult got;
    solver.search(s.board, s.start, {}, [&](const game::SearchAnswer& a) { got = a.result; });
    std::size_t work = 0;
    int frames = 0;
    while (!solver.idle() && frames < 100000) {
        solver.frame();
        ++frames;
        // A slice ends between batches, so it may run up to one batch past its share.
        EXPECT_LE(solver.frameWork(), kShare + board::SolveSearch::kSliceGrain);
        work += solver.frameWork();
    }
    ASSERT_TRUE(solver.idle());
    EXPECT_EQ(got.status, board::SolveStatus::solved);
    EXPECT_EQ(got.minMoves, 22);
    EXPECT_GT(frames, 20);
    EXPECT_LE(solver.mostFrameWork(), kShare + board::SolveSearch::kSliceGrain);
    EXPECT_GE(work, got.statesKept / 2);  // most positions found were expanded on the way
}

TEST(FrameSlices, SmallSearchesShareOneFrame) {
    BackgroundSolver solver(Mode::frameSlices, 4096);
    const Search s = shipped("01-wheel.json");
    int answers = 0;
    for (int i = 0; i < 3; ++i) solver.search(s.board, s.start, {}, [&](const game::SearchAnswer&) { ++answers; });
    EXPECT_EQ(framesUntilIdle(solver, 10), 1);
    EXPECT_EQ(answers, 3);
}

TEST(Worker, TheFrameThreadNeverSearches) {
    BackgroundSolver solver(Mode::worker, 64);
    const Search s = shipped("starmap-galaxy.json");
    int answers = 0;
    solver.search(s.board, s.start, {}, [&](const game::SearchAnswer&) { ++answers; });
    for (int i = 0; i < 50; ++i) {
        solver.frame();
        EXPECT_EQ(solver.frameWork(), 0u);
    }
    ASSERT_TRUE(solver.finishAll());
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(solver.mostFrameWork(), 0u);
}

}  // namespace
