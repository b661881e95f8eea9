// The start position: switchRobots turn by turn, and when arrangeRobots uses the fixed layout.
#include "board/rules/shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/platform/log.h"

namespace board {
namespace {

using C = ColorType;

// Checks switchRobots against a second, hand-written shuffle and arrangeRobots against a table of
// layouts, on boards that carry colours but no links. Each shuffle test starts from
// solvedPlacement with a freshly seeded Random; switchRobots changes that placement in place and
// logs one line per turn, so the line count tells which turn ended it. The LogCapture has to exist
// before the call to catch those lines.
Board boardOf(std::vector<C> colors) {
    Board b;
    for (C color : colors) b.spots.push_back({color, {}, {}});
    return b;
}

// switchRobots written out again from its description, with its own bookkeeping of which robot
// stands where (robots named by their robot, coloured like the spot they were made for).
struct HandShuffle {
    RobotOnSpot position;
    int turnsLogged = 0;
};
HandShuffle shuffleByHand(const std::vector<C>& colors, std::uint64_t seed) {
    engine::Random random(seed);
    const int n = static_cast<int>(colors.size());
    HandShuffle out{solvedPlacement(n), 0};
    auto colorOfPiece = [&](int robot) { return colors[static_cast<std::size_t>(robot)]; };
    for (int i = 0; i < n; ++i) {
        ++out.turnsLogged;
        int a;
        // Needs at least two spots, or a could never differ from i. Redraws use up random numbers
        // too, so both shuffles must redraw alike to stay in step.
        do a = random.range(n);
        while (a == i);
        int& onA = out.position[static_cast<std::size_t>(a)];
        int& onI = out.position[static_cast<std::size_t>(i)];
        // Ends the shuffle with nothing moved, though the turn is already counted, just as
        // switchRobots logs a turn that stops early.
        if (onA == kNoRobot) break;
        // The robot on a fills the free spot i. On five spots, turn 0 drawing a = 2 turns {free,
        // 1, 2, 3, 4} into {2, 1, free, 3, 4}.
        if (onI == kNoRobot) {
            onI = onA;
            onA = kNoRobot;
            continue;
        }
        // Stops before a swap that would put either robot on a spot of its own colour. If spots 1
        // and 3 are both Blue and hold their own robots, turn 1 drawing a = 3 ends here.
        if (colors[static_cast<std::size_t>(a)] == colorOfPiece(onI)) break;
        if (colors[static_cast<std::size_t>(i)] == colorOfPiece(onA)) break;
        std::swap(onA, onI);
    }
    return out;
}

TEST(Shuffle, SwitchRobotsMatchesItsDescriptionTurnByTurn) {
    engine::Random boards(5);
    for (int round = 0; round < 400; ++round) {
        const int n = boards.range(2, 10);
        std::vector<C> colors(static_cast<std::size_t>(n));
        colors[0] = C::NONE;
        // With three colours, more than three robots must repeat one, which brings the same-colour
        // stops into play.
        for (int k = 1; k < n; ++k) colors[static_cast<std::size_t>(k)] = static_cast<C>(1 + boards.range(3));
        std::sort(colors.begin(), colors.end(), [](C a, C b) { return static_cast<int>(a) < static_cast<int>(b); });
        const Board b = boardOf(colors);
        const std::uint64_t seed = static_cast<std::uint64_t>(round) + 1;

        RobotOnSpot position = solvedPlacement(n);
        engine::LogCapture log;
        engine::Random random(seed);
        switchRobots(b, position, random);
        // The same seed gives both shuffles the same draws, so any difference comes from the
        // rules.
        const HandShuffle expected = shuffleByHand(colors, seed);

        ASSERT_EQ(position, expected.position) << "round " << round;
        ASSERT_EQ(static_cast<int>(log.lines().size()), expected.turnsLogged) << "round " << round;
        for (std::size_t t = 0; t < log.lines().size(); ++t) EXPECT_EQ(log.lines()[t], std::to_string(t + 1));
        EXPECT_TRUE(isValidPlacement(position));
        EXPECT_GE(expected.turnsLogged, 1);
        EXPECT_LE(expected.turnsLogged, n);
    }
}

TEST(Shuffle, TurnZeroAlwaysCompletesAndFillsTheNoneSpot) {
    const Board b = boardOf({C::NONE, C::Blue, C::Red, C::Green, C::Orange});
    int stoppedInTurnOne = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        RobotOnSpot position = solvedPlacement(b.size());
        engine::LogCapture log;
        engine::Random random(seed);
        switchRobots(b, position, random);
        ASSERT_GE(log.lines().size(), 2u) << seed;  // turn 0 never ends the shuffle
        if (log.lines().size() == 2) {
            // Turn 1 ended it, so the robot turn 0 moved onto the NONE spot is still there.
            ++stoppedInTurnOne;
            EXPECT_NE(position[0], kNoRobot) << seed;
        }
    }
    // All colours differ, so turn 1 ends only by drawing the free spot: turn 0 must have emptied a
    // spot other than 1 (3 in 4) and turn 1 must pick it (1 in 4), about 37 of 200 seeds.
    EXPECT_GT(stoppedInTurnOne, 10);
}

// Each draw has a single choice here: turn 0 moves the robot from spot 1 to spot 0, turn 1 moves
// it back, and the loop is over.
TEST(Shuffle, TwoSpotsAlwaysStartSolved) {
    const Board b = boardOf({C::NONE, C::Blue});
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        RobotOnSpot position = solvedPlacement(2);
        engine::LogCapture log;
        engine::Random random(seed);
        switchRobots(b, position, random);
        EXPECT_EQ(position, solvedPlacement(2));
        EXPECT_EQ(log.lines(), (std::vector<std::string>{"1", "2"}));
    }
}

