// Which positions the search has found: a hash table, replaced by a bitset over arrangement
// numbers once that bitset would take at most 32 times the table's memory. A bit costs far
// less to test than a probe of the table, the bitset's pages are only touched as numbers are met,
// and a search that has filled that much table usually goes on far longer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "board/rules/detail/arrangement_rank.h"
#include "board/rules/detail/position_set.h"

namespace board::detail {

template <typename Word, std::size_t W>
class VisitedPositions {
public:
    using Key = PositionKey<Word, W>;

    explicit VisitedPositions(std::optional<ArrangementRank> rank) : rank_(std::move(rank)) {}

    std::size_t size() const { return size_; }
    bool dense() const { return bits_.has_value(); }
    // A bitset this small stays in the core's own cache, so its lookups need no prefetching.
    bool denseAndNear() const { return bits_ && bits_->bytes() <= kNearBytes; }

    // What a position's place in the structure is found from: its hash, or its number.
    std::uint64_t probeOf(const Key& key) const {
        if (bits_) return rank_->of(key[0]);
        return hashKey<Word, W>(key);
    }
    // In the bitset: the number after the robot of `code` on `from` moved into the free spot `to`.
    std::uint64_t numberAfterMove(const Key& before, std::uint64_t number, int to, int from, unsigned code) const {
        return rank_->afterMove(before[0], number, to, from, code);
    }
    void prefetch(std::uint64_t probe) const {
        if (bits_) bits_->prefetch(probe);
        else table_.prefetch(static_cast<Word>(probe));
    }

    // Adds the position unless it is there; true when it was new. The bitset's path is the short
    // one and is kept apart so that it can be inlined.
    bool insert(const Key& key, std::uint64_t probe) {
        if (bits_) {
            const bool added = bits_->insert(probe);
            size_ += added ? 1 : 0;
            return added;
        }
        return insertInTable(key, probe);
    }

    // The same, when dense(), by number alone.
    bool insertNumber(std::uint64_t number) {
        const bool added = bits_->insert(number);
        size_ += added ? 1 : 0;
        return added;
    }

    // Between batches of lookups: moves to the bitset once it is at most 32 times the table.
    // True when it moved just now.
    bool compactIfWorthIt() {
        if (bits_ || !rank_ || W != 1) return false;
        const std::uint64_t bitBytes = (rank_->arrangements() + 63) / 64 * 8;
        if (bitBytes > 32 * table_.bytes()) return false;
        bits_.emplace(rank_->arrangements());
        table_.forEach([&](const Key& key) { bits_->insert(rank_->of(key[0])); });
        conversionPeak_ = table_.bytes() + bits_->bytes();
        table_.release();
        return true;
    }

    // Most memory held at once (a bound: the table's own peak, or both while moving over).
    std::size_t peakBytes() const {
        return std::max({table_.peakBytes(), conversionPeak_, bits_ ? bits_->bytes() : std::size_t{0}});
    }

private:
    static constexpr std::size_t kNearBytes = std::size_t{1} << 20;

    bool insertInTable(const Key& key, std::uint64_t probe) {
        const bool added = table_.insert(key, static_cast<Word>(probe));
        size_ += added ? 1 : 0;
        return added;
    }

    PositionSet<Word, W> table_;
    std::optional<ArrangementRank> rank_;
    std::optional<ArrangementBits> bits_;
    std::size_t size_ = 0;
    std::size_t conversionPeak_ = 0;
};

}  // namespace board::detail
