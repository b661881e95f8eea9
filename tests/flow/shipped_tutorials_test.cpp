// The shipped tutorial levels: the one about time and steps holds its clock while the player reads its
// texts (robots may move meanwhile) and runs it once the last text stands whole; the first one's hand
// points at the robot to tap next, move after move.
#include <cmath>
#include <vector>

#include "board/robot.h"
#include "board/rules/solve.h"
#include "board/spot.h"
#include "game/level_session.h"
#include "shipped_tutorial_level.h"
#include "tutorial/text_sequence.h"

namespace {

TEST_F(ShippedTutorialLevel, TheClockStandsStillWhileTheTextsAreReadAndRunsOnceTheLastStandsWhole) {
    build("Tutorial Level 5");
    ASSERT_EQ(tutorial->sequences.size(), 3u);
    const float budget = level->timeRequired();

    // The first text lets play begin; the player reads it and the second slowly, tapping on.
    h.seconds(5);
    ASSERT_TRUE(level->session()->tapsAct());
    next->onTap();  // the first is typed by now: on to the second
    ASSERT_EQ(tutorial->current(), 1);
    h.seconds(20);
    EXPECT_EQ(level->currentTime(), budget) << "while the second text is read";
    EXPECT_FALSE(level->timeRunning());
    // The last text: the clock waits for it to stand whole, then runs.
    next->onTap();
    ASSERT_EQ(tutorial->current(), 2);
    h.seconds(0.5);
    ASSERT_FALSE(tutorial->sequences[2]->finished);
    EXPECT_EQ(level->currentTime(), budget);
    double wholeAt = 0;
    for (int frame = 0; frame < 600 && !wholeAt; ++frame) {
        h.frames(1);
        if (tutorial->sequences[2]->finished) wholeAt = h.now();
    }
    ASSERT_GT(wholeAt, 0);
    h.seconds(2);
    EXPECT_TRUE(level->timeRunning());
    EXPECT_NEAR(level->currentTime(), budget - (h.now() - wholeAt), 0.05);
}

// The first tutorial level's hand stands beside the robot whose move comes next, also after the first
// move has emptied the spot it pointed at.
TEST_F(ShippedTutorialLevel, TheFirstLevelsHandPointsAtTheNextRobotAfterEachMove) {
    build("Tutorial Level 1");
    h.seconds(4);  // the first text has typed and shown its hand
    engine::Object* hand = h.scene->find("Hand Hint");
    ASSERT_NE(hand, nullptr);
    const auto besideRobotOn = [&](int spot) {
        const engine::Vec3 d = hand->position() - level->spots[static_cast<std::size_t>(spot)]->object().position();
        return std::fabs(d.x) < 1.5f && std::fabs(d.y) < 1.5f;
    };
    board::SolveOptions options;
    options.wantPath = true;
    const std::vector<int> moves = board::solve(level->board(), level->play()->colorsOnSpots(), options).path;
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_TRUE(besideRobotOn(moves[0]));
    level->tap(*level->robotOn(moves[0]));
    h.seconds(1);
    EXPECT_FALSE(besideRobotOn(moves[0])) << "the hand left the spot the robot has left";
    EXPECT_TRUE(besideRobotOn(moves[1])) << "and points at the robot to tap next";
}

// The next button shows while a tap on it acts, in every tutorial level: while a text types or another
// is to come. Once the last text stands whole it goes: that text stays until the board is solved.
TEST_F(ShippedTutorialLevel, TheNextButtonGoesOnceTheLastTextStandsWhole) {
    for (const char* name :
         {"Tutorial Level 1", "Tutorial Level 2", "Tutorial Level 3", "Tutorial Level 4", "Tutorial Level 5"}) {
        SCOPED_TRACE(name);
        build(name);
        h.frames(1);
        const std::size_t texts = tutorial->sequences.size();
        ASSERT_GE(texts, 1u);
        for (std::size_t shown = 0; shown + 1 < texts; ++shown) {
            for (int frame = 0; frame < 900 && !tutorial->sequences[shown]->finished; ++frame) h.frames(1);
            h.frames(1);
            EXPECT_TRUE(next->object().activeSelf()) << "text " << shown << " has another after it";
            next->onTap();
        }
        moonshift::TextSequence& last = *tutorial->sequences[texts - 1];
        h.frames(1);
        if (!last.finished) {
            EXPECT_TRUE(next->object().activeSelf()) << "the last text still types";
        }
        for (int frame = 0; frame < 900 && !last.finished; ++frame) h.frames(1);
        ASSERT_TRUE(last.finished);
        h.frames(1);
        EXPECT_FALSE(next->object().activeSelf()) << "a tap would do nothing now";
        level->object().destroy();
        h.frames(1);
    }
}

}  // namespace
