// From a level file to the rules' board: sorting by colour, connections by sorted index, the start.
#include "board/rules/level_board.h"

#include <gtest/gtest.h>

#include "board/rules/level_loader.h"
#include "engine/platform/log.h"

namespace board {
namespace {

using C = ColorType;

const char* const kLevel = R"({
  "normalLineColor": "White",
  "bases": [
    {"id": "r1", "position": [-3, 3], "color": "Red", "connectionsToBases": ["b1", "home"], "basesColor": ["Red", "NONE"]},
    {"id": "b1", "position": [0, 3], "color": "Blue", "connectionsToBases": ["r1", "home"]},
    {"id": "home", "position": [3, 3], "color": "NONE", "connectionsToBases": ["r1", "b1", "b2"]},
    {"id": "b2", "position": [0, 0], "color": "Blue", "connectionsToBases": ["home"]},
    {"id": "r2", "position": [3, 0], "color": "Red", "connectionsToBases": ["b2"]}
  ]
})";

TEST(LevelBoard, SortedByColourWithConnectionsRenumbered) {
    const LevelData level = loadLevel(kLevel, "sort.json");
    engine::Random random(1);
    const SortedLevel sorted = sortSpots(level, false, random);
    // NONE first, then the blues in file order, then the reds in file order.
    EXPECT_EQ(sorted.levelIndexOf, (std::vector<int>{2, 1, 3, 0, 4}));
    EXPECT_EQ(sorted.index, (std::vector<int>{3, 1, 0, 2, 4}));
    const Board& b = sorted.board;
    ASSERT_EQ(b.size(), 5);
    EXPECT_EQ(b.spots[0].color, C::NONE);
    EXPECT_EQ(b.spots[0].linesTo, (std::vector<int>{3, 1, 2}));  // r1, b1, b2
    EXPECT_EQ(b.spots[3].linesTo, (std::vector<int>{1, 0}));     // r1 -> b1, home
    EXPECT_EQ(b.spots[3].lineColors, (std::vector<C>{C::Red, C::NONE}));
    EXPECT_EQ(b.spots[4].linesTo, (std::vector<int>{2}));  // r2 -> b2
    for (std::size_t k = 0; k < sorted.levelIndexOf.size(); ++k)
        EXPECT_EQ(sorted.index[static_cast<std::size_t>(sorted.levelIndexOf[k])], static_cast<int>(k));
}

TEST(LevelBoard, RandomisingExchangesColoursButKeepsTheBoardsLinks) {
    const LevelData level = loadLevel(kLevel, "sort.json");
    int noneMoved = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        engine::Random random(seed);
        const SortedLevel sorted = sortSpots(level, true, random);
        const Board& b = sorted.board;
        EXPECT_EQ(b.spots[0].color, C::NONE);
        noneMoved += level.spots[static_cast<std::size_t>(sorted.levelIndexOf[0])].id != "home" ? 1 : 0;
        for (int k = 0; k < b.size(); ++k) {
            // Each sorted spot keeps the links its file spot has, renumbered.
            const LevelSpot& from =
                level.spots[static_cast<std::size_t>(sorted.levelIndexOf[static_cast<std::size_t>(k)])];
            ASSERT_EQ(b.spots[static_cast<std::size_t>(k)].linesTo.size(), from.linesTo.size());
            for (std::size_t j = 0; j < from.linesTo.size(); ++j)
                EXPECT_EQ(
                    sorted.levelIndexOf[static_cast<std::size_t>(b.spots[static_cast<std::size_t>(k)].linesTo[j])],
                    from.linesTo[j]);
        }
    }
    EXPECT_GT(noneMoved, 10);  // the empty home moves to another spot on many seeds
}

TEST(LevelBoard, DontRandomizeWinsOverTheButton) {
    LevelData level = loadLevel(kLevel, "sort.json");
    EXPECT_TRUE(effectiveRandomize(level, true));
    EXPECT_FALSE(effectiveRandomize(level, false));
    level.dontRandomize = true;
    EXPECT_FALSE(effectiveRandomize(level, true));
}

TEST(LevelBoard, StartUsesTheLayoutOrTheShuffleOnTheSameGenerator) {
    LevelData level = loadLevel(kLevel, "sort.json");
    level.startLayout = {4, 2, 1, 0, 3};
    engine::LogCapture quiet;
    engine::Random random(9);
    const LevelStart fixed = prepareLevelStart(level, false, random);
    EXPECT_TRUE(fixed.start.fromStartLayout);
    // Sorted: home, b1, b2, r1, r2. Free r2; blue robot 1 on b2, blue robot 2 on b1, red robot 3 on home, red robot 4
    // on r1.
    EXPECT_EQ(fixed.colorsOnSpots, (std::vector<std::int32_t>{2, 1, 1, 2, 0}));

    engine::Random a(9), b(9);
    const LevelStart shuffledA = prepareLevelStart(level, true, a);
    const LevelStart shuffledB = prepareLevelStart(level, true, b);
    EXPECT_FALSE(shuffledA.start.fromStartLayout);
    EXPECT_EQ(shuffledA.colorsOnSpots, shuffledB.colorsOnSpots);  // one seed, one start
}

}  // namespace
}  // namespace board
