// The level's solver: its edge cases, how it hands results to the level, and its data-model steps.
#include "board/rules/solver.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "board/rules/placement.h"
#include "board/rules/solve.h"
#include "engine/platform/log.h"
#include "random_boards.h"

namespace board {
namespace {

using C = colorType;

class PlainLevel : public SolverLevel {
public:
    PlainLevel(Board board, std::vector<std::int32_t> position, std::size_t limit = kDefaultStateLimit)
        : board_(std::move(board)), position_(std::move(position)), limit_(limit) {}

    const Board& solverBoard() const override { return board_; }
    std::vector<std::int32_t> solverPosition() const override { return position_; }
    std::size_t solverStateLimit() const override { return limit_; }
    void setStepsRequired(int steps) override {
        stepsRequired = steps;
        currentSteps = steps;
    }
    void solverFoundNoSolution(const SolveResult& result) override {
        countersDisabled = true;
        noSolution = result.status;
    }

    int stepsRequired = 17;  // the level data's value
    int currentSteps = -5;
    bool countersDisabled = false;
    SolveStatus noSolution = SolveStatus::solved;

private:
    Board board_;
    std::vector<std::int32_t> position_;
    std::size_t limit_;
};

// A ring of two-way connections a - b - c - d - a.
Board ring(std::vector<C> colors) {
    Board b;
    const int n = static_cast<int>(colors.size());
    for (int i = 0; i < n; ++i) b.bases.push_back({colors[static_cast<std::size_t>(i)], {(i + 1) % n, (i + n - 1) % n}, {}});
    return b;
}

TEST(Solver, SolvedBoardGivesZeroAndOneMoveGivesOne) {
    const Board b = ring({C::NONE, C::Red, C::Blue, C::Green});
    PlainLevel solvedLevel(b, {0, 2, 1, 3});
    Solver solvedSolver(solvedLevel);
    solvedSolver.GoThroughTree();
    EXPECT_EQ(solvedLevel.stepsRequired, 0);
    EXPECT_EQ(solvedLevel.currentSteps, 0);
    EXPECT_EQ(solvedSolver.result().statesKept, 1u);

    PlainLevel oneMove(b, {2, 0, 1, 3});  // the red piece sits on the NONE base
    Solver oneSolver(oneMove);
    oneSolver.GoThroughTree();
    EXPECT_EQ(oneMove.stepsRequired, 1);
    EXPECT_FALSE(oneMove.countersDisabled);
}

TEST(Solver, OneWayConnectionsWorkOnlyForwards) {
    // Red waits on the NONE base 0; its home 1 is free.
    Board forwards;
    forwards.bases = {{C::NONE, {1}, {}}, {C::Red, {}, {}}};  // 0 -> 1 only
    EXPECT_EQ(solve(forwards, {2, 0}).minMoves, 1);
    Board backwards;
    backwards.bases = {{C::NONE, {}, {}}, {C::Red, {0}, {}}};  // 1 -> 0 only
    EXPECT_EQ(solve(backwards, {2, 0}).status, SolveStatus::unsolvable);

    // A one-way triangle 0 -> 2 -> 1 -> 0 only turns the pieces one way round.
    Board triangle;
    triangle.bases = {{C::NONE, {2}, {}}, {C::Red, {0}, {}}, {C::Blue, {1}, {}}};
    const SolveResult round = solve(triangle, {2, 0, 1}, SolveOptions{kDefaultStateLimit, true});
    ASSERT_EQ(round.status, SolveStatus::solved);
    EXPECT_EQ(round.minMoves, 5);
    EXPECT_EQ(round.path, (std::vector<int>{2, 0, 1, 2, 0}));
    EXPECT_EQ(round.statesKept, 6u);
}

TEST(Solver, SameColouredPiecesAreInterchangeable) {
    // The two red pieces (slots 1 and 3) stand on each other's home bases.
    const Board b = ring({C::NONE, C::Red, C::Blue, C::Red});
    const SlotOnBase swapped = {kNoSlot, 3, 2, 1};
    EXPECT_TRUE(isFinished(b, swapped));
    PlainLevel level(b, colorsOnBases(b, swapped));
    Solver solver(level);
    solver.GoThroughTree();
    EXPECT_EQ(level.stepsRequired, 0);
    EXPECT_EQ(solver.result().statesKept, 1u);
}

TEST(Solver, UnsolvableBoardKeepsTheLevelsStepsAndDisablesCounters) {
    Board b;
    b.bases = {{C::NONE, {1}, {}}, {C::Red, {0}, {}}, {C::Blue, {}, {}}};  // base 2 is cut off
    PlainLevel level(b, {0, 1, 2});  // blue and red on each other's homes
    Solver solver(level);
    solver.GoThroughTree();
    EXPECT_TRUE(level.countersDisabled);
    EXPECT_EQ(level.noSolution, SolveStatus::unsolvable);
    EXPECT_EQ(level.stepsRequired, 17);
    EXPECT_EQ(level.currentSteps, -5);
}

TEST(Solver, ABaseListingTheFreeBaseTwiceUsesTheFirstColour) {
    // 1 lists 0 twice: first Blue, then open. A red piece on 1 may not move to 0.
    Board b;
    b.bases = {{C::NONE, {}, {}}, {C::Red, {0, 0}, {C::Blue, C::NONE}}};
    EXPECT_EQ(solve(b, {2, 0}).status, SolveStatus::unsolvable);  // red on 0 cannot go back either
    EXPECT_EQ(solve(b, {0, 2}).minMoves, 0);
    Board open = b;
    open.bases[1].basesColor = {C::NONE, C::Blue};
    open.bases[0].connectionsToBases = {1};
    EXPECT_EQ(solve(open, {2, 0}).minMoves, 1);
}

TEST(Solver, StateLimitStopsTheSearchLogsItAndCountsAsUnsolvable) {
    // A 3 x 3 grid with four colours has thousands of positions.
    Board b;
    const C colors[9] = {C::NONE, C::Red, C::Red, C::Blue, C::Blue, C::Green, C::Green, C::White, C::White};
    for (int i = 0; i < 9; ++i) {
        BoardBase base{colors[i], {}, {}};
        if (i % 3 != 2) base.connectionsToBases.push_back(i + 1);
        if (i % 3 != 0) base.connectionsToBases.push_back(i - 1);
        if (i >= 3) base.connectionsToBases.push_back(i - 3);
        if (i < 6) base.connectionsToBases.push_back(i + 3);
        b.bases.push_back(base);
    }
    const std::vector<std::int32_t> far = {5, 5, 3, 3, 0, 2, 2, 1, 1};
    const SolveResult free = solve(b, far);
    ASSERT_EQ(free.status, SolveStatus::solved);
    ASSERT_GT(free.statesKept, 1000u);

    PlainLevel level(b, far, 1000);
    Solver solver(level);
    engine::LogCapture log;
    solver.GoThroughTree();
    EXPECT_EQ(solver.result().status, SolveStatus::limit);
    EXPECT_EQ(solver.result().statesKept, 1000u);
    EXPECT_TRUE(level.countersDisabled);
    EXPECT_EQ(level.noSolution, SolveStatus::limit);
    EXPECT_EQ(level.stepsRequired, 17);
    EXPECT_TRUE(log.contains("state limit of 1000"));

    // A limit exactly at the number of positions needed is enough.
    EXPECT_EQ(solve(b, far, SolveOptions{free.statesKept, false}).status, SolveStatus::solved);
    EXPECT_EQ(solve(b, far, SolveOptions{free.statesKept - 1, false}).status, SolveStatus::limit);
}

TEST(Solver, BadPositionsAreRefusedNotCrashedOn) {
    const Board b = ring({C::NONE, C::Red, C::Blue});
    EXPECT_THROW(solve(b, {0, 2}), std::invalid_argument);          // wrong length
    EXPECT_THROW(solve(b, {1, 2, 3}), std::invalid_argument);       // nothing free
    EXPECT_THROW(solve(b, {0, 0, 2}), std::invalid_argument);       // two free
    EXPECT_THROW(solve(b, {0, 9, 2}), std::invalid_argument);       // not a colour
    PlainLevel level(b, {0, 0, 2});
    Solver solver(level);
    engine::LogCapture log;
    solver.GoThroughTree();
    EXPECT_TRUE(level.countersDisabled);
    EXPECT_TRUE(log.contains("more than one free base"));
}

TEST(Solver, StartAndFinishedStatesFollowTheBoard) {
    const Board b = ring({C::NONE, C::Red, C::Blue, C::Red});
    PlainLevel level(b, {2, 1, 0, 2});
    Solver solver(level);
    solver.GetStartState();
    solver.SetFinishedState();
    EXPECT_EQ(solver.startState.ItemOnBase, (std::vector<std::int32_t>{2, 1, 0, 2}));
    EXPECT_EQ(solver.startState.freeBase, 2);
    EXPECT_EQ(solver.startState.lastBase, 2);
    EXPECT_EQ(solver.startState.step, 0);
    EXPECT_EQ(solver.finishedState.ItemOnBase, (std::vector<std::int32_t>{0, 2, 1, 2}));
    EXPECT_TRUE(solver.IsEqualToFinished({}));
    EXPECT_TRUE(solver.IsEqualToFinished({0, 2, 1, 2}));
    EXPECT_TRUE(solver.IsEqualToFinished({0, 2}));  // compared over the list's own length
    EXPECT_FALSE(solver.IsEqualToFinished({0, 2, 2, 1}));
    EXPECT_FALSE(solver.IsEqualToFinished({0, 2, 1, 2, 0}));
    // Bases 1 and 3 are next to the free base 2; base 0 is not; base 2 is the free one.
    EXPECT_TRUE(solver.canMove(solver.startState, 1));
    EXPECT_TRUE(solver.canMove(solver.startState, 3));
    EXPECT_FALSE(solver.canMove(solver.startState, 0));
    EXPECT_FALSE(solver.canMove(solver.startState, 2));
    EXPECT_FALSE(solver.canMove(solver.startState, 9));
}

// GoThroughTree written out as the level's data model has it: a list of SolverState that is the
// queue, a scan of the whole list for duplicates. Small boards only; it must agree with the fast search.
struct LiteralOutcome {
    bool solved = false;
    int steps = -1;
    std::size_t states = 0;
};
LiteralOutcome literalGoThroughTree(const Solver& solver) {
    std::vector<SolverState> futureStates{solver.startState};
    const int n = static_cast<int>(solver.startState.ItemOnBase.size());
    for (std::size_t i = 0; i < futureStates.size(); ++i) {
        const SolverState curState = futureStates[i];
        if (solver.IsEqualToFinished(curState.ItemOnBase)) return {true, curState.step, futureStates.size()};
        std::vector<int> candidates;
        for (int b = 0; b < n; ++b)
            if (solver.canMove(curState, b) && b != curState.lastBase) candidates.push_back(b);
        for (int b : candidates) {
            SolverState next;
            next.GenerateSolverState(curState, b);
            bool known = false;
            for (const SolverState& state : futureStates) known = known || state.Equals(next);
            if (!known) futureStates.push_back(next);
        }
    }
    return {false, -1, futureStates.size()};
}

TEST(Solver, AgreesWithTheDataModelsOwnSearchStepByStep) {
    engine::Random random(99);
    for (int i = 0; i < 300; ++i) {
        const testing::RandomCase c = testing::randomCase(random, 2, 7, 3);
        PlainLevel level(c.board, c.start);
        Solver solver(level);
        solver.GoThroughTree();
        const LiteralOutcome literal = literalGoThroughTree(solver);
        ASSERT_EQ(solver.result().status == SolveStatus::solved, literal.solved) << i;
        ASSERT_EQ(solver.result().minMoves, literal.steps) << i;
        ASSERT_EQ(solver.result().statesKept, literal.states) << i;
        ASSERT_EQ(level.countersDisabled, !literal.solved) << i;
        if (literal.solved) {
            ASSERT_EQ(level.stepsRequired, literal.steps) << i;
        }
    }
}

}  // namespace
}  // namespace board
