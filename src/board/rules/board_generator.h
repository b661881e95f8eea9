// Fresh boards from a seed and a target: a layout on the phone's upright screen, colours, lines, and a
// start whose shortest solution takes exactly the moves asked for, judged by the solver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

// Sixteen hexadecimal digits that stand for the whole board: its spots' places, colours and lines and
// its start. Two builds that make the same board from a code show the same fingerprint.
std::string boardFingerprint(const GeneratedBoard& generated);

// The board for this seed and target, the same on every platform: every draw comes from a generator
// of its own seeded with `seed`, and every decision is made in whole numbers. Never throws for a bad
// target; it fails with targetProblem's sentence instead.
GenerationResult generateBoard(std::uint64_t seed, const BoardTarget& target, const GeneratorLimits& limits = {});

// The same generation a piece at a time, so that a frame loop can spread it over its frames: each
// advance searches about as many positions as it is allowed, and the generation ends with the board
// (or the failure) generateBoard gives for the seed and target, whatever the pieces were.
class BoardGeneration {
public:
    // `inPieces`: each advance stays short (see DistanceSearch and SolveOptions::bitset); a
    // generation run whole takes the quicker ways, with the same outcome.
    BoardGeneration(std::uint64_t seed, const BoardTarget& target, const GeneratorLimits& limits = {},
                    bool inPieces = true);
    BoardGeneration(BoardGeneration&&) noexcept;
    BoardGeneration& operator=(BoardGeneration&&) noexcept;
    ~BoardGeneration();

    // Works on for about `positions` more positions of its searches (at least one step); true once
    // the generation has ended.
    bool advance(std::size_t positions);
    bool done() const;
    // Positions its searches have expanded so far.
    std::size_t expanded() const;
    // Once done: the board, or why there is none.
    const GenerationResult& result() const;
    GenerationResult takeResult();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace board
