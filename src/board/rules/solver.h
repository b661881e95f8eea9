// The level's solver: the minimum number of moves from the starting position, handed to the level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/rules/board.h"
#include "board/rules/solve.h"
#include "board/rules/solver_state.h"

namespace board {

// What the solver reads from its level and hands back to it. The level controller implements it
// from its bases; the level tool and the tests use plain values.
class SolverLevel {
public:
    virtual ~SolverLevel() = default;
    virtual const Board& solverBoard() const = 0;                   // bases in sorted order
    virtual std::vector<std::int32_t> solverPosition() const = 0;  // colour on each base now, 0 on the free one
    virtual std::size_t solverStateLimit() const { return kDefaultStateLimit; }
    virtual void setStepsRequired(int steps) = 0;                  // the level's stepsRequired and currentSteps
    virtual void solverFoundNoSolution(const SolveResult& result) = 0;  // unsolvable or past the limit
};

class Solver {
public:
    explicit Solver(SolverLevel& level) : level_(level) {}

    SolverState startState;
    SolverState finishedState;
    SolverState curState;  // the position the search ended on: the solved one, else the start

    // The whole search: reads the start, solves, and hands the result to the level.
    void GoThroughTree();

    // startState from the level's position: step 0, freeBase and lastBase the free base.
    void GetStartState();
    // finishedState: entry k is the colour of base k.
    void SetFinishedState();
    // True for an empty list, else when every entry equals the solved position's.
    bool IsEqualToFinished(const std::vector<std::int32_t>& list) const;
    // The move rule on a state, for the piece on base targetBaseToMoveFrom.
    bool canMove(const SolverState& state, int targetBaseToMoveFrom) const;
    // Hands the minimum number of moves to the level.
    void giveStepNumber(int steps);

    // The last search's outcome (status, minimum moves, positions kept).
    const SolveResult& result() const { return result_; }

private:
    SolverLevel& level_;
    SolveResult result_;
};

}  // namespace board
