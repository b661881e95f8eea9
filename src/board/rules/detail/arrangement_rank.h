// A dense number for each arrangement of a fixed multiset of colours over the spots: the free
// spot's index, then the set of spots of each colour among those left (combinatorial number
// system). Every position the search reaches has the start's colours, so on boards where most
// arrangements are reachable a bitset over these numbers replaces the hash table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/rules/detail/large_pages.h"

namespace board::detail {

class ArrangementRank {
public:
    // codeOfSpot: the colour code on each spot (0 = free); codes 0..codeCount-1. Nothing when the
    // number of arrangements does not fit in 62 bits.
    static std::optional<ArrangementRank> make(const std::vector<int>& codeOfSpot, int codeCount, int bits) {
        const int n = static_cast<int>(codeOfSpot.size());
        if (codeCount > 8) return std::nullopt;  // counts are kept a byte per code in one word
        std::vector<int> count(static_cast<std::size_t>(codeCount), 0);
        for (int code : codeOfSpot) ++count[static_cast<std::size_t>(code)];

        // Binomials up to n, saturating.
        const std::uint64_t cap = std::uint64_t{1} << 62;
        std::vector<std::vector<std::uint64_t>> choose(static_cast<std::size_t>(n + 1));
        for (int m = 0; m <= n; ++m) {
            choose[static_cast<std::size_t>(m)].assign(static_cast<std::size_t>(n) + 2, 0);
            choose[static_cast<std::size_t>(m)][0] = 1;
            for (int k = 1; k <= m; ++k) {
                const std::uint64_t sum = choose[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(k - 1)] +
                                          choose[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(k)];
                choose[static_cast<std::size_t>(m)][static_cast<std::size_t>(k)] = sum > cap ? cap : sum;
            }
        }

        ArrangementRank rank;
        rank.n_ = n;
        rank.bits_ = bits;
        rank.lastCode_ = codeCount - 1;
        rank.stride_ = static_cast<std::size_t>(n) + 1;
        rank.table_.assign(static_cast<std::size_t>(codeCount) * rank.stride_ * rank.stride_, 0);
        // Layer c numbers the spots of code c among the spots of codes >= c; its place value is the
        // product of the earlier layers' sizes. The last code fills what is left.
        std::uint64_t placeValue = 1;
        int left = n;
        for (int c = 0; c < rank.lastCode_; ++c) {
            const std::uint64_t layer =
                choose[static_cast<std::size_t>(left)][static_cast<std::size_t>(count[static_cast<std::size_t>(c)])];
            for (int position = 0; position < left; ++position)
                for (int seen = 0; seen < count[static_cast<std::size_t>(c)]; ++seen) {
                    // The seen-th spot of code c at this position among those left adds C(position, seen + 1).
                    const std::uint64_t term =
                        choose[static_cast<std::size_t>(position)][static_cast<std::size_t>(seen) + 1];
                    rank.table_[rank.at(c, position, seen)] = term * placeValue;
                }
            if (layer == 0 || layer >= cap || placeValue > cap / layer) return std::nullopt;  // too many to number
            placeValue *= layer;
            left -= count[static_cast<std::size_t>(c)];
        }
        rank.arrangements_ = placeValue;
        for (int b = 0; b < n; ++b) {
            rank.lowBits_ |= std::uint64_t{1} << (b * bits);
            for (int k = 0; k < bits; ++k) rank.spotOfBit_[b * bits + k] = static_cast<unsigned char>(b);
        }
        // Fields per group: as many as fit in twelve bits, so the table has at most 4096 entries.
        rank.groupFields_ = 12 / bits;
        rank.groupCounts_.assign(std::size_t{1} << (rank.groupFields_ * bits), 0);
        for (std::size_t value = 0; value < rank.groupCounts_.size(); ++value)
            for (int f = 0; f < rank.groupFields_; ++f) {
                const std::size_t fieldCode = (value >> (f * bits)) & ((std::size_t{1} << bits) - 1);
                // A count per byte holds codes 0..7; wider fields hold no more codes than that, so
                // groups with a field past them never occur.
                if (fieldCode < 8) rank.groupCounts_[value] += std::uint64_t{1} << (8 * fieldCode);
            }
        return rank;
    }

    std::uint64_t arrangements() const { return arrangements_; }

    // The number of a packed one-word position with the start's colours. Branch-free: byte c of
    // `seen` counts the spots of code c so far and byte c of `below` those of codes under c. The
    // last code's table entries are zero (its spots are what is left).
    template <typename Word>
    std::uint64_t of(Word key) const {
        constexpr std::uint64_t kOnes = 0x0101010101010101ull;
        const Word mask = static_cast<Word>((Word{1} << bits_) - 1);
        const std::uint64_t* table = table_.data();
        std::uint64_t number = 0;
        std::uint64_t seen = 0;
        std::uint64_t below = 0;
        for (int b = 0; b < n_; ++b) {
            const unsigned shift = 8 * static_cast<unsigned>((key >> (b * bits_)) & mask);
            const std::size_t code = shift / 8;
            const std::size_t position = static_cast<std::size_t>(b) - ((below >> shift) & 0xff);
            number += table[(code * stride_ + position) * stride_ + ((seen >> shift) & 0xff)];
            seen += std::uint64_t{1} << shift;
            below += (kOnes << 8) << shift;
        }
        return number;
    }

