// The starting position: the fixed layout when the level has a usable one, else the random shuffle.
#pragma once

#include "board/rules/placement.h"
#include "board/rules/start_layout.h"
#include "engine/platform/random.h"

namespace board {

// Turns i = 0..n-1 on the position, each logging its number i + 1, drawing a partner
// a != i and moving or exchanging robots; the turns end early when a draw hits the empty spot (from
// the second turn on) or an exchange would bring either robot home. Changes only robotOnSpot.
void switchRobots(const Board& board, RobotOnSpot& robotOnSpot, engine::Random& random);

struct StartPlacement {
    RobotOnSpot robotOnSpot;
    bool fromStartLayout = false;  // false: the random shuffle made it
};

// The start, from the solved position: the layout when the level is not randomised and the layout
// is usable, otherwise switchRobots. A layout that is long enough but names a spot twice is outside
// what a level may hold; it is logged and the board is shuffled.
StartPlacement arrangeRobots(const Board& board, const StartLayout& layout, bool randomize, engine::Random& random);

}  // namespace board
