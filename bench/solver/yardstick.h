// The yardstick the solver is measured against: a straightforward breadth-first search with
// positions as strings (one char per spot, the colour value) in a std::unordered_set and a std::queue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <queue>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "board/rules/board.h"
#include "board/rules/move_rule.h"

namespace bench {

struct YardstickResult {
    int moves = -1;  // -1: no solution
    std::size_t states = 0;
    std::string last;  // the last position taken from the queue
};

inline std::string asText(const std::vector<std::int32_t>& colors) {
    std::string text;
    for (std::int32_t color : colors) text.push_back(static_cast<char>(color));
    return text;
}

// With `toGoal` false it explores every reachable position (used to find a far start).
inline YardstickResult yardstickSearch(const board::Board& board, const std::string& start, bool toGoal = true) {
    std::string goal;
    for (const board::BoardSpot& spot : board.spots) goal.push_back(static_cast<char>(spot.color));
    std::unordered_set<std::string> seen{start};
    std::queue<std::pair<std::string, int>> queue;
    queue.push({start, 0});
    YardstickResult result;
    while (!queue.empty()) {
        auto [position, step] = std::move(queue.front());
        queue.pop();
        if (toGoal && position == goal) {
            result.moves = step;
            break;
        }
        const int free = static_cast<int>(position.find('\0'));
        for (int b = 0; b < board.size(); ++b) {
            const auto color = static_cast<board::ColorType>(position[static_cast<std::size_t>(b)]);
            if (!board::canMoveToFree(board, b, free, color)) continue;
            std::string next = position;
            next[static_cast<std::size_t>(free)] = position[static_cast<std::size_t>(b)];
            next[static_cast<std::size_t>(b)] = '\0';
            if (seen.insert(next).second) queue.push({std::move(next), step + 1});
        }
        result.last = std::move(position);
    }
    result.states = seen.size();
    return result;
}

}  // namespace bench
