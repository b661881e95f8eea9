// Fixed starting layouts and the robot-per-spot position.
#include "board/rules/start_layout.h"

#include <gtest/gtest.h>

#include "board/rules/placement.h"

namespace board {
namespace {

using C = ColorType;

Board layoutBoardOf(std::vector<C> colors) {
    Board b;
    for (C color : colors) b.spots.push_back({color, {}, {}});
    return b;
}

TEST(StartLayout, UsableLayoutPlacesEachRobotOnItsSpot) {
    // Free spot 2; robot 1 on spot 0, robot 2 on spot 3, robot 3 on spot 1.
    const auto robots = applyStartLayout({2, 0, 3, 1}, 4);
    ASSERT_TRUE(robots);
    EXPECT_EQ(*robots, (RobotOnSpot{1, 3, kNoRobot, 2}));
    EXPECT_TRUE(isValidPlacement(*robots));
    EXPECT_EQ(freeSpotOf(*robots), 2);
}

TEST(StartLayout, TableOfLayoutsThatAreNotUsed) {
    struct Case {
        const char* name;
        StartLayout layout;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one entry short (the game ignores it)", {0, 1, 2}},
        {"a base named twice", {0, 1, 1, 3}},
        {"an index past the bases", {0, 1, 2, 4}},
        {"a negative index", {-1, 1, 2, 3}},
    };
    for (const Case& c : cases) EXPECT_FALSE(applyStartLayout(c.layout, 4)) << c.name;
    EXPECT_FALSE(isLongEnoughLayout({0, 1, 2}, 4));
    EXPECT_TRUE(isLongEnoughLayout({0, 1, 2, 3, 9}, 4));
    // Longer than the board: its first entries decide.
    EXPECT_EQ(applyStartLayout({3, 2, 1, 0, 7}, 4), (RobotOnSpot{3, 2, 1, kNoRobot}));
}

TEST(Placement, SolvedPlacementAndColours) {
    const Board b = layoutBoardOf({C::NONE, C::Blue, C::Red, C::Blue});
    const RobotOnSpot solved = solvedPlacement(4);
    EXPECT_EQ(solved, (RobotOnSpot{kNoRobot, 1, 2, 3}));
    EXPECT_TRUE(allHome(b, solved));
    EXPECT_EQ(robotsHome(b, solved), 3);
    EXPECT_EQ(colorsOnSpots(b, solved), (std::vector<std::int32_t>{0, 1, 2, 1}));

    const RobotOnSpot moved = {2, 1, kNoRobot, 3};  // red robot on the NONE spot
    EXPECT_FALSE(allHome(b, moved));
    EXPECT_EQ(robotsHome(b, moved), 2);
    EXPECT_EQ(colorsOnSpots(b, moved), (std::vector<std::int32_t>{2, 1, 0, 1}));
}

TEST(Placement, InvalidPlacementsAreRecognised) {
    EXPECT_FALSE(isValidPlacement({kNoRobot, kNoRobot, 2}));  // two free
    EXPECT_FALSE(isValidPlacement({1, 2, 2}));                // none free, robot twice
    EXPECT_FALSE(isValidPlacement({kNoRobot, 0, 2}));         // the placeholder robot on the board
    EXPECT_FALSE(isValidPlacement({kNoRobot, 5, 2}));         // no such robot
    EXPECT_EQ(freeSpotOf({1, 2}), -1);
}

}  // namespace
}  // namespace board
