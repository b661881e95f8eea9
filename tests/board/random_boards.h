// Random boards for comparing the solver with the plain search: random links (some one-way, some
// repeated, some to the spot itself), coloured links, repeated colours and random starts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "board/rules/board.h"
#include "engine/platform/random.h"
#include "reference_search.h"

namespace board::testing {

struct RandomCase {
    Board board;
    std::vector<PlainSpot> plain;
    std::vector<std::int32_t> start;
};

inline RandomCase randomCase(engine::Random& random, int minSpots, int maxSpots, int maxLinks) {
    RandomCase c;
    const int n = random.range(minSpots, maxSpots + 1);
    const int palette = random.range(1, 5);  // few colours, so colours repeat
    std::vector<int> colors(static_cast<std::size_t>(n));
    for (int& color : colors) color = 1 + random.range(palette);
    colors[static_cast<std::size_t>(random.range(n))] = 0;

    for (int b = 0; b < n; ++b) {
        PlainSpot plain;
        plain.color = colors[static_cast<std::size_t>(b)];
        const int links = random.range(maxLinks + 1);
        for (int j = 0; j < links; ++j) {
            // Mostly neighbours, so boards hang together; sometimes anything, itself included.
            const int target = random.range(4) == 0 ? random.range(n) : (b + 1 + random.range(3)) % n;
            plain.links.push_back(target);
        }
        if (random.range(2) == 0)
            for (std::size_t j = 0; j < plain.links.size(); ++j)
                plain.linkColors.push_back(random.range(3) == 0 ? 1 + random.range(palette) : 0);
        c.plain.push_back(plain);

        BoardSpot spot;
        spot.color = static_cast<ColorType>(plain.color);
        spot.linesTo = plain.links;
        for (int color : plain.linkColors) spot.lineColors.push_back(static_cast<ColorType>(color));
        c.board.spots.push_back(spot);
    }

    std::vector<int> start = colors;
    if (random.range(8) != 0)
        for (int i = n - 1; i > 0; --i)
            std::swap(start[static_cast<std::size_t>(i)], start[static_cast<std::size_t>(random.range(i + 1))]);
    c.start.assign(start.begin(), start.end());
    return c;
}

}  // namespace board::testing
