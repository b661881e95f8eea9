/*
 * Turns a date, or a count of boards, into the parameters of a generated board. The daily request
 * comes from hashing the day number and the attempt, with no stored state, while the random mode's
 * target follows from its count alone and its seed from two draws.
 */
#include "game/fresh_boards.h"

#include <algorithm>

namespace game {

namespace {

// A well-mixed 64-bit value of a 64-bit one, the same on every platform.
std::uint64_t mixed(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

board::BoardRequest dailyBoardRequest(const Date& date, int attempt) {
    const std::uint64_t day = static_cast<std::uint64_t>(date.dayNumber());
    // Each day has sixteen inputs of its own, so attempts 0 to 15 never meet those of the next
    // day.
    const std::uint64_t h = mixed(day * 16 + static_cast<std::uint64_t>(attempt));
    board::BoardRequest request;
    request.seed = mixed(h) & board::kLargestBoardSeed;
    board::BoardTarget& t = request.target;
    t.spots = 10 + static_cast<int>(h % 3);
    t.colours = 3 + static_cast<int>((h >> 8) % 2);
    t.minMoves = 2 * t.spots - 4 + static_cast<int>((h >> 16) % 3);
    t.oneWay = (h >> 24) % 4 == 0;
    t.coloured = (h >> 28) % 5 == 0;
    return request;
}

board::BoardTarget freshBoardTarget(int drawn) {
    const int k = std::max(drawn, 0);
    board::BoardTarget t;
    t.spots = std::min(16, 11 + k / 4);
    t.colours = std::min(5, 3 + k / 10);
    // Board 0 asks for 2 * 11 - 2 = 20 moves; board 20 has 16 spots and asks for 30 + 2 = 32.
    t.minMoves = std::min(2 * t.spots - 2 + k / 10, 40);
    t.oneWay = k >= 6 && k % 3 == 1;
    t.coloured = k >= 12 && k % 3 == 2;
    return t;
}

std::uint64_t drawBoardSeed(const Draw& draw) {
    const auto high = static_cast<std::uint64_t>(draw(1 << 20));
    const auto low = static_cast<std::uint64_t>(draw(1 << 19));
    // The 20 high bits sit above the 19 low ones, which makes 39 bits before the mask.
    return ((high << 19) | low) & board::kLargestBoardSeed;
}

}  // namespace game
