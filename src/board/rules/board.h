// The board as the rules see it: bases in the level's sorted order, their colours and connections.
#pragma once

#include <vector>

#include "board/rules/color_type.h"

namespace board {

// One base. Its index in Board::bases is its index.
struct BoardBase {
    ColorType color = ColorType::NONE;    // colour at home here; NONE for the empty home base
    std::vector<int> connectionsToBases;  // indices of the bases a piece here may move to
    std::vector<ColorType> basesColor;    // empty, or the colour of each connection (NONE = open)
};

struct Board {
    std::vector<BoardBase> bases;

    int size() const { return static_cast<int>(bases.size()); }
    bool isBase(int index) const { return index >= 0 && index < size(); }
};

}  // namespace board
