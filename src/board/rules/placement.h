// Which piece stands on which base: the position as the level holds it, by item slot.
#pragma once

#include <cstdint>
#include <vector>

#include "board/rules/board.h"

namespace board {

// Entry b is the slot (index into the level's Items) of the piece on base b, or kNoSlot when the
// base is free. Slot k holds the piece made for base k, so its colour is the colour of base k;
// slot 0 is the placeholder of the free base and never stands on the board.
using SlotOnBase = std::vector<int>;
inline constexpr int kNoSlot = -1;

// The position right after the pieces are made: slot k on base k, base 0 (the NONE base) empty.
SlotOnBase solvedPlacement(int baseCount);

// The colour of the piece in a slot (its base's colour); NONE for kNoSlot or an unknown slot.
ColorType slotColor(const Board& board, int slot);

// The first free base, or -1 when none is.
int freeBaseOf(const SlotOnBase& slotOnBase);

// Whether every slot 1..n-1 stands on exactly one base and exactly one base is free.
bool isValidPlacement(const SlotOnBase& slotOnBase);

// The position as colours per base (SolverState.ItemOnBase): the piece's colour, 0 on the free base.
std::vector<std::int32_t> colorsOnBases(const Board& board, const SlotOnBase& slotOnBase);

// numberOfMatches: pieces standing on a base of their own colour.
int numberOfMatches(const Board& board, const SlotOnBase& slotOnBase);

// CheckIfFinished's test: every piece stands on a base of its colour.
bool isFinished(const Board& board, const SlotOnBase& slotOnBase);

}  // namespace board
