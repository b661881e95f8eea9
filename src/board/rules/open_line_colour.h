// Whether a level's open lines could be read as lines of one colour only: they are drawn in the
// level's normalLineColor, and a robot of that colour would make them look like its own.
#pragma once

#include <optional>

#include "board/rules/level_data.h"
#include "board/rules/level_fault.h"

namespace board {

// The fault when an open line would be drawn in the colour of one of the level's robots (the colour
// of a spot other than the empty one), else nothing. A shuffle that exchanges spot colours keeps
// the same colours on the board, so the file alone decides.
std::optional<LevelFault> openLineColourFault(const LevelData& level);

}  // namespace board
