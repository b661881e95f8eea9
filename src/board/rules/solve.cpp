// Checks the input and runs the search with the narrowest key that holds the board.
#include "board/rules/solve.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "board/rules/detail/arrangement_rank.h"
#include "board/rules/detail/breadth_first_search.h"
#include "board/rules/detail/position_code.h"

namespace board {

const char* statusName(SolveStatus status) {
    switch (status) {
        case SolveStatus::solved: return "solved";
        case SolveStatus::unsolvable: return "unsolvable";
        case SolveStatus::limit: return "limit";
    }
    return "?";
}

namespace {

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
        if (freeSpot >= 0) throw std::invalid_argument("solve: the position has more than one free base");
        freeSpot = static_cast<int>(b);
    }
    if (freeSpot < 0) throw std::invalid_argument("solve: the position has no free base");
    return freeSpot;
}

}  // namespace

// The search of one key width behind one face.
struct SolveSearch::Stepper {
    virtual ~Stepper() = default;
    virtual bool advance(std::size_t positions) = 0;
    virtual bool done() const = 0;
    virtual std::size_t taken() const = 0;
    virtual const SolveResult& result() const = 0;
    virtual SolveResult takeResult() = 0;
};

namespace {

template <typename Word, std::size_t W>
class SearchOf final : public SolveSearch::Stepper {
public:
    SearchOf(detail::PositionCode code, const std::vector<std::int32_t>& start, int freeSpot,
             const std::vector<std::int32_t>& finished, const SolveOptions& options)
        : search_(makeSearch(std::move(code), start, freeSpot, finished, options)) {}
    bool advance(std::size_t positions) override { return search_.advance(positions); }
    bool done() const override { return search_.done(); }
    std::size_t taken() const override { return search_.taken(); }
    const SolveResult& result() const override { return search_.result(); }
    SolveResult takeResult() override { return search_.takeResult(); }

private:
    static detail::BreadthFirstSearch<Word, W> makeSearch(detail::PositionCode code,
                                                          const std::vector<std::int32_t>& start, int freeSpot,
                                                          const std::vector<std::int32_t>& finished,
                                                          const SolveOptions& options) {
        std::optional<detail::ArrangementRank> rank;
        if (W == 1 && options.bitset) {
            std::vector<int> codes;
            codes.reserve(start.size());
            for (std::int32_t color : start) codes.push_back(code.codeOfColor[static_cast<std::size_t>(color)]);
            rank = detail::ArrangementRank::make(codes, static_cast<int>(code.colorOfCode.size()), code.bits);
        }
        const std::vector<std::uint64_t> startWords = code.pack(start), finishedWords = code.pack(finished);
        return detail::BreadthFirstSearch<Word, W>(std::move(code), startWords, freeSpot, finishedWords,
                                                   std::move(rank), options);
    }

    detail::BreadthFirstSearch<Word, W> search_;
};

template <typename Word, std::size_t W>
std::unique_ptr<SolveSearch::Stepper> stepperOf(detail::PositionCode code, const std::vector<std::int32_t>& start,
                                                int freeSpot, const std::vector<std::int32_t>& finished,
                                                const SolveOptions& options) {
    return std::make_unique<SearchOf<Word, W>>(std::move(code), start, freeSpot, finished, options);
}

}  // namespace

SolveSearch::SolveSearch(const Board& board, const std::vector<std::int32_t>& start, const SolveOptions& options) {
    const int freeSpot = checkedFreeSpot(board, start);
    detail::PositionCode code = detail::makePositionCode(board, start);
    std::vector<std::int32_t> finished;
    finished.reserve(board.spots.size());
    for (const BoardSpot& spot : board.spots) finished.push_back(static_cast<std::int32_t>(spot.color));
    // A board whose colours are not 0..7 cannot be packed; it also cannot be finished.
    for (std::int32_t color : finished)
        if (!isColorValue(color)) throw std::invalid_argument("solve: a base has no valid colour");

    // Positions of up to 32 bits take half the memory and half the cache lines.
    if (code.words == 1 && board.size() * code.bits <= 32) {
        stepper_ = stepperOf<std::uint32_t, 1>(std::move(code), start, freeSpot, finished, options);
        return;
    }
    switch (code.words) {
        case 1: stepper_ = stepperOf<std::uint64_t, 1>(std::move(code), start, freeSpot, finished, options); break;
        case 2: stepper_ = stepperOf<std::uint64_t, 2>(std::move(code), start, freeSpot, finished, options); break;
        case 3: stepper_ = stepperOf<std::uint64_t, 3>(std::move(code), start, freeSpot, finished, options); break;
        case 4: stepper_ = stepperOf<std::uint64_t, 4>(std::move(code), start, freeSpot, finished, options); break;
        case 5: stepper_ = stepperOf<std::uint64_t, 5>(std::move(code), start, freeSpot, finished, options); break;
        case 6: stepper_ = stepperOf<std::uint64_t, 6>(std::move(code), start, freeSpot, finished, options); break;
        case 7: stepper_ = stepperOf<std::uint64_t, 7>(std::move(code), start, freeSpot, finished, options); break;
        default: stepper_ = stepperOf<std::uint64_t, 8>(std::move(code), start, freeSpot, finished, options); break;
    }
}

SolveSearch::SolveSearch(SolveSearch&&) noexcept = default;
SolveSearch& SolveSearch::operator=(SolveSearch&&) noexcept = default;
SolveSearch::~SolveSearch() = default;

bool SolveSearch::advance(std::size_t positions) { return stepper_->advance(positions); }
bool SolveSearch::done() const { return stepper_->done(); }
std::size_t SolveSearch::taken() const { return stepper_->taken(); }
const SolveResult& SolveSearch::result() const { return stepper_->result(); }
SolveResult SolveSearch::takeResult() { return stepper_->takeResult(); }

SolveResult solve(const Board& board, const std::vector<std::int32_t>& start, const SolveOptions& options) {
    SolveSearch search(board, start, options);
    search.advance(static_cast<std::size_t>(-1));
    return search.takeResult();
}

}  // namespace board
