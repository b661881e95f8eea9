// The breadth-first search over packed positions, for keys of W words of type Word, taken on in
// slices: each call expands about as many positions as it is given and keeps its place.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "board/rules/detail/key_mix.h"
#include "board/rules/detail/position_code.h"
#include "board/rules/detail/state_queue.h"
#include "board/rules/detail/visited_positions.h"
#include "board/rules/solve.h"

namespace board::detail {

// What a search of any key width offers: the slices, whether it has ended, its answer.
class SearchRun {
public:
    virtual ~SearchRun() = default;
    // Expands positions until at least `positions` more were taken from the queue or the search
    // ended (a batch is never split, so up to a batch more); true once it has ended.
    virtual bool advance(std::size_t positions) = 0;
    virtual bool done() const = 0;
    virtual std::size_t expanded() const = 0;  // positions taken from the queue so far
    virtual const SolveResult& result() const = 0;
};

template <typename Word, std::size_t W>
PositionKey<Word, W> toKey(const std::vector<std::uint64_t>& words) {
    PositionKey<Word, W> key{};
    for (std::size_t i = 0; i < W && i < words.size(); ++i) key[i] = static_cast<Word>(words[i]);
    return key;
}

// States are taken from the queue in the order found and tested for the solved position as they are
// taken; each one's successors are the moves of the spots that may move into its free spot, in spot
// order, without the spot that moved last. A batch of states is expanded first, each successor's
// place in the set fetched as soon as it is made, and the successors are then looked up in order,
// so hundreds of fetches from far memory are under way at once.
// `rank` numbers the arrangements of the start's colours, when they can be numbered.
template <typename Word, std::size_t W>
class BreadthFirstSearch final : public SearchRun {
public:
    using Key = PositionKey<Word, W>;

    BreadthFirstSearch(PositionCode code, const std::vector<std::uint64_t>& startWords, int startFree,
                       const std::vector<std::uint64_t>& finishedWords, std::optional<ArrangementRank> rank,
                       const SolveOptions& options)
        : code_(std::move(code)),
          finished_(toKey<Word, W>(finishedWords)),
          limit_(std::max<std::size_t>(options.stateLimit, 1)),
          wantPath_(options.wantPath),
          fieldMask_(static_cast<Word>((Word{1} << code_.bits) - 1)),
          seen_(std::move(rank)),
          queue_(options.wantPath) {
        for (const auto& movers : code_.moversInto) mostMovers_ = std::max(mostMovers_, movers.size());
        const Key start = toKey<Word, W>(startWords);
        seen_.insert(start, seen_.probeOf(start));
        queue_.push(start, startFree, startFree, 0);
        if (wantPath_) parents_.push_back(0);
    }

    bool done() const override { return done_; }
    std::size_t expanded() const override { return queue_.head(); }
    const SolveResult& result() const override { return result_; }

