// The order of a level's spots, as pure steps: the optional random exchange of spot colours, then the stable sort.
#pragma once

#include <vector>

#include "board/rules/color_type.h"
#include "engine/platform/random.h"

namespace board {

// For each i, draws a partner j != i from 0..n-1 (drawing again while j == i) and exchanges the
// colours of i and j: n transpositions, not a uniform permutation. Needs two spots; with fewer it
// leaves the colours as they are (no partner exists).
void exchangeSpotColors(std::vector<ColorType>& colors, engine::Random& random);

// Entry k is the index (in the given order) of the spot that becomes spots[k] when the spots are
// sorted by colour value, ascending and stable; k is then that spot's index.
std::vector<int> sortSpotsByColor(const std::vector<ColorType>& colors);

}  // namespace board
