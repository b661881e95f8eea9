// The star map as the game's progress sees it: which levels there are, which each one unlocks, which
// are open from the start, and which levels make up each constellation.
#pragma once

#include <vector>

namespace game {

struct LevelPlan {
    int number = 0;            // the level's number; its record is kept under it
    std::vector<int> unlocks;  // the numbers of the levels that finishing this one opens
    bool openAtStart = false;  // unlocked without a record (the first planet, the tutorial)
};

struct StarMapPlan {
    std::vector<LevelPlan> levels;                 // any order; one entry per number
    std::vector<std::vector<int>> constellations;  // each one's level numbers
    bool randomModeOpenAtStart = false;            // the random mode needs no constellation
};

}  // namespace game
