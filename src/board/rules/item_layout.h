// A level's fixed starting position (ItemLayout) and when the game uses it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/rules/placement.h"

namespace board {

// Entry 0 names the base free at the start; entry k (k >= 1) the base on which the piece of slot k
// starts. Indices are positions in the sorted base list.
using ItemLayout = std::vector<std::int32_t>;

// The game uses a layout only when it has at least as many entries as there are bases; a shorter
// one is ignored and the board is shuffled instead.
bool isLongEnoughLayout(const ItemLayout& layout, int baseCount);

// The position a layout describes, from its first baseCount entries; nothing when the layout is
// too short or those entries do not name every base exactly once.
std::optional<SlotOnBase> applyItemLayout(const ItemLayout& layout, int baseCount);

}  // namespace board
