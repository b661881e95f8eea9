// The board as the rules see it: spots in the level's sorted order, their colours and connections.
#pragma once

#include <vector>

#include "board/rules/color_type.h"

namespace board {

// One spot. Its index in Board::spots is its index.
struct BoardSpot {
    ColorType color = ColorType::NONE;  // colour at home here; NONE for the empty home spot
    std::vector<int> linesTo;           // indices of the spots a robot here may move to
    std::vector<ColorType> lineColors;  // empty, or the colour of each connection (NONE = open)
};

struct Board {
    std::vector<BoardSpot> spots;

    int size() const { return static_cast<int>(spots.size()); }
    bool isSpot(int index) const { return index >= 0 && index < size(); }
};

}  // namespace board
