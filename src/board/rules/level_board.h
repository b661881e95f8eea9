// From a level file to the rules' board: the colour exchange and sort (sortSpots) and the start.
#pragma once

#include <cstdint>
#include <vector>

#include "board/rules/board.h"
#include "board/rules/level_data.h"
#include "board/rules/shuffle.h"
#include "engine/platform/random.h"

namespace board {

struct SortedLevel {
    Board board;                    // spots after sortSpots, connections by sorted index
    std::vector<int> levelIndexOf;  // sorted index k -> index in LevelData::spots
    std::vector<int> index;         // index in LevelData::spots -> sorted index
};

// Whether a level is randomised when its button (or mode) asks for `requested`.
bool effectiveRandomize(const LevelData& level, bool requested);

// sortSpots: with `randomize`, the random exchange of spot colours; then the stable colour sort.
SortedLevel sortSpots(const LevelData& level, bool randomize, engine::Random& random);

struct LevelStart {
    SortedLevel sorted;
    StartPlacement start;
    std::vector<std::int32_t> colorsOnSpots;  // the start as the solver reads it
};

// What buildLevel does before the solver runs: sortSpots, then arrangeRobots, in that order on
// the one generator.
LevelStart prepareLevelStart(const LevelData& level, bool randomize, engine::Random& random);

}  // namespace board
