// The bijective mix that turns a packed position into its own hash, and its inverse (to get the
// positions back out of the table when the search moves to a bitset).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace board::detail {

// A packed position: W words of 32 bits (small boards) or 64 bits.
template <typename Word, std::size_t W>
using PositionKey = std::array<Word, W>;

template <typename Word>
constexpr Word inverseOdd(Word odd) {
    Word inverse = odd;  // Newton's iteration doubles the correct low bits each time
    for (int i = 0; i < 6; ++i) inverse = static_cast<Word>(inverse * static_cast<Word>(2 - odd * inverse));
    return inverse;
}

inline constexpr std::uint64_t kMix64a = 0xff51afd7ed558ccdull;
inline constexpr std::uint64_t kMix64b = 0xc4ceb9fe1a85ec53ull;
inline constexpr std::uint32_t kMix32a = 0x85ebca6bu;
inline constexpr std::uint32_t kMix32b = 0xc2b2ae35u;

constexpr std::uint64_t mixBits(std::uint64_t x) {
    x ^= x >> 33;
    x *= kMix64a;
    x ^= x >> 33;
    x *= kMix64b;
    x ^= x >> 33;
    return x;
}
constexpr std::uint32_t mixBits(std::uint32_t x) {
    x ^= x >> 16;
    x *= kMix32a;
    x ^= x >> 13;
    x *= kMix32b;
    x ^= x >> 16;
    return x;
}

constexpr std::uint64_t unmixBits(std::uint64_t x) {
    x ^= x >> 33;
    x *= inverseOdd(kMix64b);
    x ^= x >> 33;
    x *= inverseOdd(kMix64a);
    x ^= x >> 33;
    return x;
}
constexpr std::uint32_t unmixBits(std::uint32_t x) {
    x ^= x >> 16;
    x *= inverseOdd(kMix32b);
    x ^= (x >> 13) ^ (x >> 26);
    x *= inverseOdd(kMix32a);
    x ^= x >> 16;
    return x;
}

// The other words folded into one, for the first.
template <typename Word, std::size_t W>
constexpr Word foldRest(const PositionKey<Word, W>& key) {
    Word rest = 0;
    for (std::size_t i = 1; i < W; ++i) rest = mixBits(static_cast<Word>(rest ^ key[i]));
    return rest;
}

// The mix of the key with every bit set, which is never a position (every position has a zero
// field, its free spot); hashes are taken relative to it so that this key's hash is 0.
template <typename Word, std::size_t W>
constexpr Word kAllOnesMix = [] {
    PositionKey<Word, W> all{};
    for (Word& word : all) word = static_cast<Word>(~Word{0});
    return mixBits(static_cast<Word>(all[0] ^ foldRest<Word, W>(all)));
}();

// The stored first word: the first word with the others folded in, then mixed. With the other
// words unchanged this is a bijection of the whole key.
template <typename Word, std::size_t W>
Word hashKey(const PositionKey<Word, W>& key) {
    return static_cast<Word>(mixBits(static_cast<Word>(key[0] ^ foldRest<Word, W>(key))) - kAllOnesMix<Word, W>);
}

// The first word back from its hash, given the other words.
template <typename Word, std::size_t W>
Word firstWordOf(Word hash, const PositionKey<Word, W>& key) {
    return static_cast<Word>(unmixBits(static_cast<Word>(hash + kAllOnesMix<Word, W>)) ^ foldRest<Word, W>(key));
}

// Word by word: std::array's == goes through memcmp, which costs more than the whole lookup.
template <typename Word, std::size_t W>
bool sameKey(const PositionKey<Word, W>& a, const PositionKey<Word, W>& b) {
    Word difference = 0;
    for (std::size_t i = 0; i < W; ++i) difference |= a[i] ^ b[i];
    return difference == 0;
}

}  // namespace board::detail
