// Where a generated board's spots stand and whether its lines read well, in whole tenths of a world
// unit, so that every test is exact and comes out the same on every platform.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/rules/board.h"

namespace board {

// A spot's position in tenths of a world unit from the level's centre.
struct GridPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

// The play area the shipped boards keep to, narrower than high for the phone held upright: a robot on
// a spot at the edge still shows whole beside the counters.
inline constexpr int kPlayAreaHalfWidth = 40;
inline constexpr int kPlayAreaHalfHeight = 44;
// Spots' centres at least this far apart: a robot's width and more between two robots.
inline constexpr int kMinSpotDistance = 20;
// A line keeps this far from the centre of every spot it does not join: clear of the spot's disc.
inline constexpr int kLineClearance = 9;

bool insidePlayArea(GridPoint point);

std::int64_t distanceSquared(GridPoint a, GridPoint b);

// Whether the segment from a to b comes closer than `clearance` to `point`.
bool passesNear(GridPoint a, GridPoint b, GridPoint point, int clearance);

// Whether two segments share a point other than an end they have in common; two that lie along one
// another count as crossing.
bool segmentsCross(GridPoint a, GridPoint b, GridPoint c, GridPoint d);

// Every way the layout breaks the rules above, one sentence each naming the spots by index: outside
// the play area, two spots too close, a line through a spot, two lines crossing. `points` has one
// entry per spot of `board`; a line is drawn once for each pair that lists each other.
std::vector<std::string> layoutFaults(const Board& board, const std::vector<GridPoint>& points);

}  // namespace board
