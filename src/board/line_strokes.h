// Which strokes show the board's connections, so that every rule of a link can be seen: one
// stroke for a pair whose two directions admit the same robots, an arrowed stroke for a link that
// works one way only, and a half with an arrow for each direction where the two directions differ.
#pragma once

#include <vector>

#include "board/rules/board.h"

namespace board {

enum class StrokeKind {
    Whole,   // both directions alike: from `from` to `to`, no arrow
    OneWay,  // only from -> to: from `from` to short of `to`, arrow at `to`
    Half,    // from -> to where to -> from admits other robots: the half next to `to`, arrow at `to`
};

struct Stroke {
    int from = 0, to = 0;  // sorted spot indices
    StrokeKind kind = StrokeKind::Whole;
    ColorType rule = ColorType::NONE;   // the robots it admits: NONE for all, else that colour only
    ColorType color = ColorType::NONE;  // drawn in: the rule's colour, or the level's line colour when open
};

// The rule of the link from -> to as moves see it: the colour at the FIRST listing of `to`,
// NONE when open (or when lineColors has no entry there); nothing when `from` does not list `to`.
bool linkRule(const Board& board, int from, int to, ColorType& rule);

// Every stroke of the board, in drawing order: spots in sorted order, each spot's connections in
// list order. A pair is drawn once, by the first spot that lists the other; a spot listed twice is
// drawn by its first listing only, the one that moves follow.
std::vector<Stroke> planStrokes(const Board& board, ColorType normalLineColor);

}  // namespace board
