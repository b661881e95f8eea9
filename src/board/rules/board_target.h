// What a generated board is asked to be: its size, its colours, how many moves its start needs, and
// which kinds of line it may have.
#pragma once

#include <cstdint>
#include <string>

namespace board {

// The generator's version, held in every board code. Whatever changes the board a seed and target
// give (the layout, the draws, the order of the search) needs a new version.
inline constexpr int kGeneratorVersion = 1;

inline constexpr int kFewestGeneratedSpots = 6;
inline constexpr int kMostGeneratedSpots = 16;
inline constexpr int kFewestGeneratedColours = 2;
inline constexpr int kMostGeneratedColours = 6;
inline constexpr int kMostGeneratedMoves = 99;
// Seeds fit in 39 bits, so that a board code holds any of them.
inline constexpr std::uint64_t kLargestBoardSeed = (std::uint64_t{1} << 39) - 1;

struct BoardTarget {
    int spots = 12;         // kFewestGeneratedSpots .. kMostGeneratedSpots
    int colours = 3;        // robot colours, kFewestGeneratedColours .. kMostGeneratedColours, below `spots`
    int minMoves = 20;      // the start's shortest solution, exactly; 1 .. kMostGeneratedMoves
    bool oneWay = false;    // some lines work one way only
    bool coloured = false;  // some lines let only robots of one colour pass

    friend bool operator==(const BoardTarget&, const BoardTarget&) = default;
};

// What is wrong with a seed and target the generator is given, as one sentence naming the option
// ("spots must be from 6 to 16, found 20"); empty when it can try them.
std::string targetProblem(std::uint64_t seed, const BoardTarget& target);

// "12 spots, 3 colours, 20 moves" with ", one-way lines" and ", coloured lines" as they apply.
std::string describeTarget(const BoardTarget& target);

}  // namespace board
