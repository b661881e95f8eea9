// The budgets of a level.
#include "board/rules/play_budget.h"

namespace board {

PlayBudget budgetFor(int stepsRequired, int extraSteps, float secondsPerStep) {
    // Float arithmetic as the level has always done it, so the clock shows the same seconds.
    float seconds = secondsPerStep * static_cast<float>(stepsRequired);
    if (seconds < 5) seconds = 5;
    return {stepsRequired + extraSteps, seconds};
}

}  // namespace board
