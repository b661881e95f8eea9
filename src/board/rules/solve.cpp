// Checks the input and runs the search with the narrowest key that holds the board.
#include "board/rules/solve.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "board/rules/detail/arrangement_rank.h"
#include "board/rules/detail/breadth_first_search.h"
#include "board/rules/detail/position_code.h"
#include "engine/platform/log.h"

namespace board {

const char* statusName(SolveStatus status) {
    switch (status) {
        case SolveStatus::solved: return "solved";
        case SolveStatus::unsolvable: return "unsolvable";
        case SolveStatus::limit: return "limit";
    }
    // Reached only by a value outside the three enumerators. With no default in the switch, a
    // compiler that checks enum switches can point out a newly added status.
    return "?";
}

namespace {

// Returns the index of the single 0 in `start`, so {2, 0, 1} gives 1. It has to run before
// anything packs the position, because run() uses each entry as an index into codeOfColor.
int checkedFreeSpot(const Board& board, const std::vector<std::int32_t>& start) {
    if (board.size() > kMaxSolverSpots)
        throw std::invalid_argument("solve: the board has " + std::to_string(board.size()) + " bases; at most " +
                                    std::to_string(kMaxSolverSpots) + " are supported");
    if (start.size() != board.spots.size())
        throw std::invalid_argument("solve: the position has " + std::to_string(start.size()) +
                                    " entries for a board of " + std::to_string(board.size()) + " bases");
    int freeSpot = -1;
    for (std::size_t b = 0; b < start.size(); ++b) {
        if (!isColorValue(start[b]))
            throw std::invalid_argument("solve: entry " + std::to_string(b) + " is not a colour");
        if (start[b] != 0) continue;
        // freeSpot stays -1 until the first 0 is met, so a second one is caught here: {0, 1, 0}
        // throws at entry 2.
        if (freeSpot >= 0) throw std::invalid_argument("solve: the position has more than one free base");
        freeSpot = static_cast<int>(b);
    }
    if (freeSpot < 0) throw std::invalid_argument("solve: the position has no free base");
    return freeSpot;
}

// Word and W fix the key type at compile time, while the returned SearchRun hides them, so callers
// handle every width alike. The same `code` packs both the start and the finished position, which
// is what makes the two keys comparable.
template <typename Word, std::size_t W>
std::unique_ptr<detail::SearchRun> run(const detail::PositionCode& code, const std::vector<std::int32_t>& start,
                                       int freeSpot, const std::vector<std::int32_t>& finished,
                                       const SolveOptions& options) {
    std::optional<detail::ArrangementRank> rank;
    // The rank is built only for one-word keys with the bitset option on. In all other cases it
    // stays empty and the search is handed no arrangement rank.
    if (W == 1 && options.bitset) {
        std::vector<int> codes;
        codes.reserve(start.size());
        // The rank works on the codes that `code` gives the colours, not on the colour values, so
        // each spot's colour is translated first.
        for (std::int32_t color : start) codes.push_back(code.codeOfColor[static_cast<std::size_t>(color)]);
        rank = detail::ArrangementRank::make(codes, static_cast<int>(code.colorOfCode.size()), code.bits);
    }
    return std::make_unique<detail::BreadthFirstSearch<Word, W>>(code, code.pack(start), freeSpot, code.pack(finished),
                                                                 std::move(rank), options);
}

// The input is checked first, then the packing is chosen for this board and start, and last the
// key width is picked from the size of the packed position.
std::unique_ptr<detail::SearchRun> startSearch(const Board& board, const std::vector<std::int32_t>& start,
                                               const SolveOptions& options) {
    const int freeSpot = checkedFreeSpot(board, start);
    const detail::PositionCode code = detail::makePositionCode(board, start);
    std::vector<std::int32_t> finished;
    finished.reserve(board.spots.size());
    // The goal lists each spot's own colour in spot order, the same order `start` uses.
    for (const BoardSpot& spot : board.spots) finished.push_back(static_cast<std::int32_t>(spot.color));
    // A board whose colours are not 0..7 cannot be packed; it also cannot be finished.
    for (std::int32_t color : finished)
        if (!isColorValue(color)) throw std::invalid_argument("solve: a base has no valid colour");

    // Positions of up to 32 bits take half the memory and half the cache lines.
    if (code.words == 1 && board.size() * code.bits <= 32)
        return run<std::uint32_t, 1>(code, start, freeSpot, finished, options);
    // The word count is known only at run time but is needed as a template argument, hence a case
    // for each. At 3 bits a spot, 22 spots take 66 bits and so need two words. The default stands
    // for eight words, enough for the kMaxSolverSpots that checkedFreeSpot lets through.
    switch (code.words) {
        case 1: return run<std::uint64_t, 1>(code, start, freeSpot, finished, options);
        case 2: return run<std::uint64_t, 2>(code, start, freeSpot, finished, options);
        case 3: return run<std::uint64_t, 3>(code, start, freeSpot, finished, options);
        case 4: return run<std::uint64_t, 4>(code, start, freeSpot, finished, options);
        case 5: return run<std::uint64_t, 5>(code, start, freeSpot, finished, options);
        case 6: return run<std::uint64_t, 6>(code, start, freeSpot, finished, options);
        case 7: return run<std::uint64_t, 7>(code, start, freeSpot, finished, options);
        default: return run<std::uint64_t, 8>(code, start, freeSpot, finished, options);
    }
}

}  // namespace

// Runs a SolveSearch as one slice: -1 converts to the largest size_t, so advance() comes back with
// the search ended.
SolveResult solve(const Board& board, const std::vector<std::int32_t>& start, const SolveOptions& options) {
    SolveSearch search(board, start, options);
    search.advance(static_cast<std::size_t>(-1));
    // The log call sits here and not in SolveSearch, which must stay silent to run on any thread.
    // A limit of 0 is reported as 1.
    if (search.result().status == SolveStatus::limit)
        engine::log("Solver: stopped at the state limit of " +
                    std::to_string(std::max<std::size_t>(options.stateLimit, 1)) +
                    " positions; the board counts as unsolvable");
    // Returned as a copy, since `search` and the run it owns end with this function.
    return search.result();
}

// When startSearch throws on bad input, no SolveSearch comes into being.
SolveSearch::SolveSearch(const Board& board, const std::vector<std::int32_t>& start, const SolveOptions& options)
    : run_(startSearch(board, start, options)) {}

// Defaulted here and not in the header, because unique_ptr must see the whole of SearchRun to
// delete it and the header only declares its name.
SolveSearch::~SolveSearch() = default;
// Leaves the source with a null run_, so none of its methods that forward to the run may be called
// until another search is moved into it.
SolveSearch::SolveSearch(SolveSearch&&) noexcept = default;
SolveSearch& SolveSearch::operator=(SolveSearch&&) noexcept = default;

bool SolveSearch::advance(std::size_t positions) { return run_->advance(positions); }
bool SolveSearch::done() const { return run_->done(); }
std::size_t SolveSearch::expanded() const { return run_->expanded(); }
const SolveResult& SolveSearch::result() const { return run_->result(); }

}  // namespace board
