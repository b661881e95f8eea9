// The solver's search as one pure function: minimum moves from a position, with a state limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/rules/board.h"

namespace board {

enum class SolveStatus { solved, unsolvable, limit };

// "solved", "unsolvable", "limit".
const char* statusName(SolveStatus status);

inline constexpr std::size_t kDefaultStateLimit = 4'000'000;
inline constexpr std::size_t kMaxStateLimit = 100'000'000;
// Positions are packed at up to 3 bits per base into at most eight 64-bit words.
inline constexpr int kMaxSolverBases = 8 * 21;

struct SolveOptions {
    std::size_t stateLimit = kDefaultStateLimit;  // most positions kept; past it the search stops
    bool wantPath = false;                        // also find one shortest solution (keeps more memory)
};

struct SolveResult {
    SolveStatus status = SolveStatus::unsolvable;
    int minMoves = -1;           // when solved
    std::size_t statesKept = 0;  // distinct positions found when the search ended (start included)
    std::vector<int> path;       // when asked and solved: the bases whose piece moves, in order
    std::size_t peakBytes = 0;   // most memory the search's own tables held at once
};

// Breadth-first search from `start` (colour per base, exactly one 0 for the free base) to the position
// where every base holds its own colour, expanding candidates in base order, skipping the base that
// moved last, and counting positions (colours per base) once each. Throws std::invalid_argument when
// the board has more than kMaxSolverBases bases or `start` is not a position of this board's size
// with exactly one free base and colours 0..7.
SolveResult solve(const Board& board, const std::vector<std::int32_t>& start, const SolveOptions& options = {});

}  // namespace board
