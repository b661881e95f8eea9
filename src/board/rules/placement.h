// Which robot stands on which spot: the position as the level holds it, by robot number.
#pragma once

#include <cstdint>
#include <vector>

#include "board/rules/board.h"

namespace board {

// Entry b is the number (index into the level's robots) of the robot on spot b, or kNoRobot when the
// spot is free. Robot k is the robot made for spot k, so its colour is the colour of spot k;
// number 0 is the placeholder of the free spot and never stands on the board.
using RobotOnSpot = std::vector<int>;
inline constexpr int kNoRobot = -1;

// The position right after the robots are made: robot k on spot k, spot 0 (the NONE spot) empty.
RobotOnSpot solvedPlacement(int spotCount);

// The colour of robot number `robot` (its home spot's colour); NONE for kNoRobot or an unknown number.
ColorType robotColor(const Board& board, int robot);

// The first free spot, or -1 when none is.
int freeSpotOf(const RobotOnSpot& robotOnSpot);

// Whether every robot 1..n-1 stands on exactly one spot and exactly one spot is free.
bool isValidPlacement(const RobotOnSpot& robotOnSpot);

// The position as colours per spot, as the solver reads it: the robot's colour, 0 on the free spot.
std::vector<std::int32_t> colorsOnSpots(const Board& board, const RobotOnSpot& robotOnSpot);

// The robots standing on a spot of their own colour.
int robotsHome(const Board& board, const RobotOnSpot& robotOnSpot);

// Every robot stands on a spot of its colour.
bool allHome(const Board& board, const RobotOnSpot& robotOnSpot);

}  // namespace board
