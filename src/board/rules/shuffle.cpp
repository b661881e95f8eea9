// switchRobots and arrangeRobots.
#include "board/rules/shuffle.h"

#include <cstddef>
#include <string>
#include <utility>

#include "engine/platform/log.h"

namespace board {

void switchRobots(const Board& board, RobotOnSpot& robotOnSpot, engine::Random& random) {
    const int n = board.size();
    // A single spot has no partner to draw; such a board is refused when a level is loaded.
    if (n < 2 || robotOnSpot.size() != static_cast<std::size_t>(n)) return;
    auto at = [&](int spot) -> int& { return robotOnSpot[static_cast<std::size_t>(spot)]; };
    auto spotColor = [&](int spot) { return board.spots[static_cast<std::size_t>(spot)].color; };

    for (int i = 0; i < n; ++i) {
        engine::log(std::to_string(i + 1));
        int a = random.range(n);
        while (a == i) a = random.range(n);
        if (at(a) == kNoRobot) return;
        const int p = at(a);
        if (at(i) == kNoRobot) {
            at(i) = p;
            at(a) = kNoRobot;
            continue;
        }
        const int q = at(i);
        if (spotColor(a) == robotColor(board, q)) return;  // q would arrive at home
        if (spotColor(i) == robotColor(board, p)) return;  // p would arrive at home
        std::swap(at(a), at(i));
    }
}

StartPlacement arrangeRobots(const Board& board, const StartLayout& layout, bool randomize, engine::Random& random) {
    if (!randomize && isLongEnoughLayout(layout, board.size())) {
        if (auto fixed = applyStartLayout(layout, board.size())) return {std::move(*fixed), true};
        engine::log("ItemLayout does not name every base once; shuffling instead");
    }
    StartPlacement start{solvedPlacement(board.size()), false};
    switchRobots(board, start.robotOnSpot, random);
    return start;
}

}  // namespace board
