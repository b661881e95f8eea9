// Sorting a level's spots and fixing its start.
#include "board/rules/level_board.h"

#include <cstddef>
#include <utility>

#include "board/rules/placement.h"
#include "board/rules/spot_order.h"

namespace board {

bool effectiveRandomize(const LevelData& level, bool requested) { return requested && !level.dontRandomize; }

SortedLevel sortSpots(const LevelData& level, bool randomize, engine::Random& random) {
    std::vector<ColorType> colors;
    colors.reserve(level.spots.size());
    for (const LevelSpot& spot : level.spots) colors.push_back(spot.color);
    if (randomize) exchangeSpotColors(colors, random);

    SortedLevel sorted;
    sorted.levelIndexOf = sortSpotsByColor(colors);
    sorted.index.assign(level.spots.size(), 0);
    // Inverts the permutation: levelIndexOf {2, 0, 1} gives index {1, 2, 0}.
    for (std::size_t k = 0; k < sorted.levelIndexOf.size(); ++k)
        sorted.index[static_cast<std::size_t>(sorted.levelIndexOf[k])] = static_cast<int>(k);

    // A second pass, because a line may lead to a spot that sorts later, so index has to be
    // complete before targets are translated.
    for (std::size_t k = 0; k < sorted.levelIndexOf.size(); ++k) {
        const std::size_t from = static_cast<std::size_t>(sorted.levelIndexOf[k]);
        const LevelSpot& spot = level.spots[from];
        BoardSpot out;
        // Taken from colors, not from the spot, since the exchange may have given this spot
        // another colour.
        out.color = colors[from];
        for (int target : spot.linesTo) out.linesTo.push_back(sorted.index[static_cast<std::size_t>(target)]);
        // Can be copied as it stands: linesTo keeps its order above, so entry j still belongs to
        // connection j.
        out.lineColors = spot.lineColors;
        sorted.board.spots.push_back(std::move(out));
    }
    return sorted;
}

LevelStart prepareLevelStart(const LevelData& level, bool randomize, engine::Random& random) {
    LevelStart result;
    result.sorted = sortSpots(level, randomize, random);
    // Works on the sorted board, because a start layout names bases by their sorted index.
    result.start = arrangeRobots(result.sorted.board, level.startLayout, randomize, random);
    result.colorsOnSpots = colorsOnSpots(result.sorted.board, result.start.robotOnSpot);
    return result;
}

}  // namespace board
