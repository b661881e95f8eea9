// The move rule.
#include "board/rules/move_rule.h"

#include <cstddef>

namespace board {

int firstConnectionIndex(const BoardSpot& from, int target) {
    for (std::size_t j = 0; j < from.linesTo.size(); ++j)
        if (from.linesTo[j] == target) return static_cast<int>(j);
    return -1;
}

bool isLineColor(const BoardSpot& from, int j, ColorType robotColor) {
    if (from.lineColors.empty()) return true;
    // With two colours for three connections, j = 2 has no entry and the line is open to every
    // robot.
    if (j < 0 || static_cast<std::size_t>(j) >= from.lineColors.size()) return true;
    const ColorType line = from.lineColors[static_cast<std::size_t>(j)];
    return line == ColorType::NONE || line == robotColor;
}

bool canMoveToFree(const Board& board, int from, int freeSpot, ColorType robotColor) {
    // Both numbers are checked before spots is indexed.
    if (!board.isSpot(from) || !board.isSpot(freeSpot) || from == freeSpot) return false;
    const BoardSpot& spot = board.spots[static_cast<std::size_t>(from)];
    // If freeSpot is listed at 1 and again at 3, colour entry 1 decides, even when entry 3 would
    // admit the robot.
    const int j = firstConnectionIndex(spot, freeSpot);
    return j >= 0 && isLineColor(spot, j, robotColor);
}

}  // namespace board
