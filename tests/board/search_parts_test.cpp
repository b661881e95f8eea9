// The solver's parts: the invertible key mix, the arrangement numbers, the position table, the queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "board/rules/detail/arrangement_rank.h"
#include "board/rules/detail/key_mix.h"
#include "board/rules/detail/position_set.h"
#include "board/rules/detail/state_queue.h"
#include "engine/platform/random.h"

namespace board::detail {
namespace {

// Checks the parts of the solver's search, mostly against slow and obvious models: arrangement
// numbers against full enumeration or a fresh ranking, the position table against std::set, the
// queue against a vector of the kept entries. The key mix is checked by undoing it. The rank tests
// pack a position by putting spot b's code at bit b * bits, with code 0 for the free spot. Random
// input comes from fixed seeds, so a failing step comes back on the next run.
TEST(KeyMix, UnmixUndoesMixForBothWidths) {
    engine::Random random(1);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t wide = random.next();
        const auto narrow = static_cast<std::uint32_t>(random.next());
        ASSERT_EQ(unmixBits(mixBits(wide)), wide);
        ASSERT_EQ(unmixBits(mixBits(narrow)), narrow);
    }
    // Unsigned products wrap, so an odd factor has an inverse whose product with it is exactly 1.
    // In 32 bits, 3 * 0xAAAAAAAB is 2^33 + 1, which wraps to 1.
    EXPECT_EQ(inverseOdd<std::uint64_t>(kMix64a) * kMix64a, 1u);
    EXPECT_EQ(static_cast<std::uint32_t>(inverseOdd<std::uint32_t>(kMix32b) * kMix32b), 1u);
}

// All arrangements of a multiset of codes, packed at `bits` per spot.
std::vector<std::uint64_t> allArrangements(std::vector<int> codes, int bits) {
    // next_permutation stops after the last arrangement in ascending order, so starting unsorted
    // would miss the earlier ones. Equal codes yield each distinct arrangement once.
    std::sort(codes.begin(), codes.end());
    std::vector<std::uint64_t> packed;
    do {
        std::uint64_t key = 0;
        // Codes 0, 1, 2 at 2 bits pack to 0 + (1 << 2) + (2 << 4) = 36. The cast comes before the
        // shift so that high spots do not run out of an int.
        for (std::size_t b = 0; b < codes.size(); ++b)
            key |= static_cast<std::uint64_t>(codes[b]) << (b * static_cast<std::size_t>(bits));
        packed.push_back(key);
    } while (std::next_permutation(codes.begin(), codes.end()));
    return packed;
}

TEST(ArrangementRank, NumbersEveryArrangementOnceFromZero) {
    struct Case {
        std::vector<int> codes;
        int codeCount;
        int bits;
    };
    // The first case has 6! / (2! * 2!) = 180 arrangements and the third only 8, one for each
    // place of the free spot.
    const Case cases[] = {
        {{0, 1, 1, 2, 2, 3}, 4, 2},
        {{0, 1, 2, 3, 4, 5, 6}, 7, 3},
        {{0, 1, 1, 1, 1, 1, 1, 1}, 2, 1},
        {{0, 1, 1, 2, 2, 3, 3, 3, 4}, 5, 3},
    };
    for (const Case& c : cases) {
        const auto rank = ArrangementRank::make(c.codes, c.codeCount, c.bits);
        ASSERT_TRUE(rank);
        const auto all = allArrangements(c.codes, c.bits);
        ASSERT_EQ(rank->arrangements(), all.size());
        std::set<std::uint64_t> numbers;
        for (std::uint64_t key : all) {
            const std::uint64_t number = rank->of(key);
            ASSERT_LT(number, all.size());
            numbers.insert(number);
        }
        // As many different numbers as arrangements, all below that count, means each number from
        // 0 up is used exactly once.
        EXPECT_EQ(numbers.size(), all.size());
    }
}

TEST(ArrangementRank, NumberAfterAMoveEqualsTheNumberOfTheNewPosition) {
    // Fourteen spots at 2 bits take 28 bits, so the position fits the 32-bit key used below.
    const std::vector<int> codes = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 1, 2, 3};
    const int bits = 2;
    const auto rank = ArrangementRank::make(codes, 4, bits);
    ASSERT_TRUE(rank);
    engine::Random random(3);
    std::vector<int> position = codes;
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t key = 0;
        int free = 0;
        for (std::size_t b = 0; b < position.size(); ++b) {
            key |= static_cast<std::uint32_t>(position[b]) << (b * bits);
            if (position[b] == 0) free = static_cast<int>(b);
        }
        int from = random.range(static_cast<int>(position.size()));
        // A move needs a robot, so a draw of the free spot passes to the next spot, wrapping from
        // the last to spot 0.
        if (from == free) from = (from + 1) % static_cast<int>(position.size());
        const unsigned code = static_cast<unsigned>(position[static_cast<std::size_t>(from)]);
        // afterMove works from the key and number before the move, so both are taken ahead of the
        // swap. The position carries over to the next round, which makes the loop one long random
        // walk.
        const std::uint64_t before = rank->of(key);
        std::swap(position[static_cast<std::size_t>(free)], position[static_cast<std::size_t>(from)]);
        std::uint32_t after = 0;
        for (std::size_t b = 0; b < position.size(); ++b)
            after |= static_cast<std::uint32_t>(position[b]) << (b * bits);
        ASSERT_EQ(rank->afterMove(key, before, free, from, code), rank->of(after)) << i;
    }
}