    // The number after the robot of `code` on spot `from` moves into the free spot `to`, from the
    // number before. Terms change only from the lower of the two spots to the higher, and between
    // them only for spots whose code is at most `code` (the counts that others' terms read do not
    // change), so only those are summed again, in both positions. The counts below the first spot
    // come from a table per group of fields. Between neighbouring spots the robots keep their
    // order, so only the free spot's index changes: the first layer, whose place value is 1.
    template <typename Word>
    std::uint64_t afterMove(Word key, std::uint64_t number, int to, int from, unsigned code) const {
        if (to - from == 1 || from - to == 1)
            return number + static_cast<std::uint64_t>(from) - static_cast<std::uint64_t>(to);
        return afterLongMove(key, number, to, from, code);
    }

private:
    // Apart, so that the short case above is small enough to be inlined where numbers are made.
    template <typename Word>
    std::uint64_t afterLongMove(Word key, std::uint64_t number, int to, int from, unsigned code) const {
        const int low = to < from ? to : from;
        const int high = to < from ? from : to;
        const Word mask = static_cast<Word>((Word{1} << bits_) - 1);
        const std::uint64_t* table = table_.data();

        // Counts of each code on the spots below `low`, as bytes of one word; a group cut short
        // reads its missing fields as code 0, taken off again.
        std::uint64_t seen = 0;
        const int groups = low / groupFields_;
        const int rest = low % groupFields_;
        const int groupBits = groupFields_ * bits_;
        const Word groupMask = static_cast<Word>((Word{1} << groupBits) - 1);
        for (int g = 0; g < groups; ++g)
            seen += groupCounts_[static_cast<std::size_t>((key >> (g * groupBits)) & groupMask)];
        if (rest > 0) {
            const Word part = static_cast<Word>((key >> (groups * groupBits)) & ((Word{1} << (rest * bits_)) - 1));
            seen += groupCounts_[static_cast<std::size_t>(part)] - static_cast<std::uint64_t>(groupFields_ - rest);
        }
        constexpr std::uint64_t kOnes = 0x0101010101010101ull;
        std::uint64_t seenOld = seen, belowOld = (seen * kOnes) << 8, seenNew = seenOld, belowNew = belowOld;
        std::uint64_t removed = 0, added = 0;
        auto sumTerm = [&](int b, unsigned old, unsigned now) {
            const unsigned shiftOld = 8 * old, shiftNew = 8 * now;
            removed += table[(old * stride_ + static_cast<std::size_t>(b) - ((belowOld >> shiftOld) & 0xff)) * stride_ +
                             ((seenOld >> shiftOld) & 0xff)];
            added += table[(now * stride_ + static_cast<std::size_t>(b) - ((belowNew >> shiftNew) & 0xff)) * stride_ +
                           ((seenNew >> shiftNew) & 0xff)];
            seenOld += std::uint64_t{1} << shiftOld;
            belowOld += (kOnes << 8) << shiftOld;
            seenNew += std::uint64_t{1} << shiftNew;
            belowNew += (kOnes << 8) << shiftNew;
        };

        const auto fieldOf = [&](int b) { return static_cast<unsigned>((key >> (b * bits_)) & mask); };
        sumTerm(low, fieldOf(low), low == to ? code : 0u);
        // Fields strictly between, with a code at most `code` and not the last one (whose terms are 0).
        const std::uint64_t wide = static_cast<std::uint64_t>(key);
        std::uint64_t between =
            lowBits_ & ~((std::uint64_t{2} << (low * bits_)) - 1) & ((std::uint64_t{1} << (high * bits_)) - 1);
        std::uint64_t chosen = 0;
        const unsigned top = code < static_cast<unsigned>(lastCode_) ? code : static_cast<unsigned>(lastCode_) - 1;
        for (unsigned c = 0; c <= top && between; ++c) {
            const std::uint64_t differs = wide ^ (lowBits_ * c);
            std::uint64_t nonZero = differs;
            for (int k = 1; k < bits_; ++k) nonZero |= differs >> k;
            chosen |= ~nonZero & between;
        }
        while (chosen) {
            const int b = spotOfBit_[static_cast<std::size_t>(__builtin_ctzll(chosen))];
            const unsigned old = fieldOf(b);
            sumTerm(b, old, old);
            chosen &= chosen - 1;
        }
        sumTerm(high, fieldOf(high), high == to ? code : 0u);
        return number - removed + added;
    }

    std::size_t at(int code, int position, int seen) const {
        return (static_cast<std::size_t>(code) * stride_ + static_cast<std::size_t>(position)) * stride_ +
               static_cast<std::size_t>(seen);
    }

    int n_ = 0;
    int bits_ = 1;
    int lastCode_ = 0;
    std::size_t stride_ = 1;
    std::vector<std::uint64_t> table_;
    std::uint64_t arrangements_ = 0;
    std::uint64_t lowBits_ = 0;         // the lowest bit of every spot's field
    unsigned char spotOfBit_[64] = {};  // the spot whose field holds a bit
    int groupFields_ = 1;
    std::vector<std::uint64_t> groupCounts_;  // per group of fields: how many of each code, as bytes
};

// One bit per arrangement number.
class ArrangementBits {
public:
    explicit ArrangementBits(std::uint64_t arrangements) : words_(static_cast<std::size_t>((arrangements + 63) / 64)) {}

    std::size_t bytes() const { return words_.bytes(); }
    void prefetch(std::uint64_t number) const { __builtin_prefetch(&words_.data()[number >> 6]); }

    bool insert(std::uint64_t number) {
        std::uint64_t& word = words_.data()[number >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (number & 63);
        const bool added = (word & bit) == 0;  // no branch: the answer is not predictable
        word |= bit;
        return added;
    }

private:
    ZeroedWords words_;
};

}  // namespace board::detail
