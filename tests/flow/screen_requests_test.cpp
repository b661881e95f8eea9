// Changes of screen asked for while another one runs: they wait for it and then run, or are refused
// with the reason in the log, never dropped in silence; the game's own requests always get through.
#include <gtest/gtest.h>

#include <string>

#include "main_scene_fixture.h"
#include "progress/progress_tracker.h"

namespace {

using Verdict = game::ScreenDecision::Verdict;

TEST_F(MainScene, APlanetTappedDuringTheOpeningGlideOpensWhenTheGlideEnds) {
    h.seconds(2.0);  // the camera glides to the planet played last
    ASSERT_TRUE(flow->busy());
    ASSERT_EQ(flow->level.get(), nullptr);
    h.tapWorld(button(1).object().position());
    h.frames(2);
    EXPECT_EQ(flow->level.get(), nullptr);  // not yet: the glide goes on
    EXPECT_TRUE(log.contains("screen change \"open a level\" waits"));
    stepUntil([&] { return flow->canPlay() && !flow->busy(); }, 8.0);
    ASSERT_NE(flow->level.get(), nullptr);
    EXPECT_EQ(flow->levelButton.get(), &button(1));
}

TEST_F(MainScene, TheGamesNextLevelAskedDuringARestartRunsWhenTheRestartEnds) {
    // As the tutorial chain asks for its next level by itself: here on planet 1, planet 2 open.
    toStarMap();
    unlock(2);
    toLevel(1);
    ASSERT_TRUE(flow->restartLevel().started());
    h.seconds(0.2);
    flow->continueTutorial();
    EXPECT_EQ(game().screens().waiting()->kind, game::ScreenRequest::Kind::nextLevel);
    // A player's tap cannot push the game's request out.
    EXPECT_EQ(flow->backToStarMap().verdict, Verdict::refused);
    stepUntil([&] { return flow->levelButton.get() == &button(2) && flow->canPlay() && !flow->busy(); }, 10.0);
    EXPECT_EQ(flow->levelButton.get(), &button(2));
}

TEST_F(MainScene, ARequestThatNoLongerAppliesIsRefusedWithItsReason) {
    toStarMap();
    toLevel(1);
    ASSERT_TRUE(flow->backToStarMap().started());
    EXPECT_EQ(flow->restartLevel().verdict, Verdict::queued);
    stepUntil([&] { return !flow->busy(); }, 5.0);
    EXPECT_EQ(flow->level.get(), nullptr);
    EXPECT_TRUE(
        log.contains("screen change \"restart the level\" refused: cannot restart the level from the star map"));
    // Nothing waits any more: the star map takes the next tap at once.
    EXPECT_TRUE(flow->play(button(1)).started());
}

}  // namespace
