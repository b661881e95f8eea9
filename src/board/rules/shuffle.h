// The starting position: the fixed layout when the level has a usable one, else the random shuffle.
#pragma once

#include "board/rules/item_layout.h"
#include "board/rules/placement.h"
#include "engine/platform/random.h"

namespace board {

// switchItems: turns i = 0..n-1 on the position, each logging its number i + 1, drawing a partner
// a != i and moving or exchanging pieces; the turns end early when a draw hits the empty base (from
// the second turn on) or an exchange would bring either piece home. Changes only slotOnBase.
void switchItems(const Board& board, SlotOnBase& slotOnBase, engine::Random& random);

struct StartPlacement {
    SlotOnBase slotOnBase;
    bool fromItemLayout = false;  // false: the random shuffle made it
};

// RearrangeItems on the solved position: the layout when the level is not randomised and the layout
// is usable, otherwise switchItems. A layout that is long enough but names a base twice is outside
// what a level may hold; it is logged and the board is shuffled.
StartPlacement rearrangeItems(const Board& board, const ItemLayout& layout, bool randomize, engine::Random& random);

}  // namespace board
