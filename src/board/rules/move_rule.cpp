// The move rule.
#include "board/rules/move_rule.h"

#include <cstddef>

namespace board {

// Ties two parallel lists together by one index: canMoveToFree finds where the moving base lists
// the free base, then tests the colour at that same index.
int firstConnectionIndex(const BoardBase& from, int target) {
    for (std::size_t j = 0; j < from.connectionsToBases.size(); ++j)
        if (from.connectionsToBases[j] == target) return static_cast<int>(j);
    return -1;
}

bool isLineColor(const BoardBase& from, int j, ColorType itemColor) {
    if (from.basesColor.empty()) return true;
    if (j < 0 || static_cast<std::size_t>(j) >= from.basesColor.size()) return true;
    const ColorType line = from.basesColor[static_cast<std::size_t>(j)];
    return line == ColorType::NONE || line == itemColor;
}

bool canMoveToFree(const Board& board, int from, int freeBase, ColorType itemColor) {
    if (!board.isBase(from) || !board.isBase(freeBase) || from == freeBase) return false;
    const BoardBase& base = board.bases[static_cast<std::size_t>(from)];
    const int j = firstConnectionIndex(base, freeBase);
    // The j >= 0 test has to come first, because isLineColor answers true for -1 and an unlisted
    // base would pass.
    return j >= 0 && isLineColor(base, j, itemColor);
}

}  // namespace board
