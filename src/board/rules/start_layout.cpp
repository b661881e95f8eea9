// Turning a fixed layout into a position.
#include "board/rules/start_layout.h"

#include <cstddef>

namespace board {

// The sign test comes first, so a negative count is never converted to a huge size_t.
bool isLongEnoughLayout(const StartLayout& layout, int spotCount) {
    return spotCount > 0 && layout.size() >= static_cast<std::size_t>(spotCount);
}

std::optional<RobotOnSpot> applyStartLayout(const StartLayout& layout, int spotCount) {
    if (!isLongEnoughLayout(layout, spotCount)) return std::nullopt;
    const std::size_t n = static_cast<std::size_t>(spotCount);
    RobotOnSpot robots(n, kNoRobot);
    std::vector<bool> named(n, false);
    for (std::size_t k = 0; k < n; ++k) {
        const std::int32_t spot = layout[k];
        // Entries that are all in range and never repeat must name all n spots. The negative test
        // precedes the casts used for indexing.
        if (spot < 0 || static_cast<std::size_t>(spot) >= n || named[static_cast<std::size_t>(spot)])
            return std::nullopt;
        named[static_cast<std::size_t>(spot)] = true;
        // Inverts the layout: {2, 0, 1} puts robot 1 on spot 0, robot 2 on spot 1 and leaves spot
        // 2 free.
        robots[static_cast<std::size_t>(spot)] = k == 0 ? kNoRobot : static_cast<int>(k);
    }
    return robots;
}

}  // namespace board
