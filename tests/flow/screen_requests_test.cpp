// Changes of screen asked for while another one runs: they wait for it and then run, or are refused
// with the reason in the log, never dropped in silence; the game's own requests always get through.
#include <gtest/gtest.h>

#include <string>

#include "main_scene_fixture.h"
#include "progress/progress_tracker.h"

namespace {

using Verdict = game::ScreenDecision::Verdict;

int buttonClicks(engine::HeadlessHarness& h) {
    int n = 0;
    for (const auto& e : h.audio().effects())
        if (e.clip.rfind("button-", 0) == 0) ++n;
    return n;
}

TEST_F(MainScene, APlanetTappedDuringTheOpeningGlideOpensWhenTheGlideEnds) {
    store.setInt("LastPlayed", 5);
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

TEST_F(MainScene, AWaitingTapKeepsItsPlanetDownAndATapThatWouldBeRefusedShowsNoPress) {
    store.setInt("LastPlayed", 5);
    unlock(2);
    h.seconds(2.0);
    ASSERT_TRUE(flow->busy());
    moonshift::LevelButton& first = button(1);
    moonshift::LevelButton& second = button(2);
    const float rest = first.object().localPosition.y;
    h.tapWorld(first.object().position());
    h.seconds(0.5);
    EXPECT_EQ(buttonClicks(h), 1);
    EXPECT_TRUE(first.isHeldForItsChange());
    EXPECT_NEAR(first.object().localPosition.y, rest - 0.135f, 1e-4) << "down while its level waits";

    // Planet 2, and planet 1 again: the machine would refuse both (a change already waits), so
    // neither press is taken.
    const float secondRest = second.object().localPosition.y;
    for (moonshift::LevelButton* b : {&second, &first}) {
        h.tapWorld(b->object().position());
        h.seconds(0.4);
    }
    EXPECT_EQ(buttonClicks(h), 1);
    EXPECT_FLOAT_EQ(second.object().localPosition.y, secondRest);
    EXPECT_TRUE(log.contains("button \"" + second.object().name + "\": the press is not taken: another change"));

    // The glide ends, planet 1's change begins: it comes back up as the curtain closes.
    stepUntil([&] { return !first.isHeldForItsChange(); }, 4.0);
    EXPECT_TRUE(flow->busy());
    EXPECT_EQ(game().screens().underWay()->kind, game::ScreenRequest::Kind::openLevel);
    h.seconds(0.35);
    EXPECT_NEAR(first.object().localPosition.y, rest, 1e-4);
    stepUntil([&] { return flow->canPlay() && !flow->busy(); }, 6.0);
    EXPECT_EQ(flow->levelButton.get(), &first);
}

TEST_F(MainScene, ACameraAlreadyWhereTheStartGlidesTakesATapOnAPlanetAtOnce) {
    // No planet played yet: the start goes to planet 1, where the camera stands from the start.
    h.seconds(1.2);
    EXPECT_FALSE(flow->busy());
    EXPECT_TRUE(log.contains("no glide"));
    EXPECT_TRUE(rig->followsStarMap());
    h.tapWorld(button(1).object().position());
    h.frames(2);
    EXPECT_TRUE(flow->busy());
    EXPECT_EQ(game().screens().underWay()->kind, game::ScreenRequest::Kind::openLevel);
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