    bool advance(std::size_t positions) override {
        if (done_) return true;
        const std::size_t head = queue_.head();
        const std::size_t stopAt = positions >= SIZE_MAX - head ? SIZE_MAX : head + std::max<std::size_t>(positions, 1);
        std::size_t layerEnd = layerEnd_;
        int step = step_;
        bool solved = false;
        std::size_t solvedIndex = 0;

        while (!queue_.empty() && !solved) {
            if (queue_.head() >= stopAt) {
                layerEnd_ = layerEnd;
                step_ = step;
                notePeak();
                return false;
            }
            if (queue_.head() == layerEnd) {
                ++step;
                layerEnd = queue_.pushed();
            }
            const bool dense = seen_.dense();
            if (seen_.denseAndNear() && !wantPath_) {
                // The bitset is small and near: look each successor up at once, no batch needed.
                const std::size_t index = queue_.head();
                const Key key = queue_.key(index);
                if (sameKey<Word, W>(key, finished_)) {
                    solved = true;
                    solvedIndex = index;
                    break;
                }
                const std::uint64_t number = queue_.number(index);
                const int freeSpot = queue_.freeSpot(index);
                const int lastSpot = queue_.lastSpot(index);
                queue_.pop();
                const FieldPlace freePlace = code_.places[static_cast<std::size_t>(freeSpot)];
                const auto freeWord = static_cast<std::size_t>(freePlace.word);
                const int freeShift = freePlace.shift;
                for (const Mover& mover : code_.moversInto[static_cast<std::size_t>(freeSpot)]) {
                    if (mover.spot == lastSpot) continue;
                    const Word color =
                        static_cast<Word>((key[static_cast<std::size_t>(mover.word)] >> mover.shift) & fieldMask_);
                    if (!((mover.allowedCodes >> color) & 1u)) continue;
                    const std::uint64_t next =
                        seen_.numberAfterMove(key, number, freeSpot, mover.spot, static_cast<unsigned>(color));
                    // Written to the queue whether new or not: no branch on a coin toss.
                    const bool added = seen_.insertNumber(next);
                    if (seen_.size() > limit_) return stoppedAtLimit();
                    Key moved = key;
                    moved[freeWord] ^= static_cast<Word>(color << freeShift);
                    moved[static_cast<std::size_t>(mover.word)] ^= static_cast<Word>(color << mover.shift);
                    queue_.pushIf(added, moved, mover.spot, freeSpot, next);
                }
                if ((queue_.head() & 1023) == 0) notePeak();
                continue;
            }
            // Expand up to a batch of states of this step.
            std::size_t count = 0;
            const std::size_t take = std::min(kBatchStates, layerEnd - queue_.head());
            if (batch_.size() < take * mostMovers_) batch_.resize(take * mostMovers_);
            for (std::size_t t = 0; t < take; ++t) {
                const std::size_t index = queue_.head();
                const Key& key = queue_.key(index);
                if (sameKey<Word, W>(key, finished_)) {
                    solved = true;
                    solvedIndex = index;
                    break;
                }
                const std::uint64_t number = dense ? queue_.number(index) : 0;
                const int freeSpot = queue_.freeSpot(index);
                const int lastSpot = queue_.lastSpot(index);
                const FieldPlace freePlace = code_.places[static_cast<std::size_t>(freeSpot)];
                const auto freeWord = static_cast<std::size_t>(freePlace.word);
                const int freeShift = freePlace.shift;
                for (const Mover& mover : code_.moversInto[static_cast<std::size_t>(freeSpot)]) {
                    if (mover.spot == lastSpot) continue;
                    const Word color =
                        static_cast<Word>((key[static_cast<std::size_t>(mover.word)] >> mover.shift) & fieldMask_);
                    if (!((mover.allowedCodes >> color) & 1u)) continue;
                    Successor& next = batch_[count++];
                    next.key = key;
                    next.key[freeWord] ^= static_cast<Word>(color << freeShift);
                    next.key[static_cast<std::size_t>(mover.word)] ^= static_cast<Word>(color << mover.shift);
                    next.parent = static_cast<std::uint32_t>(index);
                    next.freeSpot = static_cast<std::uint8_t>(mover.spot);
                    next.lastSpot = static_cast<std::uint8_t>(freeSpot);
                    next.probe =
                        dense ? seen_.numberAfterMove(key, number, freeSpot, mover.spot, static_cast<unsigned>(color))
                              : seen_.probeOf(next.key);
                    seen_.prefetch(next.probe);
                }
                queue_.pop();
            }
            // Keep the new ones, in the order found. Into the bitset without a branch on the answer,
            // while the limit cannot be passed within the batch.
            if (seen_.dense() && !wantPath_ && seen_.size() + count <= limit_) {
                for (std::size_t i = 0; i < count; ++i) {
                    const Successor& next = batch_[i];
                    queue_.pushIf(seen_.insertNumber(next.probe), next.key, next.freeSpot, next.lastSpot, next.probe);
                }
                count = 0;
            }
            for (std::size_t i = 0; i < count; ++i) {
                const Successor& next = batch_[i];
                if (!seen_.insert(next.key, next.probe)) continue;
                if (seen_.size() > limit_) return stoppedAtLimit();
                queue_.push(next.key, next.freeSpot, next.lastSpot, next.probe);
                if (wantPath_) parents_.push_back(next.parent);
            }
            if (seen_.compactIfWorthIt()) queue_.keepNumbers([&](const Key& queued) { return seen_.probeOf(queued); });
            notePeak();
        }

        layerEnd_ = layerEnd;
        step_ = step;
        done_ = true;
        result_.statesKept = seen_.size();
        notePeak();
        if (!solved) {
            result_.status = SolveStatus::unsolvable;
            return true;
        }
        result_.status = SolveStatus::solved;
        result_.minMoves = step;
        if (wantPath_) {
            // Each state's free spot is the spot whose robot moved to reach it.
            for (std::size_t at = solvedIndex; at != 0; at = parents_[at]) result_.path.push_back(queue_.freeSpot(at));
            std::reverse(result_.path.begin(), result_.path.end());
        }
        return true;
    }

private:
    struct Successor {
        Key key;
        std::uint32_t parent;
        std::uint8_t freeSpot;
        std::uint8_t lastSpot;
        std::uint64_t probe;  // hash or arrangement number
    };
    static constexpr std::size_t kBatchStates = SolveSearch::kSliceGrain;

    // The queue and the buffers at their largest, plus the set at its largest: a bound on the peak.
    void notePeak() {
        otherPeak_ = std::max(otherPeak_, queue_.bytes() + parents_.capacity() * sizeof(std::uint32_t) +
                                              batch_.capacity() * sizeof(Successor));
        result_.peakBytes = seen_.peakBytes() + otherPeak_;
    }

    // One position more than the limit was found: it is not kept, and the search ends.
    bool stoppedAtLimit() {
        done_ = true;
        result_.status = SolveStatus::limit;
        result_.statesKept = limit_;
        notePeak();
        return true;
    }

    const PositionCode code_;
    const Key finished_;
    const std::size_t limit_;
    const bool wantPath_;
    const Word fieldMask_;
    VisitedPositions<Word, W> seen_;
    StateQueue<Word, W> queue_;
    std::vector<std::uint32_t> parents_;  // only for the solution path
    std::size_t mostMovers_ = 1;
    std::vector<Successor> batch_;  // grows with the layers, so that small searches keep it small
    std::size_t otherPeak_ = 0;
    std::size_t layerEnd_ = 1;  // number of the first state one step further
    int step_ = 0;
    bool done_ = false;
    SolveResult result_;
};

}  // namespace board::detail
