// The one move rule: may the piece on a base move into the free base?
#pragma once

#include "board/rules/board.h"

namespace board {

// First index j at which `from` lists `target` in connectionsToBases; -1 when it does not.
int firstConnectionIndex(const BoardBase& from, int target);

// Whether a piece of itemColor may use connection j of `from` : true when
// basesColor is empty or its entry j is NONE or equals the piece's colour. A basesColor too short
// to have an entry j counts as NONE there, as the drawn lines show it.
bool isLineColor(const BoardBase& from, int j, ColorType itemColor);

// The move rule: the piece of itemColor on base `from` may move into freeBase when freeBase is
// another base, `from` lists it, and the connection at its FIRST listing admits the colour.
bool canMoveToFree(const Board& board, int from, int freeBase, ColorType itemColor);

}  // namespace board
