// The soak's checks hold through real play and catch a board that broke its rules.
#include <gtest/gtest.h>

#include "../flow/main_scene_fixture.h"
#include "board_checks.h"

namespace {

class BoardChecksOnPlay : public MainScene {
protected:
    soak::BoardChecks checks;
    std::vector<std::string> faults;

    // Steps one frame at a time so that the board is checked after each; faults pile up over the
    // whole test.
    void framesChecked(int n) {
        for (int i = 0; i < n; ++i) {
            h.frames(1);
            for (const std::string& f : checks.check(flow->level.get())) faults.push_back(f);
        }
    }
    // A spot whose robot can move now.
    static int movable(const moonshift::Level& level) {
        // Takes the lowest such spot, or -1 if no robot can move.
        for (int k = 0; k < level.play()->spotCount(); ++k)
            if (level.play()->checkMove(k).moved()) return k;
        return -1;
    }
};

TEST_F(BoardChecksOnPlay, PlayFromStartToSolvedBreaksNothing) {
    toStarMap();
    moonshift::Level& level = toLevel(1);
    // The solution is worked out once, before the first tap.
    for (int k : shortestSolution(level)) {
        tapRobotOn(level, k);
        framesChecked(40);
    }
    EXPECT_TRUE(level.play()->isSolved());
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(BoardChecksOnPlay, TwoMovesThatUndoEachOtherInOneFrameAreSeen) {
    toStarMap();
    moonshift::Level& level = toLevel(1);
    framesChecked(1);
    const int k = movable(level);
    ASSERT_GE(k, 0);
    // Both moves are made on a copy, so the level gets them together with no frame between.
    board::PlayState there = *level.play();
    const int to = there.tryMove(k).to;
    // The robot now stands on `to`, so the second move starts there.
    ASSERT_TRUE(there.tryMove(to).moved());  // and back: the same position, two steps
    level.setPlayState(there);
    framesChecked(1);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "a step was counted without a move");
}

TEST_F(BoardChecksOnPlay, ARobotGoneFromTheBoardIsSeen) {
    toStarMap();
    moonshift::Level& level = toLevel(1);
    framesChecked(1);
    level.robots()[1]->object().destroy();
    framesChecked(1);
    // One lost robot gives two faults, compared in order: its spot joins the free one, 1 + 1 = 2.
    EXPECT_EQ(faults, (std::vector<std::string>{"2 free spots instead of one", "robot 1 on no spot"}));
}

}  // namespace
