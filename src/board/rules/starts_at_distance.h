// The starts whose shortest solution takes exactly a given number of moves, found by walking the move
// rule backwards from the solved position one layer of positions at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/rules/board.h"

namespace board {

// Positions are packed at 3 bits a spot into one 64-bit word.
inline constexpr int kMostSpotsForDistanceSearch = 21;

enum class DistanceSearchStatus {
    found,       // `starts` holds every position that many moves from solved
    tooShallow,  // no position of the board is that far from solved
    limit,       // the search kept `positionLimit` positions before it got there
};

struct StartsAtDistance {
    DistanceSearchStatus status = DistanceSearchStatus::tooShallow;
    int deepest = 0;                    // the farthest layer reached (all of the board's when tooShallow)
    std::size_t positionsKept = 0;      // distinct positions found, the solved one included
    std::vector<std::uint64_t> starts;  // when found: packed positions, in the order the search met them
};

// Every position from which the shortest solution takes exactly `moves` moves (moves >= 1): the
// solver's move rule, so that board::solve agrees. The order of `starts` depends only on the board.
// The solved position has each spot's own colour; the board needs exactly one NONE spot. Throws
// std::invalid_argument for a board of more than kMostSpotsForDistanceSearch spots or without one NONE spot.
StartsAtDistance startsAtDistance(const Board& board, int moves, std::size_t positionLimit);

// The same search a piece at a time, so that a frame loop can spread it over its frames: each
// advance expands about as many positions as it is allowed, and the search ends with the answer
// startsAtDistance gives, whatever the pieces were.
class DistanceSearch {
public:
    // Throws as startsAtDistance does. `inPieces` keeps each advance short also where the set of
    // positions grows (a little at each insert); a search run whole grows it at once, which is
    // quicker in all.
    DistanceSearch(const Board& board, int moves, std::size_t positionLimit, bool inPieces = true);
    DistanceSearch(DistanceSearch&&) noexcept;
    DistanceSearch& operator=(DistanceSearch&&) noexcept;
    ~DistanceSearch();

    // Expands up to `positions` more positions (at least one, while the search runs); true once the
    // search has ended.
    bool advance(std::size_t positions);
    bool done() const;
    // Positions expanded so far.
    std::size_t expanded() const;
    // The answer, once done.
    const StartsAtDistance& result() const;
    StartsAtDistance takeResult();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A packed position as colours per spot (0 on the free spot), as board::solve reads it.
std::vector<std::int32_t> unpackPosition(std::uint64_t packed, int spotCount);

}  // namespace board
