// The one general-purpose random generator of the game: seedable, and the same sequence on
// every platform (it does not depend on the standard library's distributions).
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    std::uint64_t next();                // 64 uniform bits
    int range(int n);                    // uniform in 0 .. n-1; 0 when n <= 0
    int range(int lo, int hiExclusive);  // uniform in lo .. hiExclusive-1; lo when empty
    float range(float lo, float hi);     // uniform in lo .. hi, both bounds reachable
    float value();                       // uniform in 0 .. 1, both bounds reachable

private:
    std::uint64_t seed_ = 1;
    std::uint64_t state_[4] = {};
};

// The game's generator. Seeded from the command line (--seed) or the clock at start-up.
Random& random();

}  // namespace engine
