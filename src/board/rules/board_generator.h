// Fresh boards from a seed and a target: a layout on the phone's upright screen, colours, lines, and a
// start whose shortest solution takes exactly the moves asked for, judged by the solver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/rules/board.h"
#include "board/rules/board_target.h"
#include "board/rules/layout_geometry.h"
#include "board/rules/level_data.h"
#include "board/rules/placement.h"

namespace board {

struct GeneratorLimits {
    // Positions the searches may keep, over every board tried: the backward search for starts and
    // the solver's check of the one chosen. Past it the generator gives up.
    std::size_t positionLimit = 2'000'000;
    int boards = 64;  // boards tried before the generator gives up
};

struct GeneratedBoard {
    std::uint64_t seed = 0;
    BoardTarget target;
    std::string code;               // the board code that makes it again
    LevelData level;                // named "board CODE"; spots in colour order, the start as ItemLayout
    Board board;                    // the same board as the rules see it
    RobotOnSpot start;              // robot per spot at the start, as the layout says
    std::vector<GridPoint> points;  // each spot's position, in tenths of a unit
};

struct GenerationReport {
    int boardsTried = 0;
    std::size_t positionsKept = 0;  // over every board tried, the solver's check included
    int farthest = 0;               // the most moves any start of the boards tried needed, as far as searched
};

struct GenerationResult {
    std::optional<GeneratedBoard> board;
    std::string failure;  // when there is no board: why, in one sentence
    GenerationReport report;

    bool ok() const { return board.has_value(); }
};

// The board for this seed and target, the same on every platform: every draw comes from a generator
// of its own seeded with `seed`, and every decision is made in whole numbers. Never throws for a bad
// target; it fails with targetProblem's sentence instead.
GenerationResult generateBoard(std::uint64_t seed, const BoardTarget& target, const GeneratorLimits& limits = {});

}  // namespace board
