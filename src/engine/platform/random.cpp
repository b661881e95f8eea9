/*
 * Expands one 64-bit seed into four state words and steps them with integer arithmetic. The ranged
 * and float draws all take their bits from next(), so the same seed and the same order of calls
 * repeat the same results.
 */
#include "engine/platform/random.h"

namespace engine {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must be 1 to 63: a shift by 64 would be undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    // splitmix advances x on each call, so the four words differ; an all-zero state would yield
    // zeros forever.
    for (auto& s : state_) s = splitmix(x);
}

// xoshiro256**
std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::range(int n) {
    if (n <= 0) return 0;
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t bound = static_cast<std::uint64_t>(n);
    // The largest usable multiple of bound. For n = 10 the remainder is 5, so the top 5 values and
    // limit itself are drawn again.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    return static_cast<int>(r % bound);
}

int Random::range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    // The difference must fit in an int.
    return lo + range(hiExclusive - lo);
}

float Random::value() {
    // 24 bits spread over [0, 1] inclusive of both ends.
    return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

Random& random() {
    static Random generator;
    return generator;
}

}  // namespace engine
