// The solver's search as one pure function: minimum moves from a position, with a state limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/rules/board.h"

namespace board {

enum class SolveStatus { solved, unsolvable, limit };

// "solved", "unsolvable", "limit".
const char* statusName(SolveStatus status);

inline constexpr std::size_t kDefaultStateLimit = 4'000'000;
inline constexpr std::size_t kMaxStateLimit = 100'000'000;
// Positions are packed at up to 3 bits per spot into at most eight 64-bit words.
inline constexpr int kMaxSolverSpots = 8 * 21;

struct SolveOptions {
    std::size_t stateLimit = kDefaultStateLimit;  // most positions kept; past it the search stops
    bool wantPath = false;                        // also find one shortest solution (keeps more memory)
    // The search may move its set of positions to a bitset over every arrangement of the colours
    // once that pays (long searches). The move takes a while at once, up to a second on the largest
    // boards, which a search run a piece a frame must not take; the answer is the same either way.
    bool bitset = true;
};

struct SolveResult {
    SolveStatus status = SolveStatus::unsolvable;
    int minMoves = -1;           // when solved
    std::size_t statesKept = 0;  // distinct positions found when the search ended (start included)
    std::vector<int> path;       // when asked and solved: the spots whose robot moves, in order
    std::size_t peakBytes = 0;   // most memory the search's own tables held at once
};

// Breadth-first search from `start` (colour per spot, exactly one 0 for the free spot) to the position
// where every spot holds its own colour, expanding candidates in spot order, skipping the spot that
// moved last, and counting positions (colours per spot) once each. Throws std::invalid_argument when
// the board has more than kMaxSolverSpots spots or `start` is not a position of this board's size
// with exactly one free spot and colours 0..7.
SolveResult solve(const Board& board, const std::vector<std::int32_t>& start, const SolveOptions& options = {});

// The same search a piece at a time, so that a frame loop can spread it over its frames: each
// advance takes about as many positions from the search's queue as it is allowed (a batch may pass
// it), and the search ends with the answer solve gives, whatever the pieces were.
class SolveSearch {
public:
    // Throws as solve does.
    SolveSearch(const Board& board, const std::vector<std::int32_t>& start, const SolveOptions& options = {});
    SolveSearch(SolveSearch&&) noexcept;
    SolveSearch& operator=(SolveSearch&&) noexcept;
    ~SolveSearch();

    // True once the search has ended.
    bool advance(std::size_t positions);
    bool done() const;
    // Positions taken from the queue so far.
    std::size_t taken() const;
    // The answer, once done.
    const SolveResult& result() const;
    SolveResult takeResult();

    struct Stepper;

private:
    std::unique_ptr<Stepper> stepper_;
};

}  // namespace board
