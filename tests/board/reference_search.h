// A deliberately plain breadth-first search for the tests, written from the move rule alone: a board
// of its own, positions as vectors in a std::set, a vector as the queue.
#pragma once

#include <cstddef>
#include <set>
#include <vector>

namespace board::testing {

struct PlainSpot {
    int color = 0;
    std::vector<int> links;       // spots a robot here may move to
    std::vector<int> linkColors;  // empty, or 0 (open) / the one colour allowed, per link
};

struct PlainResult {
    bool solved = false;
    bool limit = false;
    int moves = -1;
    std::size_t states = 0;
};

inline PlainResult plainSearch(const std::vector<PlainSpot>& spots, const std::vector<int>& start, std::size_t limit) {
    struct Node {
        std::vector<int> colors;
        int free;
        int last;
        int step;
    };
    std::vector<int> home;
    for (const PlainSpot& spot : spots) home.push_back(spot.color);

    int startFree = 0;
    for (std::size_t b = 0; b < start.size(); ++b)
        if (start[b] == 0) startFree = static_cast<int>(b);

    std::vector<Node> queue{{start, startFree, startFree, 0}};
    std::set<std::vector<int>> seen{start};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Node node = queue[i];
        if (node.colors == home) return {true, false, node.step, seen.size()};
        for (int b = 0; b < static_cast<int>(spots.size()); ++b) {
            if (b == node.last || b == node.free) continue;
            const PlainSpot& spot = spots[static_cast<std::size_t>(b)];
            int link = -1;
            for (std::size_t j = 0; j < spot.links.size() && link < 0; ++j)
                if (spot.links[j] == node.free) link = static_cast<int>(j);
            if (link < 0) continue;
            int allowed = 0;
            if (static_cast<std::size_t>(link) < spot.linkColors.size())
                allowed = spot.linkColors[static_cast<std::size_t>(link)];
            if (allowed != 0 && allowed != node.colors[static_cast<std::size_t>(b)]) continue;
            std::vector<int> next = node.colors;
            next[static_cast<std::size_t>(node.free)] = next[static_cast<std::size_t>(b)];
            next[static_cast<std::size_t>(b)] = 0;
            if (!seen.insert(next).second) continue;
            if (seen.size() > limit) return {false, true, -1, limit};
            queue.push_back({next, b, node.free, node.step + 1});
        }
    }
    return {false, false, -1, seen.size()};
}

}  // namespace board::testing
