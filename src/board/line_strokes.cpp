/*
 * Plans the strokes by asking, for each listed link, what rule holds in each direction. Both
 * directions go through the same first-listing lookup, so the picture agrees with itself whichever
 * end is examined. The result is a plain list of indices and colours.
 */
#include "board/line_strokes.h"

#include "board/rules/move_rule.h"

namespace board {

bool linkRule(const Board& board, int from, int to, ColorType& rule) {
    if (!board.isSpot(from)) return false;
    const BoardSpot& spot = board.spots[static_cast<std::size_t>(from)];
    const int j = firstConnectionIndex(spot, to);
    // On failure `rule` is left untouched, so callers set it beforehand.
    if (j < 0) return false;
    const auto k = static_cast<std::size_t>(j);
    rule = k < spot.lineColors.size() ? spot.lineColors[k] : ColorType::NONE;
    return true;
}

std::vector<Stroke> planStrokes(const Board& board, ColorType normalLineColor) {
    const auto shown = [&](ColorType rule) { return rule == ColorType::NONE ? normalLineColor : rule; };
    std::vector<Stroke> strokes;
    for (int from = 0; from < board.size(); ++from) {
        const BoardSpot& spot = board.spots[static_cast<std::size_t>(from)];
        for (std::size_t j = 0; j < spot.linesTo.size(); ++j) {
            const int to = spot.linesTo[j];
            if (!board.isSpot(to) || to == from) continue;
            if (firstConnectionIndex(spot, to) != static_cast<int>(j)) continue;  // a later listing
            ColorType there = ColorType::NONE, back = ColorType::NONE;
            linkRule(board, from, to, there);
            // This test must come before the index comparison: a link 5 to 2 that 2 does not list
            // is met only at 5, and would otherwise be skipped. If both list each other, 2 draws
            // the pair and 5 skips it.
            if (!linkRule(board, to, from, back)) {
                strokes.push_back({from, to, StrokeKind::OneWay, there, shown(there)});
            } else if (to < from) {
                continue;  // drawn from the other side, which comes first
            } else if (there == back) {
                strokes.push_back({from, to, StrokeKind::Whole, there, shown(there)});
            } else {
                // Each half takes its own direction's rule and lies next to its own target, so the
                // two together span the link.
                strokes.push_back({from, to, StrokeKind::Half, there, shown(there)});
                strokes.push_back({to, from, StrokeKind::Half, back, shown(back)});
            }
        }
    }
    return strokes;
}

}  // namespace board
