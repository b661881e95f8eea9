// The level's solver, over the packed search.
#include "board/rules/solver.h"

#include <cstddef>
#include <stdexcept>

#include "board/rules/move_rule.h"
#include "engine/platform/log.h"

namespace board {

// Connects the level to solve(): GoThroughTree takes board and position from the level, runs the
// search and reports back through setStepsRequired or solverFoundNoSolution. Both states have to
// be built first, since the search reads startState and a solved result copies finishedState into
// curState.
void Solver::GetStartState() {
    startState = SolverState{};
    startState.ItemOnBase = level_.solverPosition();
    for (std::size_t k = 0; k < startState.ItemOnBase.size(); ++k) {
        if (startState.ItemOnBase[k] != 0) continue;
        startState.freeBase = static_cast<std::int32_t>(k);
        startState.lastBase = static_cast<std::int32_t>(k);
    }
}

void Solver::SetFinishedState() {
    finishedState = SolverState{};
    for (const BoardBase& base : level_.solverBoard().bases)
        finishedState.ItemOnBase.push_back(static_cast<std::int32_t>(base.color));
}

// Compares only as far as the list reaches: against {0, 2, 5}, both an empty list and {0, 2} are
// equal, while {0, 2, 5, 1} is too long.
bool Solver::IsEqualToFinished(const std::vector<std::int32_t>& list) const {
    if (list.empty()) return true;
    if (list.size() > finishedState.ItemOnBase.size()) return false;
    for (std::size_t k = 0; k < list.size(); ++k)
        if (list[k] != finishedState.ItemOnBase[k]) return false;
    return true;
}

bool Solver::canMove(const SolverState& state, int targetBaseToMoveFrom) const {
    const Board& board = level_.solverBoard();
    const int b = targetBaseToMoveFrom;
    if (b < 0 || static_cast<std::size_t>(b) >= state.ItemOnBase.size()) return false;
    return canMoveToFree(board, b, state.freeBase, static_cast<colorType>(state.ItemOnBase[static_cast<std::size_t>(b)]));
}

void Solver::giveStepNumber(int steps) { level_.setStepsRequired(steps); }

void Solver::GoThroughTree() {
    GetStartState();
    SetFinishedState();
    curState = startState;
    try {
        result_ = solve(level_.solverBoard(), startState.ItemOnBase, SolveOptions{level_.solverStateLimit(), false});
    } catch (const std::invalid_argument& fault) {
        // A board the level could not have built; it is played like an unsolvable one.
        engine::log(std::string("Solver: ") + fault.what());
        // A default result is unsolvable with minMoves -1, so a refused board skips the solved
        // branch below.
        result_ = SolveResult{};
    }
    if (result_.status == SolveStatus::solved) {
        curState = finishedState;
        curState.step = result_.minMoves;
        giveStepNumber(result_.minMoves);
        return;
    }
    // Reached for both unsolvable and limit; the status in result_ tells them apart.
    level_.solverFoundNoSolution(result_);
}

}  // namespace board
