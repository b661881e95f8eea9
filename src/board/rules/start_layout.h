// A level's fixed starting position (the level file's "ItemLayout") and when the game uses it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/rules/placement.h"

namespace board {

// Entry 0 names the spot free at the start; entry k (k >= 1) the spot on which robot k
// starts. Indices are positions in the sorted spot list.
using StartLayout = std::vector<std::int32_t>;

// The game uses a layout only when it has at least as many entries as there are spots; a shorter
// one is ignored and the board is shuffled instead.
bool isLongEnoughLayout(const StartLayout& layout, int spotCount);

// The position a layout describes, from its first spotCount entries; nothing when the layout is
// too short or those entries do not name every spot exactly once.
std::optional<RobotOnSpot> applyStartLayout(const StartLayout& layout, int spotCount);

}  // namespace board
