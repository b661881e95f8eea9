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
// The search runs a piece at a time: each advance takes about as many states from the queue as it
// is allowed, and carries on from there at the next.
template <typename Word, std::size_t W>
class BreadthFirstSearch final : public SearchRun {
public:
    using Key = PositionKey<Word, W>;

    BreadthFirstSearch(PositionCode code, const std::vector<std::uint64_t>& startWords, int startFree,
                       const std::vector<std::uint64_t>& finishedWords, std::optional<ArrangementRank> rank,
                       const SolveOptions& options)
        : code_(std::move(code)),
          wantPath_(options.wantPath),
          fieldMask_(static_cast<Word>((Word{1} << code_.bits) - 1)),
          finished_(toKey<Word, W>(finishedWords)),
          limit_(std::max<std::size_t>(options.stateLimit, 1)),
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

    // Takes up to about `states` more states from the queue (a batch may pass it); true once the
    // search has ended.
    bool advance(std::size_t states) override {
        if (done_) return true;
        // The hot loop works on locals, which nothing else can reach, so that their counters stay in
        // registers across the stores of keys; they go back to the search when it pauses or ends.
        const PositionCode& code = code_;
        VisitedPositions<Word, W> seen = std::move(seen_);
        StateQueue<Word, W> queue = std::move(queue_);
        std::vector<std::uint32_t> parents = std::move(parents_);
        std::vector<Successor> batch = std::move(batch_);
        const auto putBack = [&] {
            seen_ = std::move(seen);
            queue_ = std::move(queue);
            parents_ = std::move(parents);
            batch_ = std::move(batch);
        };
        const bool wantPath = wantPath_;
        const Word fieldMask = fieldMask_;
        const Key finished = finished_;
        const std::size_t limit = limit_;
        std::size_t layerEnd = layerEnd_;
        int step = step_;
        bool solved = false;
        states = std::max<std::size_t>(states, 1);
        const std::size_t stopAt =
            states > static_cast<std::size_t>(-1) - queue.head() ? static_cast<std::size_t>(-1) : queue.head() + states;

        while (!queue.empty() && !solved && queue.head() < stopAt) {
            if (queue.head() == layerEnd) {
                ++step;
                layerEnd = queue.pushed();
            }
            const bool dense = seen.dense();
            if (seen.denseAndNear() && !wantPath) {
                // The bitset is small and near: look each successor up at once, no batch needed.
                const std::size_t index = queue.head();
                const Key key = queue.key(index);
                if (sameKey<Word, W>(key, finished)) {
                    solved = true;
                    solvedIndex_ = index;
                    break;
                }
                const std::uint64_t number = queue.number(index);
                const int freeSpot = queue.freeSpot(index);
                const int lastSpot = queue.lastSpot(index);
                queue.pop();
                const FieldPlace freePlace = code.places[static_cast<std::size_t>(freeSpot)];
                const auto freeWord = static_cast<std::size_t>(freePlace.word);
                const int freeShift = freePlace.shift;
                for (const Mover& mover : code.moversInto[static_cast<std::size_t>(freeSpot)]) {
                    if (mover.spot == lastSpot) continue;
                    const Word color =
                        static_cast<Word>((key[static_cast<std::size_t>(mover.word)] >> mover.shift) & fieldMask);
                    if (!((mover.allowedCodes >> color) & 1u)) continue;
                    const std::uint64_t next =
                        seen.numberAfterMove(key, number, freeSpot, mover.spot, static_cast<unsigned>(color));
                    // Written to the queue whether new or not: no branch on a coin toss.
                    const bool added = seen.insertNumber(next);
                    if (seen.size() > limit) {
                        putBack();
                        return stopAtLimit();
                    }
                    Key moved = key;
                    moved[freeWord] ^= static_cast<Word>(color << freeShift);
                    moved[static_cast<std::size_t>(mover.word)] ^= static_cast<Word>(color << mover.shift);
                    queue.pushIf(added, moved, mover.spot, freeSpot, next);
                }
                if ((queue.head() & 1023) == 0) notePeak(seen, queue, parents, batch);
                continue;
            }
            // Expand up to a batch of states of this step.
            std::size_t count = 0;
            const std::size_t take = std::min(kBatchStates, layerEnd - queue.head());
            if (batch.size() < take * mostMovers_) batch.resize(take * mostMovers_);
            for (std::size_t t = 0; t < take; ++t) {
                const std::size_t index = queue.head();
                const Key& key = queue.key(index);
                if (sameKey<Word, W>(key, finished)) {
                    solved = true;
                    solvedIndex_ = index;
                    break;
                }
                const std::uint64_t number = dense ? queue.number(index) : 0;
                const int freeSpot = queue.freeSpot(index);
                const int lastSpot = queue.lastSpot(index);
                const FieldPlace freePlace = code.places[static_cast<std::size_t>(freeSpot)];
                const auto freeWord = static_cast<std::size_t>(freePlace.word);
                const int freeShift = freePlace.shift;
                for (const Mover& mover : code.moversInto[static_cast<std::size_t>(freeSpot)]) {
                    if (mover.spot == lastSpot) continue;
                    const Word color =
                        static_cast<Word>((key[static_cast<std::size_t>(mover.word)] >> mover.shift) & fieldMask);
                    if (!((mover.allowedCodes >> color) & 1u)) continue;
                    Successor& next = batch[count++];
                    next.key = key;
                    next.key[freeWord] ^= static_cast<Word>(color << freeShift);
                    next.key[static_cast<std::size_t>(mover.word)] ^= static_cast<Word>(color << mover.shift);
                    next.parent = static_cast<std::uint32_t>(index);
                    next.freeSpot = static_cast<std::uint8_t>(mover.spot);
                    next.lastSpot = static_cast<std::uint8_t>(freeSpot);
                    next.probe =
                        dense ? seen.numberAfterMove(key, number, freeSpot, mover.spot, static_cast<unsigned>(color))
                              : seen.probeOf(next.key);
                    seen.prefetch(next.probe);
                }
                queue.pop();
            }
            // Keep the new ones, in the order found. Into the bitset without a branch on the answer,
            // while the limit cannot be passed within the batch.
            if (seen.dense() && !wantPath && seen.size() + count <= limit) {
                for (std::size_t i = 0; i < count; ++i) {
                    const Successor& next = batch[i];
                    queue.pushIf(seen.insertNumber(next.probe), next.key, next.freeSpot, next.lastSpot, next.probe);
                }
                count = 0;
            }
            for (std::size_t i = 0; i < count; ++i) {
                const Successor& next = batch[i];
                if (!seen.insert(next.key, next.probe)) continue;
                if (seen.size() > limit) {
                    putBack();
                    return stopAtLimit();
                }
                queue.push(next.key, next.freeSpot, next.lastSpot, next.probe);
                if (wantPath) parents.push_back(next.parent);
            }
            if (seen.compactIfWorthIt()) queue.keepNumbers([&](const Key& queued) { return seen.probeOf(queued); });
            notePeak(seen, queue, parents, batch);
        }
        layerEnd_ = layerEnd;
        step_ = step;
        putBack();
        if (!solved && !queue_.empty()) return false;

        done_ = true;
        result_.statesKept = seen_.size();
        notePeak();
        if (!solved) {
            result_.status = SolveStatus::unsolvable;
            return true;
        }
        result_.status = SolveStatus::solved;
        result_.minMoves = step;
        if (wantPath) {
            // Each state's free spot is the spot whose robot moved to reach it.
            for (std::size_t at = solvedIndex_; at != 0; at = parents_[at]) result_.path.push_back(queue_.freeSpot(at));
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
    void notePeak(const VisitedPositions<Word, W>& seen, const StateQueue<Word, W>& queue,
                  const std::vector<std::uint32_t>& parents, const std::vector<Successor>& batch) {
        otherPeak_ = std::max(otherPeak_, queue.bytes() + parents.capacity() * sizeof(std::uint32_t) +
                                              batch.capacity() * sizeof(Successor));
        result_.peakBytes = seen.peakBytes() + otherPeak_;
    }
    void notePeak() { notePeak(seen_, queue_, parents_, batch_); }

    // One position more than the limit was found: it is not kept, and the search ends.
    bool stopAtLimit() {
        result_.status = SolveStatus::limit;
        result_.statesKept = limit_;
        notePeak();
        done_ = true;
        return true;
    }

    PositionCode code_;
    bool wantPath_ = false;
    Word fieldMask_;
    Key finished_;
    std::size_t limit_;
    VisitedPositions<Word, W> seen_;
    StateQueue<Word, W> queue_;
    std::vector<std::uint32_t> parents_;  // only for the solution path
    std::size_t mostMovers_ = 1;
    std::vector<Successor> batch_;  // grows with the layers, so that small searches keep it small
    std::size_t otherPeak_ = 0;
    std::size_t layerEnd_ = 1;  // number of the first state one step further
    int step_ = 0;
    std::size_t solvedIndex_ = 0;
    bool done_ = false;
    SolveResult result_;
};

}  // namespace board::detail
