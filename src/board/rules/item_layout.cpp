// Turning a fixed layout into a position.
#include "board/rules/item_layout.h"

#include <cstddef>

namespace board {

// Turns a level's fixed layout into the slot that starts on each base. The length test runs first,
// so the loop can read the first baseCount entries without a bounds check; one bad entry rejects
// the whole layout.
bool isLongEnoughLayout(const ItemLayout& layout, int baseCount) {
    return baseCount > 0 && layout.size() >= static_cast<std::size_t>(baseCount);
}

std::optional<SlotOnBase> applyItemLayout(const ItemLayout& layout, int baseCount) {
    if (!isLongEnoughLayout(layout, baseCount)) return std::nullopt;
    const std::size_t n = static_cast<std::size_t>(baseCount);
    SlotOnBase slots(n, kNoSlot);
    std::vector<bool> named(n, false);
    for (std::size_t k = 0; k < n; ++k) {
        const std::int32_t base = layout[k];
        if (base < 0 || static_cast<std::size_t>(base) >= n || named[static_cast<std::size_t>(base)])
            return std::nullopt;
        named[static_cast<std::size_t>(base)] = true;
        // Layout {2, 0, 1} gives {1, 2, kNoSlot}: base 2 starts free.
        slots[static_cast<std::size_t>(base)] = k == 0 ? kNoSlot : static_cast<int>(k);
    }
    return slots;
}

}  // namespace board