TEST(Shuffle, ShufflesReachManyDifferentStarts) {
    const Board b = boardOf({C::NONE, C::Blue, C::Red, C::Green, C::Orange, C::White});
    std::set<RobotOnSpot> starts;
    engine::LogCapture quiet;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        RobotOnSpot position = solvedPlacement(b.size());
        engine::Random random(seed);
        switchRobots(b, position, random);
        starts.insert(position);
    }
    EXPECT_GT(starts.size(), 30u);
}

TEST(ArrangeRobots, UsesTheLayoutOnlyWhenNotRandomisedAndUsable) {
    const Board b = boardOf({C::NONE, C::Blue, C::Red, C::Green});
    const StartLayout layout = {3, 2, 1, 0};
    struct Case {
        const char* name;
        StartLayout layout;
        bool randomize;
        bool fromLayout;
    };
    const Case cases[] = {
        {"usable layout", layout, false, true},
        {"randomised level ignores its layout", layout, true, false},
        {"one entry short: shuffled", {3, 2, 1}, false, false},
        {"no layout: shuffled", {}, false, false},
        {"long enough but a base twice: shuffled", {3, 2, 2, 0}, false, false},
    };
    for (const Case& c : cases) {
        // A new capture per case keeps the turn lines of one shuffle from counting for the next
        // case.
        engine::LogCapture log;
        engine::Random random(11);
        const StartPlacement start = arrangeRobots(b, c.layout, c.randomize, random);
        EXPECT_EQ(start.fromStartLayout, c.fromLayout) << c.name;
        EXPECT_TRUE(isValidPlacement(start.robotOnSpot)) << c.name;
        // The shuffle logs its turns; the layout does not.
        EXPECT_EQ(log.contains("1"), !c.fromLayout) << c.name;
    }
    engine::Random random(1);
    engine::LogCapture quiet;
    // The free spot of a layout need not be the NONE spot.
    EXPECT_EQ(arrangeRobots(b, layout, false, random).robotOnSpot, (RobotOnSpot{3, 2, 1, kNoRobot}));
}

}  // namespace
}  // namespace board
