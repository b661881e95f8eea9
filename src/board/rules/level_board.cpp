// Sorting a level's bases and fixing its start.
#include "board/rules/level_board.h"

#include <cstddef>
#include <utility>

#include "board/rules/base_order.h"
#include "board/rules/placement.h"

namespace board {

// Sorts a level's bases by colour and builds the start on the sorted board. The sort keeps the
// index mapping in both directions, and connections are translated through it. One generator,
// passed by reference, serves the colour exchange first and the start second, so swapping those
// steps changes the outcome for a given seed.
bool effectiveRandomize(const LevelData& level, bool requested) { return requested && !level.dontRandomize; }

SortedLevel sortBaseList(const LevelData& level, bool randomize, engine::Random& random) {
    std::vector<ColorType> colors;
    colors.reserve(level.bases.size());
    for (const LevelBase& base : level.bases) colors.push_back(base.color);
    if (randomize) exchangeBaseColors(colors, random);

    SortedLevel sorted;
    sorted.levelIndexOf = sortBasesByColor(colors);
    sorted.index.assign(level.bases.size(), 0);
    // Inverts levelIndexOf: {2, 0, 1} gives index {1, 2, 0}. It must be complete before the next
    // loop, as a connection may lead to a base sorted later.
    for (std::size_t k = 0; k < sorted.levelIndexOf.size(); ++k)
        sorted.index[static_cast<std::size_t>(sorted.levelIndexOf[k])] = static_cast<int>(k);

    for (std::size_t k = 0; k < sorted.levelIndexOf.size(); ++k) {
        const std::size_t from = static_cast<std::size_t>(sorted.levelIndexOf[k]);
        const LevelBase& base = level.bases[from];
        BoardBase out;
        // Taken from the exchanged list; base.color still holds the file's colour.
        out.color = colors[from];
        for (int target : base.connectionsToBases)
            out.connectionsToBases.push_back(sorted.index[static_cast<std::size_t>(target)]);
        out.basesColor = base.basesColor;
        sorted.board.bases.push_back(std::move(out));
    }
    return sorted;
}

LevelStart prepareLevelStart(const LevelData& level, bool randomize, engine::Random& random) {
    LevelStart result;
    result.sorted = sortBaseList(level, randomize, random);
    result.start = rearrangeItems(result.sorted.board, level.itemLayout, randomize, random);
    result.colorsOnBases = colorsOnBases(result.sorted.board, result.start.slotOnBase);
    return result;
}

}  // namespace board
