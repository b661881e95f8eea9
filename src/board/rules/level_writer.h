// A level as the text of its file, laid out as the shipped levels are: one line per field, one per base.
#pragma once

#include <string>

#include "board/rules/level_data.h"

namespace board {

// The level file that reads back (readLevel) as the same level: every field that differs from its
// default, positions written as the shortest decimals that give the same floats. The spots'
// connections must name spots of the level (as a level read from a file does); throws
// std::invalid_argument otherwise.
std::string levelFileText(const LevelData& level);

}  // namespace board
