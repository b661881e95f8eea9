// A level's step and time budgets: what a player may spend and still earn the two awards.
#pragma once

namespace board {

struct PlayBudget {
    int steps = 0;      // moves allowed: the minimum plus the level's extra steps
    float seconds = 0;  // time allowed
};

// The budgets for a start that needs stepsRequired moves: stepsRequired + extraSteps moves, and
// secondsPerStep seconds per required move but never less than 5 s (so that a short level still
// leaves time to look at it).
PlayBudget budgetFor(int stepsRequired, int extraSteps, float secondsPerStep);

// A level's factors, for budgets to follow from a minimum found later.
struct BudgetRule {
    int extraSteps = 0;
    float secondsPerStep = 0;
    PlayBudget budgetFor(int stepsRequired) const {
        return board::budgetFor(stepsRequired, extraSteps, secondsPerStep);
    }
};

}  // namespace board
