// sortSpots's steps: the random colour exchange and the stable colour sort.
#include "board/rules/spot_order.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace board {
namespace {

using C = ColorType;

TEST(SpotOrder, SortIsByColourValueAndKeepsEqualColoursInOrder) {
    const std::vector<C> colors = {C::Red, C::Blue, C::NONE, C::Red, C::Blue, C::Violet, C::Blue};
    const std::vector<int> order = sortSpotsByColor(colors);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 4, 6, 0, 3, 5}));
    for (std::size_t k = 1; k < order.size(); ++k)
        EXPECT_LE(static_cast<int>(colors[static_cast<std::size_t>(order[k - 1])]),
                  static_cast<int>(colors[static_cast<std::size_t>(order[k])]));
}

// The exchange written out again from its description, drawing from a generator of the same seed.
std::vector<C> exchangedByHand(std::vector<C> colors, std::uint64_t seed, std::vector<int>& partners) {
    engine::Random random(seed);
    const int n = static_cast<int>(colors.size());
    for (int i = 0; i < n; ++i) {
        int j;
        do j = random.range(n);
        while (j == i);
        partners.push_back(j);
        std::swap(colors[static_cast<std::size_t>(i)], colors[static_cast<std::size_t>(j)]);
    }
    return colors;
}

TEST(SpotOrder, ExchangeFollowsTheDrawsAndKeepsTheColours) {
    const std::vector<C> start = {C::NONE, C::Blue, C::Red, C::Red, C::Green, C::Orange};
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        std::vector<C> colors = start;
        engine::Random random(seed);
        exchangeSpotColors(colors, random);
        std::vector<int> partners;
        EXPECT_EQ(colors, exchangedByHand(start, seed, partners)) << seed;
        // Every spot takes part in at least one exchange: its own turn, with a partner other than itself.
        for (std::size_t i = 0; i < partners.size(); ++i) EXPECT_NE(partners[i], static_cast<int>(i));
        std::vector<C> sortedNow = colors, sortedBefore = start;
        std::sort(sortedNow.begin(), sortedNow.end());
        std::sort(sortedBefore.begin(), sortedBefore.end());
        EXPECT_EQ(sortedNow, sortedBefore) << seed;
    }
}

TEST(SpotOrder, ExchangeMovesTheNoneSpotSomeOfTheTime) {
    int moved = 0;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        std::vector<C> colors = {C::NONE, C::Blue, C::Red, C::Green};
        engine::Random random(seed);
        exchangeSpotColors(colors, random);
        moved += colors[0] != C::NONE ? 1 : 0;
    }
    EXPECT_GT(moved, 30);
    EXPECT_LT(moved, 100);
}

TEST(SpotOrder, ExchangeNeedsTwoSpots) {
    engine::Random random(3);
    std::vector<C> one = {C::NONE};
    exchangeSpotColors(one, random);  // must return, there is no partner to draw
    EXPECT_EQ(one, std::vector<C>{C::NONE});
    std::vector<C> two = {C::NONE, C::Blue};
    exchangeSpotColors(two, random);  // two exchanges of the pair: back where it was
    EXPECT_EQ(two, (std::vector<C>{C::NONE, C::Blue}));
}

}  // namespace
}  // namespace board
