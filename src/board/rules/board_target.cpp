/*
 * Checks a seed and target against the generator's limits, stopping at the first breach, and
 * separately puts a target into words; neither function keeps state.
 */
#include "board/rules/board_target.h"

namespace board {

namespace {

std::string outOfRange(const char* what, int lowest, int highest, int found) {
    // The first operand must be a std::string, since two character pointers cannot be added.
    return std::string(what) + " must be from " + std::to_string(lowest) + " to " + std::to_string(highest) +
           ", found " + std::to_string(found);
}

}  // namespace

std::string targetProblem(std::uint64_t seed, const BoardTarget& target) {
    // The seed is unsigned, so only its upper end needs a test.
    if (seed > kLargestBoardSeed)
        return "the seed must be at most " + std::to_string(kLargestBoardSeed) + " (board codes hold no larger one)";
    if (target.spots < kFewestGeneratedSpots || target.spots > kMostGeneratedSpots)
        return outOfRange("spots", kFewestGeneratedSpots, kMostGeneratedSpots, target.spots);
    // Six colours on six spots pass both range checks, yet only five robots fit; the next check
    // catches that pair.
    if (target.colours < kFewestGeneratedColours || target.colours > kMostGeneratedColours)
        return outOfRange("colours", kFewestGeneratedColours, kMostGeneratedColours, target.colours);
    // One spot stays free, and every colour needs a robot.
    if (target.colours > target.spots - 1)
        return "colours must be fewer than spots (" + std::to_string(target.spots) + " spots hold " +
               std::to_string(target.spots - 1) + " robots), found " + std::to_string(target.colours);
    if (target.minMoves < 1 || target.minMoves > kMostGeneratedMoves)
        return outOfRange("min-moves", 1, kMostGeneratedMoves, target.minMoves);
    // The two line flags go unchecked, as either value is allowed.
    return "";
}

std::string describeTarget(const BoardTarget& target) {
    // Only moves need a singular: a target within the limits has at least 6 spots and 2 colours.
    std::string text = std::to_string(target.spots) + " spots, " + std::to_string(target.colours) + " colours, " +
                       std::to_string(target.minMoves) + (target.minMoves == 1 ? " move" : " moves");
    if (target.oneWay) text += ", one-way lines";
    if (target.coloured) text += ", coloured lines";
    return text;
}

}  // namespace board
