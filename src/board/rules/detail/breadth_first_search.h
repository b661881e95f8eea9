// The breadth-first search over packed positions, for keys of W words of type Word.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/rules/detail/key_mix.h"
#include "board/rules/detail/position_code.h"
#include "board/rules/detail/state_queue.h"
#include "board/rules/detail/visited_positions.h"
#include "board/rules/solve.h"
#include "engine/platform/log.h"

namespace board::detail {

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
SolveResult breadthFirstSearch(const PositionCode& code, const std::vector<std::uint64_t>& startWords, int startFree,
                               const std::vector<std::uint64_t>& finishedWords, std::optional<ArrangementRank> rank,
                               const SolveOptions& options) {
    using Key = PositionKey<Word, W>;
    struct Successor {
        Key key;
        std::uint32_t parent;
        std::uint8_t freeSpot;
        std::uint8_t lastSpot;
        std::uint64_t probe;  // hash or arrangement number
    };
    constexpr std::size_t kBatchStates = 256;
    const Word fieldMask = static_cast<Word>((Word{1} << code.bits) - 1);

    SolveResult result;
    const Key start = toKey<Word, W>(startWords);
    const Key finished = toKey<Word, W>(finishedWords);
    const std::size_t limit = std::max<std::size_t>(options.stateLimit, 1);

    VisitedPositions<Word, W> seen(std::move(rank));
    StateQueue<Word, W> queue(options.wantPath);
    std::vector<std::uint32_t> parents;  // only for the solution path
    std::size_t mostMovers = 1;
    for (const auto& movers : code.moversInto) mostMovers = std::max(mostMovers, movers.size());
    std::vector<Successor> batch;  // grows with the layers, so that small searches keep it small

    seen.insert(start, seen.probeOf(start));
    queue.push(start, startFree, startFree, 0);
    if (options.wantPath) parents.push_back(0);

    // The queue and the buffers at their largest, plus the set at its largest: a bound on the peak.
    std::size_t otherPeak = 0;
    auto notePeak = [&] {
        otherPeak = std::max(otherPeak, queue.bytes() + parents.capacity() * sizeof(std::uint32_t) +
                                            batch.capacity() * sizeof(Successor));
        result.peakBytes = seen.peakBytes() + otherPeak;
    };

    // One position more than the limit was found: it is not kept, and the search ends.
    auto stoppedAtLimit = [&] {
        engine::log("Solver: stopped at the state limit of " + std::to_string(limit) +
                    " positions; the board counts as unsolvable");
        result.status = SolveStatus::limit;
        result.statesKept = limit;
        notePeak();
        return result;
    };

    std::size_t layerEnd = 1;  // number of the first state one step further
    int step = 0;
    bool solved = false;
    std::size_t solvedIndex = 0;

    while (!queue.empty() && !solved) {
        if (queue.head() == layerEnd) {
            ++step;
            layerEnd = queue.pushed();
        }
        const bool dense = seen.dense();
        if (seen.denseAndNear() && !options.wantPath) {
            // The bitset is small and near: look each successor up at once, no batch needed.
            const std::size_t index = queue.head();
            const Key key = queue.key(index);
            if (sameKey<Word, W>(key, finished)) {
                solved = true;
                solvedIndex = index;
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
                if (seen.size() > limit) return stoppedAtLimit();
                Key moved = key;
                moved[freeWord] ^= static_cast<Word>(color << freeShift);
                moved[static_cast<std::size_t>(mover.word)] ^= static_cast<Word>(color << mover.shift);
                queue.pushIf(added, moved, mover.spot, freeSpot, next);
            }
            if ((queue.head() & 1023) == 0) notePeak();
            continue;
        }
        // Expand up to a batch of states of this step.
        std::size_t count = 0;
        const std::size_t take = std::min(kBatchStates, layerEnd - queue.head());
        if (batch.size() < take * mostMovers) batch.resize(take * mostMovers);
        for (std::size_t t = 0; t < take; ++t) {
            const std::size_t index = queue.head();
            const Key& key = queue.key(index);
            if (sameKey<Word, W>(key, finished)) {
                solved = true;
                solvedIndex = index;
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
                next.probe = dense
                                 ? seen.numberAfterMove(key, number, freeSpot, mover.spot, static_cast<unsigned>(color))
                                 : seen.probeOf(next.key);
                seen.prefetch(next.probe);
            }
            queue.pop();
        }
        // Keep the new ones, in the order found. Into the bitset without a branch on the answer,
        // while the limit cannot be passed within the batch.
        if (seen.dense() && !options.wantPath && seen.size() + count <= limit) {
            for (std::size_t i = 0; i < count; ++i) {
                const Successor& next = batch[i];
                queue.pushIf(seen.insertNumber(next.probe), next.key, next.freeSpot, next.lastSpot, next.probe);
            }
            count = 0;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const Successor& next = batch[i];
            if (!seen.insert(next.key, next.probe)) continue;
            if (seen.size() > limit) return stoppedAtLimit();
            queue.push(next.key, next.freeSpot, next.lastSpot, next.probe);
            if (options.wantPath) parents.push_back(next.parent);
        }
        if (seen.compactIfWorthIt()) queue.keepNumbers([&](const Key& queued) { return seen.probeOf(queued); });
        notePeak();
    }

    result.statesKept = seen.size();
    notePeak();
    if (!solved) {
        result.status = SolveStatus::unsolvable;
        return result;
    }
    result.status = SolveStatus::solved;
    result.minMoves = step;
    if (options.wantPath) {
        // Each state's free spot is the spot whose robot moved to reach it.
        for (std::size_t at = solvedIndex; at != 0; at = parents[at]) result.path.push_back(queue.freeSpot(at));
        std::reverse(result.path.begin(), result.path.end());
    }
    return result;
}

}  // namespace board::detail
