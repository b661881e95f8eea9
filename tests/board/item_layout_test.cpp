// Fixed starting layouts and the slot-per-base position.
#include "board/rules/item_layout.h"

#include <gtest/gtest.h>

#include "board/rules/placement.h"

namespace board {
namespace {

using C = ColorType;

Board boardOf(std::vector<C> colors) {
    Board b;
    for (C color : colors) b.bases.push_back({color, {}, {}});
    return b;
}

TEST(ItemLayout, UsableLayoutPlacesEachSlotOnItsBase) {
    // Free base 2; slot 1 on base 0, slot 2 on base 3, slot 3 on base 1.
    const auto slots = applyItemLayout({2, 0, 3, 1}, 4);
    ASSERT_TRUE(slots);
    EXPECT_EQ(*slots, (SlotOnBase{1, 3, kNoSlot, 2}));
    EXPECT_TRUE(isValidPlacement(*slots));
    EXPECT_EQ(freeBaseOf(*slots), 2);
}

TEST(ItemLayout, TableOfLayoutsThatAreNotUsed) {
    struct Case {
        const char* name;
        ItemLayout layout;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one entry short (the game ignores it)", {0, 1, 2}},
        {"a base named twice", {0, 1, 1, 3}},
        {"an index past the bases", {0, 1, 2, 4}},
        {"a negative index", {-1, 1, 2, 3}},
    };
    for (const Case& c : cases) EXPECT_FALSE(applyItemLayout(c.layout, 4)) << c.name;
    EXPECT_FALSE(isLongEnoughLayout({0, 1, 2}, 4));
    EXPECT_TRUE(isLongEnoughLayout({0, 1, 2, 3, 9}, 4));
    // Longer than the board: its first entries decide.
    EXPECT_EQ(applyItemLayout({3, 2, 1, 0, 7}, 4), (SlotOnBase{3, 2, 1, kNoSlot}));
}

TEST(Placement, SolvedPlacementAndColours) {
    const Board b = boardOf({C::NONE, C::Blue, C::Red, C::Blue});
    const SlotOnBase solved = solvedPlacement(4);
    EXPECT_EQ(solved, (SlotOnBase{kNoSlot, 1, 2, 3}));
    EXPECT_TRUE(isFinished(b, solved));
    EXPECT_EQ(numberOfMatches(b, solved), 3);
    EXPECT_EQ(colorsOnBases(b, solved), (std::vector<std::int32_t>{0, 1, 2, 1}));

    const SlotOnBase moved = {2, 1, kNoSlot, 3};  // red piece on the NONE base
    EXPECT_FALSE(isFinished(b, moved));
    EXPECT_EQ(numberOfMatches(b, moved), 2);
    EXPECT_EQ(colorsOnBases(b, moved), (std::vector<std::int32_t>{2, 1, 0, 1}));
}

TEST(Placement, InvalidPlacementsAreRecognised) {
    EXPECT_FALSE(isValidPlacement({kNoSlot, kNoSlot, 2}));  // two free
    EXPECT_FALSE(isValidPlacement({1, 2, 2}));              // none free, slot twice
    EXPECT_FALSE(isValidPlacement({kNoSlot, 0, 2}));        // the placeholder slot on the board
    EXPECT_FALSE(isValidPlacement({kNoSlot, 5, 2}));        // no such slot
    EXPECT_EQ(freeBaseOf({1, 2}), -1);
}

}  // namespace
}  // namespace board
