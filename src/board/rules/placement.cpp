// Helpers over the slot-per-base position.
#include "board/rules/placement.h"

#include <cstddef>

namespace board {

// Works on a vector with one slot per base: solvedPlacement builds it, isValidPlacement checks it,
// and the colour functions resolve a slot through the base of the same index. Matching goes by
// colour, so two pieces of one colour may trade bases and still count.
SlotOnBase solvedPlacement(int baseCount) {
    SlotOnBase slots(static_cast<std::size_t>(baseCount > 0 ? baseCount : 0));
    for (std::size_t k = 0; k < slots.size(); ++k) slots[k] = static_cast<int>(k);
    if (!slots.empty()) slots[0] = kNoSlot;
    return slots;
}

ColorType slotColor(const Board& board, int slot) {
    return board.isBase(slot) ? board.bases[static_cast<std::size_t>(slot)].color : ColorType::NONE;
}

int freeBaseOf(const SlotOnBase& slotOnBase) {
    for (std::size_t b = 0; b < slotOnBase.size(); ++b)
        if (slotOnBase[b] == kNoSlot) return static_cast<int>(b);
    return -1;
}

bool isValidPlacement(const SlotOnBase& slotOnBase) {
    const std::size_t n = slotOnBase.size();
    std::vector<bool> seen(n, false);
    int free = 0;
    for (int slot : slotOnBase) {
        if (slot == kNoSlot) {
            ++free;
            continue;
        }
        // The range tests guard the index into seen. With n = 4, {2, -1, 3, 1} passes and {2, -1,
        // 2, 1} fails at the second 2.
        if (slot < 1 || static_cast<std::size_t>(slot) >= n || seen[static_cast<std::size_t>(slot)]) return false;
        seen[static_cast<std::size_t>(slot)] = true;
    }
    return free == 1;
}

std::vector<std::int32_t> colorsOnBases(const Board& board, const SlotOnBase& slotOnBase) {
    std::vector<std::int32_t> colors(slotOnBase.size(), 0);
    for (std::size_t b = 0; b < slotOnBase.size(); ++b)
        colors[b] = static_cast<std::int32_t>(slotColor(board, slotOnBase[b]));
    return colors;
}

int numberOfMatches(const Board& board, const SlotOnBase& slotOnBase) {
    int matches = 0;
    for (std::size_t b = 0; b < slotOnBase.size() && b < board.bases.size(); ++b) {
        const int slot = slotOnBase[b];
        // Without slot >= 1 the free base would count on a NONE base, since slotColor gives NONE
        // for kNoSlot.
        if (slot >= 1 && slotColor(board, slot) == board.bases[b].color) ++matches;
    }
    return matches;
}

bool isFinished(const Board& board, const SlotOnBase& slotOnBase) {
    // The 1 is the free base: a board of 5 is finished at 4 matches.
    return board.size() == numberOfMatches(board, slotOnBase) + 1;
}

}  // namespace board
