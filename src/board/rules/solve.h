// The solver's search: minimum moves from a position, with a state limit, as one pure function or
// as a search taken on in slices (spread over frames, or run on another thread and stopped between
// slices).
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

namespace detail {
class SearchRun;
}

// The same search, one slice at a time: the answer is solve()'s, whatever the slices. It logs
// nothing (so it may run on any thread); solve() logs a search that stopped at the limit.
class SolveSearch {
public:
    // Checks the input as solve() does (and throws std::invalid_argument the same way).
    SolveSearch(const Board& board, const std::vector<std::int32_t>& start, const SolveOptions& options = {});
    ~SolveSearch();
    SolveSearch(SolveSearch&&) noexcept;
    SolveSearch& operator=(SolveSearch&&) noexcept;

    // Expands positions until at least `positions` more were taken from the search's queue, or
    // the search ended; a slice ends between batches, so it may take up to kSliceGrain more.
    // True once the search has ended (then result() holds the answer).
    bool advance(std::size_t positions);
    bool done() const;
    // Positions taken from the queue so far: the work done, as slices count it.
    std::size_t expanded() const;
    const SolveResult& result() const;

    static constexpr std::size_t kSliceGrain = 256;

private:
    std::unique_ptr<detail::SearchRun> run_;
};

}  // namespace board
