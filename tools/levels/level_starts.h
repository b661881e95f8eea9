// The starting positions the level tool looks at: the fixed layout, or the shuffle of given seeds.
#pragma once

#include <cstdint>
#include <vector>

#include "board/rules/level_board.h"
#include "board/rules/level_data.h"
#include "board/rules/solve.h"

namespace levels {

struct CheckedStart {
    std::uint64_t seed = 0;
    board::LevelStart start;
    board::SolveResult result;
};

// Builds the level as the game would with this seed (colour exchange when randomised, then the
// layout or the shuffle) and solves it within the level's state limit. Log lines are kept quiet
// unless `verbose`.
CheckedStart solveLevelStart(const board::LevelData& level, std::uint64_t seed, bool randomize, bool wantPath,
                             bool verbose);

// Whether the start does not depend on the seed (a usable fixed layout, not randomised).
bool hasFixedStart(const board::LevelData& level, bool randomize);

}  // namespace levels
