// The move rule: connections, one-way links, coloured connections, a spot listed twice.
#include "board/rules/move_rule.h"

#include <gtest/gtest.h>

namespace board {
namespace {

using C = ColorType;

// One question to the rule: may a robot of colour robot go from spot 0, which is built from the
// from field, to freeSpot? The robot's colour is given apart from the spot's own, so the two can
// differ.
struct MoveCase {
    const char* name;
    BoardSpot from;
    int freeSpot;
    C robot;
    bool allowed;
};

TEST(MoveRule, TableOfCases) {
    const MoveCase cases[] = {
        {"open list lets every colour pass", {C::Red, {1, 2}, {}}, 2, C::Blue, true},
        {"not listed", {C::Red, {1}, {}}, 2, C::Red, false},
        {"NONE entry is open", {C::Red, {1, 2}, {C::Blue, C::NONE}}, 2, C::Green, true},
        {"coloured entry admits its colour", {C::Red, {1, 2}, {C::NONE, C::Green}}, 2, C::Green, true},
        {"coloured entry refuses others", {C::Red, {1, 2}, {C::NONE, C::Green}}, 2, C::Red, false},
        {"listed twice: first entry refuses", {C::Red, {2, 2}, {C::Blue, C::NONE}}, 2, C::Red, false},
        {"listed twice: first entry admits", {C::Red, {2, 2}, {C::NONE, C::Blue}}, 2, C::Red, true},
        {"short basesColor counts as NONE", {C::Red, {1, 2}, {C::Blue}}, 2, C::Red, true},
        {"a base never moves into itself", {C::Red, {0}, {}}, 0, C::Red, false},
    };
    for (const MoveCase& c : cases) {
        Board b;
        // Spots 1 and 2 have no lines of their own, so the answer rests on spot 0 alone. In the
        // short basesColor case, target 2 sits at index 1 of {1, 2}, past the end of {Blue}, and
        // so counts as NONE and lets Red through.
        b.spots = {c.from, {C::NONE, {}, {}}, {C::Blue, {}, {}}};
        EXPECT_EQ(canMoveToFree(b, 0, c.freeSpot, c.robot), c.allowed) << c.name;
    }
}

TEST(MoveRule, OneWayConnectionWorksOnlyInItsDirection) {
    Board b;
    b.spots = {{C::NONE, {1}, {}}, {C::Red, {}, {}}};  // 0 lists 1, 1 does not list 0
    EXPECT_TRUE(canMoveToFree(b, 0, 1, C::Red));
    EXPECT_FALSE(canMoveToFree(b, 1, 0, C::Red));
}

TEST(MoveRule, OnlyTheFirstListingOfTheFreeSpotCounts) {
    Board b;
    b.spots = {{C::Red, {1, 1}, {C::Blue, C::Red}}, {C::NONE, {}, {}}};
    EXPECT_FALSE(canMoveToFree(b, 0, 1, C::Red));
    // The 1 here is an index into the spot's list of lines, not a spot number.
    EXPECT_TRUE(isLineColor(b.spots[0], 1, C::Red));  // the second listing would admit the robot
    EXPECT_EQ(firstConnectionIndex(b.spots[0], 1), 0);
    // Spot 7 is not listed, which gives -1 rather than an index.
    EXPECT_EQ(firstConnectionIndex(b.spots[0], 7), -1);
}

TEST(MoveRule, OutOfRangeSpotsNeverMove) {
    Board b;
    b.spots = {{C::Red, {1}, {}}, {C::NONE, {0}, {}}};
    // The board has spots 0 and 1 only. A start below it, a target past it and a start past it
    // must each give a plain false.
    EXPECT_FALSE(canMoveToFree(b, -1, 1, C::Red));
    EXPECT_FALSE(canMoveToFree(b, 0, 5, C::Red));
    EXPECT_FALSE(canMoveToFree(b, 3, 1, C::Red));
}

}  // namespace
}  // namespace board
