// A dense number for each arrangement of a fixed multiset of colours over the bases: the free
// base's index, then the set of bases of each colour among those left (combinatorial number
// system). Every position the search reaches has the start's colours, so on boards where most
// arrangements are reachable a bitset over these numbers replaces the hash table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace board::detail {

class ArrangementRank {
public:
    // codeOfBase: the colour code on each base (0 = free); codes 0..codeCount-1. Nothing when the
    // number of arrangements does not fit in 62 bits.
    static std::optional<ArrangementRank> make(const std::vector<int>& codeOfBase, int codeCount, int bits) {
        const int n = static_cast<int>(codeOfBase.size());
        std::vector<int> count(static_cast<std::size_t>(codeCount), 0);
        for (int code : codeOfBase) ++count[static_cast<std::size_t>(code)];

        // Binomials up to n, saturating.
        const std::uint64_t cap = std::uint64_t{1} << 62;
        std::vector<std::vector<std::uint64_t>> choose(static_cast<std::size_t>(n + 1));
        for (int m = 0; m <= n; ++m) {
            choose[static_cast<std::size_t>(m)].assign(static_cast<std::size_t>(n + 2), 0);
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
        rank.stride_ = static_cast<std::size_t>(n + 1);
        rank.table_.assign(static_cast<std::size_t>(codeCount) * rank.stride_ * rank.stride_, 0);
        // Layer c numbers the bases of code c among the bases of codes >= c; its place value is the
        // product of the earlier layers' sizes. The last code fills what is left.
        std::uint64_t placeValue = 1;
        int left = n;
        for (int c = 0; c < rank.lastCode_; ++c) {
            const std::uint64_t layer = choose[static_cast<std::size_t>(left)][static_cast<std::size_t>(count[static_cast<std::size_t>(c)])];
            for (int position = 0; position < left; ++position)
                for (int seen = 0; seen < count[static_cast<std::size_t>(c)]; ++seen) {
                    // The seen-th base of code c at this position among those left adds C(position, seen + 1).
                    const std::uint64_t term =
                        choose[static_cast<std::size_t>(position)][static_cast<std::size_t>(seen + 1)];
                    rank.table_[rank.at(c, position, seen)] = term * placeValue;
                }
            if (layer == 0 || layer >= cap || placeValue > cap / layer) return std::nullopt;  // too many to number
            placeValue *= layer;
            left -= count[static_cast<std::size_t>(c)];
        }
        rank.arrangements_ = placeValue;
        for (int b = 0; b < n; ++b) rank.lowBits_ |= std::uint64_t{1} << (b * bits);
        return rank;
    }

    std::uint64_t arrangements() const { return arrangements_; }

    // The number of a packed one-word position with the start's colours. Branch-free: byte c of
    // `seen` counts the bases of code c so far and byte c of `below` those of codes under c. The
    // last code's table entries are zero (its bases are what is left).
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

    // The number after the piece of `code` on base `from` moves into the free base `to`, from the
    // number before. Only bases from the lower of the two to the higher change their terms, so
    // those are summed again in both positions; the counts below the first come from popcounts.
    template <typename Word>
    std::uint64_t afterMove(Word key, std::uint64_t number, int to, int from, unsigned code) const {
        const int low = to < from ? to : from;
        const int high = to < from ? from : to;
        const Word mask = static_cast<Word>((Word{1} << bits_) - 1);
        const std::uint64_t* table = table_.data();

        // Counts of each code on the bases below `low`, as bytes of one word.
        const Word lowBits = static_cast<Word>(lowBits_);
        const Word under = static_cast<Word>(lowBits & ((Word{1} << (low * bits_)) - 1));  // low * bits_ < word size
        std::uint64_t seen = 0;
        for (int c = 0; c <= lastCode_; ++c) {
            Word differs = static_cast<Word>(key ^ static_cast<Word>(lowBits * static_cast<Word>(c)));
            Word nonZero = differs;
            for (int k = 1; k < bits_; ++k) nonZero = static_cast<Word>(nonZero | (differs >> k));
            const Word equal = static_cast<Word>(~nonZero & under);
            seen |= bitCount(static_cast<std::uint64_t>(equal)) << (8 * c);
        }
        constexpr std::uint64_t kOnes = 0x0101010101010101ull;
        const std::uint64_t below = (seen * kOnes) << 8;

        std::uint64_t seenOld = seen, belowOld = below, seenNew = seen, belowNew = below;
        std::uint64_t removed = 0, added = 0;
        for (int b = low; b <= high; ++b) {
            const unsigned old = static_cast<unsigned>((key >> (b * bits_)) & mask);
            const unsigned now = b == to ? code : b == from ? 0u : old;
            const unsigned shiftOld = 8 * old, shiftNew = 8 * now;
            removed += table[(old * stride_ + static_cast<std::size_t>(b) - ((belowOld >> shiftOld) & 0xff)) * stride_ +
                             ((seenOld >> shiftOld) & 0xff)];
            added += table[(now * stride_ + static_cast<std::size_t>(b) - ((belowNew >> shiftNew) & 0xff)) * stride_ +
                           ((seenNew >> shiftNew) & 0xff)];
            seenOld += std::uint64_t{1} << shiftOld;
            belowOld += (kOnes << 8) << shiftOld;
            seenNew += std::uint64_t{1} << shiftNew;
            belowNew += (kOnes << 8) << shiftNew;
        }
        return number - removed + added;
    }

private:
    // Portable population count (the builtin becomes a library call without a newer instruction set).
    static std::uint64_t bitCount(std::uint64_t x) {
        x = x - ((x >> 1) & 0x5555555555555555ull);
        x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
        x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
        return (x * 0x0101010101010101ull) >> 56;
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
    std::uint64_t lowBits_ = 0;  // the lowest bit of every base's field
};

// One bit per arrangement number.
class ArrangementBits {
public:
    explicit ArrangementBits(std::uint64_t arrangements)
        : words_(static_cast<std::size_t>((arrangements + 63) / 64), 0) {}

    std::size_t bytes() const { return words_.capacity() * sizeof(std::uint64_t); }
    void prefetch(std::uint64_t number) const { __builtin_prefetch(&words_[static_cast<std::size_t>(number >> 6)]); }

    bool insert(std::uint64_t number) {
        std::uint64_t& word = words_[static_cast<std::size_t>(number >> 6)];
        const std::uint64_t bit = std::uint64_t{1} << (number & 63);
        if (word & bit) return false;
        word |= bit;
        return true;
    }

private:
    std::vector<std::uint64_t> words_;
};

}  // namespace board::detail
