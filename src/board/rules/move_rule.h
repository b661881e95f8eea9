// The one move rule: may the robot on a spot move into the free spot?
#pragma once

#include "board/rules/board.h"

namespace board {

// First index j at which `from` lists `target` in linesTo; -1 when it does not.
int firstConnectionIndex(const BoardSpot& from, int target);

// Whether a robot of robotColor may use connection j of `from` : true when
// lineColors is empty or its entry j is NONE or equals the robot's colour. A lineColors too short
// to have an entry j counts as NONE there, as the drawn lines show it.
bool isLineColor(const BoardSpot& from, int j, ColorType robotColor);

// The move rule: the robot of robotColor on spot `from` may move into freeSpot when freeSpot is
// another spot, `from` lists it, and the connection at its FIRST listing admits the colour.
bool canMoveToFree(const Board& board, int from, int freeSpot, ColorType robotColor);

}  // namespace board
