// switchItems and RearrangeItems.
#include "board/rules/shuffle.h"

#include <cstddef>
#include <string>
#include <utility>

#include "engine/platform/log.h"

namespace board {

void switchItems(const Board& board, SlotOnBase& slotOnBase, engine::Random& random) {
    const int n = board.size();
    // A single base has no partner to draw; such a board is refused when a level is loaded.
    if (n < 2 || slotOnBase.size() != static_cast<std::size_t>(n)) return;
    auto at = [&](int base) -> int& { return slotOnBase[static_cast<std::size_t>(base)]; };
    auto baseColor = [&](int base) { return board.bases[static_cast<std::size_t>(base)].color; };

    for (int i = 0; i < n; ++i) {
        engine::log(std::to_string(i + 1));
        int a = random.range(n);
        while (a == i) a = random.range(n);
        if (at(a) == kNoSlot) return;
        const int p = at(a);
        if (at(i) == kNoSlot) {
            at(i) = p;
            at(a) = kNoSlot;
            continue;
        }
        const int q = at(i);
        if (baseColor(a) == slotColor(board, q)) return;  // q would arrive at home
        if (baseColor(i) == slotColor(board, p)) return;  // p would arrive at home
        std::swap(at(a), at(i));
    }
}

StartPlacement rearrangeItems(const Board& board, const ItemLayout& layout, bool randomize, engine::Random& random) {
    if (!randomize && isLongEnoughLayout(layout, board.size())) {
        if (auto fixed = applyItemLayout(layout, board.size())) return {std::move(*fixed), true};
        engine::log("ItemLayout does not name every base once; shuffling instead");
    }
    StartPlacement start{solvedPlacement(board.size()), false};
    switchItems(board, start.slotOnBase, random);
    return start;
}

}  // namespace board