// A move between neighbouring spots keeps the robots' order; the number must still be exact for
// every width of field, with the free spot at either end of the board and anywhere between.
TEST(ArrangementRank, NumberAfterAMoveToANeighbourEqualsTheNumberOfTheNewPosition) {
    struct Case {
        std::vector<int> codes;
        int codeCount;
        int bits;
    };
    // The cases cover fields of 1 to 4 bits; the last, 16 spots at 4 bits, fills all 64 bits of
    // the key.
    const Case cases[] = {
        {{0, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, 1},
        {{0, 1, 2, 3, 1, 2, 3, 1, 2}, 4, 2},
        {{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7}, 8, 3},
        {{0, 1, 1, 1, 2, 2, 3, 3, 3, 4, 5, 5, 6, 6, 6, 6}, 7, 4},
    };
    for (const Case& c : cases) {
        const auto rank = ArrangementRank::make(c.codes, c.codeCount, c.bits);
        ASSERT_TRUE(rank);
        const int n = static_cast<int>(c.codes.size());
        engine::Random random(static_cast<std::uint64_t>(n));
        std::vector<int> position = c.codes;
        // Reads position by reference, so the same call gives the old key before the swap and the
        // new one after it.
        auto pack = [&] {
            std::uint64_t key = 0;
            for (std::size_t b = 0; b < position.size(); ++b)
                key |= static_cast<std::uint64_t>(position[b]) << (b * static_cast<std::size_t>(c.bits));
            return key;
        };
        for (int i = 0; i < 5000; ++i) {
            const int free = static_cast<int>(std::find(position.begin(), position.end(), 0) - position.begin());
            // At either end of the board only one neighbour exists, so the choice is forced; in
            // between, a coin decides the side.
            const int from = free == 0 ? 1 : free == n - 1 ? n - 2 : free + (random.range(2) == 0 ? -1 : 1);
            const auto code = static_cast<unsigned>(position[static_cast<std::size_t>(from)]);
            const std::uint64_t key = pack();
            const std::uint64_t before = rank->of(key);
            std::swap(position[static_cast<std::size_t>(free)], position[static_cast<std::size_t>(from)]);
            ASSERT_EQ(rank->afterMove(key, before, free, from, code), rank->of(pack())) << c.bits << " " << i;
            // Now and then a jump anywhere, so the free spot does not stay in one stretch.
            if (random.range(8) == 0) {
                const int to = random.range(n);
                // After the move above, from is the free spot, so this swap carries the free spot
                // to a random place. The next round packs and ranks the position afresh, so no
                // number has to follow the jump.
                std::swap(position[static_cast<std::size_t>(from)], position[static_cast<std::size_t>(to)]);
            }
        }
    }
}

TEST(ArrangementRank, TooManyArrangementsAreNotNumbered) {
    std::vector<int> codes(60, 0);
    // 59 robots in seven colours, eight or nine of each, have more than 10^46 arrangements, far
    // beyond what 64 bits can count.
    for (std::size_t b = 1; b < codes.size(); ++b) codes[b] = static_cast<int>(b % 7) + 1;
    EXPECT_FALSE(ArrangementRank::make(codes, 8, 3));
}

// Inserts the same random keys into both sets and compares the answer of every insert, then the
// size and the full contents. Word and W set the width of the key, spread the number of values
// each word can take.
template <typename Word, std::size_t W>
void fillAndCompare(int keys, int spread) {
    PositionSet<Word, W> set;
    std::set<PositionKey<Word, W>> plain;
    engine::Random random(static_cast<std::uint64_t>(keys));
    for (int i = 0; i < keys; ++i) {
        PositionKey<Word, W> key{};
        for (std::size_t w = 0; w < W; ++w) key[w] = static_cast<Word>(random.range(spread));  // many repeats
        const bool fresh = plain.insert(key).second;
        // insert must report whether the key was new, call by call, so a wrong answer shows at the
        // step where it happens.
        ASSERT_EQ(set.insert(key, hashKey<Word, W>(key)), fresh) << i;
    }
    EXPECT_EQ(set.size(), plain.size());
    std::set<PositionKey<Word, W>> back;
    set.forEach([&](const PositionKey<Word, W>& key) { back.insert(key); });
    EXPECT_EQ(back, plain);
    EXPECT_GE(set.peakBytes(), set.bytes());
    // Each segment stays at least 30 % full once it has grown, besides its fixed tail of 64 robots.
    if (plain.size() > 10000) {
        // With 120000 distinct keys the bound is 400000 + 1024 = 401024 keys' worth of bytes.
        // Small tables are exempt.
        EXPECT_LE(set.bytes(), (plain.size() * 100 / 30 + 16 * 64) * sizeof(PositionKey<Word, W>));
    }
}

TEST(PositionSet, AgreesWithAPlainSetThroughManyGrowths) {
    // 300000 draws from 200000 values repeat at least 100000 times; the three-word keys below have
    // 40^3 = 64000 possible values for 100000 draws.
    fillAndCompare<std::uint32_t, 1>(300000, 200000);
    fillAndCompare<std::uint64_t, 1>(300000, 200000);
    fillAndCompare<std::uint64_t, 3>(100000, 40);
}

// Entries written but not kept, alone or in runs across chunk ends, leave the queue as if only the
// kept ones had been pushed: each entry read back as pushed, in order, while chunks are freed.
TEST(StateQueue, EntriesNotKeptLeaveNoTrace) {
    using Queue = StateQueue<std::uint64_t, 1>;
    struct Entry {
        std::uint64_t key;
        int freeSpot;
        int lastSpot;
        std::uint64_t number;
    };
    for (const bool numbered : {false, true}) {
        Queue queue(false);
        // The callback gives 0 for every key, so a number taken from it instead of from the push
        // would fail the comparison below for every entry but i = 0.
        if (numbered) queue.keepNumbers([](const Queue::Key&) { return std::uint64_t{0}; });
        std::vector<Entry> kept;
        engine::Random random(7);
        std::size_t read = 0;
        for (int i = 0; i < 20000; ++i) {
            // Long runs of dropped entries from time to time, so that some fill whole chunks.
            const bool keep = (i / 1500) % 3 == 2 ? false : random.range(2) == 0;
            const Entry entry{static_cast<std::uint64_t>(i) * 7919, random.range(250), random.range(250),
                              static_cast<std::uint64_t>(i) * 31};
            // Kept entries go in by push or by pushIf with true, mixed at random, so both ways
            // must leave the same queue; dropped ones always take pushIf.
            if (keep && random.range(2) == 0) {
                queue.push({entry.key}, entry.freeSpot, entry.lastSpot, entry.number);
            } else {
                queue.pushIf(keep, {entry.key}, entry.freeSpot, entry.lastSpot, entry.number);
            }
            if (keep) kept.push_back(entry);
            ASSERT_EQ(queue.pushed(), kept.size());
            // Read and pop now and then, so that expanded chunks are given back on the way.
            while (read + 600 < kept.size()) {
                // Reading starts only once more than 600 kept entries wait, so the queue is read
                // and written in turn without running empty here.
                const Entry& expected = kept[read];
                // Positions count from the first entry ever kept and do not restart after a pop,
                // so the head equals the number of pops.
                ASSERT_EQ(queue.head(), read);
                EXPECT_EQ(queue.key(read)[0], expected.key) << read;
                EXPECT_EQ(queue.freeSpot(read), expected.freeSpot) << read;
                EXPECT_EQ(queue.lastSpot(read), expected.lastSpot) << read;
                if (numbered) {
                    EXPECT_EQ(queue.number(read), expected.number) << read;
                }
                queue.pop();
                ++read;
            }
        }
        // Drains what the loop left waiting, at most 600 entries, down to the last one kept.
        for (; read < kept.size(); ++read) {
            ASSERT_EQ(queue.key(read)[0], kept[read].key) << read;
            queue.pop();
        }
        EXPECT_TRUE(queue.empty());
    }
}

}  // namespace
}  // namespace board::detail
