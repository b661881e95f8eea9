// A small board for the core's tests: a triangle of spots, NONE, Red and Blue, each joined to both
// others. Robot 1 is red, robot 2 blue. From the start below (spot 0 free, the blue robot on the red
// spot and the red one on the blue spot) the shortest solution is three moves: the robots on spots
// 2, 1 and 0 in turn.
#pragma once

#include <vector>

#include "board/rules/board.h"
#include "board/rules/placement.h"
#include "game/game.h"

namespace gametest {

using board::ColorType;

inline board::Board triangle() {
    return board::Board{{{ColorType::NONE, {1, 2}, {}}, {ColorType::Red, {0, 2}, {}}, {ColorType::Blue, {0, 1}, {}}}};
}

inline board::RobotOnSpot swappedStart() { return {board::kNoRobot, 2, 1}; }

inline const std::vector<int>& solution() {
    static const std::vector<int> taps = {2, 1, 0};
    return taps;
}

inline game::LevelSetup setupOf(game::LevelOrigin origin, int steps = 3, float seconds = 10) {
    return game::LevelSetup{triangle(), swappedStart(), origin, 3, board::PlayBudget{steps, seconds}};
}

}  // namespace gametest
