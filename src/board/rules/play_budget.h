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

}  // namespace board
