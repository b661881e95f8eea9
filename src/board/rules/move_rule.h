// The one move rule: may the piece on a base move into the free base?
#pragma once

#include "board/rules/board.h"

namespace board {

// First index j at which `from` lists `target` in connectionsToBases; -1 when it does not.
// With a single free base this is also the game's CheckNearbyForFree.
int firstConnectionIndex(const BoardBase& from, int target);

// Whether a piece of itemColor may use connection j of `from` (Item.isLineColor): true when
// basesColor is empty or its entry j is NONE or equals the piece's colour. A basesColor too short
// to have an entry j counts as NONE there, as the drawn lines show it.
bool isLineColor(const BoardBase& from, int j, colorType itemColor);

// The move rule: the piece of itemColor on base `from` may move into freeBase when freeBase is
// another base, `from` lists it, and the connection at its FIRST listing admits the colour.
bool canMoveToFree(const Board& board, int from, int freeBase, colorType itemColor);

// Base.couldMove: tries every listing of the free base in order, so a base listed twice counts
// if any of its connections admits the piece. The tap and the solver use canMoveToFree instead.
bool couldMove(const Board& board, int from, int freeBase, colorType itemColor);

}  // namespace board
