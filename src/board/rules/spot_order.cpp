// The colour exchange and the stable colour sort of the level's spots.
#include "board/rules/spot_order.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

namespace board {

void exchangeSpotColors(std::vector<ColorType>& colors, engine::Random& random) {
    const int n = static_cast<int>(colors.size());
    // With one spot the redraw below would never find a j other than i.
    if (n < 2) return;
    for (int i = 0; i < n; ++i) {
        int j = random.range(n);
        while (j == i) j = random.range(n);
        // Swaps act on the already changed list, so a colour may move repeatedly: partners 1, 2, 0
        // turn {A, B, C} into {A, C, B}.
        std::swap(colors[static_cast<std::size_t>(i)], colors[static_cast<std::size_t>(j)]);
    }
}

std::vector<int> sortSpotsByColor(const std::vector<ColorType>& colors) {
    std::vector<int> order(colors.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices, not colours: values {2, 0, 2, 1} give {1, 3, 0, 2}, with 0 before 2 by
    // stability.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return static_cast<int>(colors[static_cast<std::size_t>(a)]) <
               static_cast<int>(colors[static_cast<std::size_t>(b)]);
    });
    return order;
}

}  // namespace board
