// The random mode in the shipped game: its levels and how they are set up, the score counter and the
// score of a solved level, continue and back, and the star map's shortcut to the mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "flow/awards_panel.h"
#include "flow/counter.h"
#include "flow/counter_pair.h"
#include "flow/menu.h"
#include "game/saved_keys.h"
#include "main_scene_fixture.h"
#include "progress/mode_select.h"
#include "progress/random_mode_button.h"
#include "progress/score_menu.h"
#include "progress/smooth_follow.h"

namespace {

class RandomMode : public MainScene {
protected:
    moonshift::ModeSelect& mode() { return *h.scene->service<moonshift::ProgressTracker>()->randomMode; }
    moonshift::GoToRandomModeButton& shortcut() {
        return *flow->randomModeButton->getComponent<moonshift::GoToRandomModeButton>();
    }
    // The object the camera group glides after. It can be read before the camera gets there, so a
    // test sees the destination in the same step as the tap.
    engine::Object& followTarget() { return *rig->group()->getComponent<moonshift::SmoothFollow>()->target; }
    const engine::TextRenderer& scoreText() { return *hud->counters[0]->text; }

    // A level of the mode from the star map, until its play has begun.
    moonshift::Level& toModeLevel() {
        flow->playMode(mode());
        stepUntil([&] { return flow->level && flow->canPlay() && !flow->busy(); }, 6.0);
        return *flow->level;
    }
};

}  // namespace

TEST_F(RandomMode, ALevelOfTheModeHasNoNameTheEmblemNoDropInTimeFactorTwoAndTheModesCounters) {
    toStarMap();
    game().progress().openRandomMode();
    mode().showLockState();
    const int lastPlayed = store.getInt("LastPlayed", -1);
    flow->playMode(mode());
    ASSERT_NE(flow->curtain(), nullptr);
    EXPECT_FALSE(flow->curtain()->label->object().activeSelf());  // no label for the mode
    EXPECT_EQ(flow->curtain()->firstHalfSprites[0]->color, colorA());
    moonshift::Level& level = toModeLevel();

    EXPECT_TRUE(level.fromMode());
    EXPECT_EQ(flow->mode.get(), &mode());
    EXPECT_EQ(mode().curLevel.get(), &level);
    EXPECT_EQ(flow->levelButton.get(), nullptr);
    EXPECT_EQ(flow->levelName->text, "");
    EXPECT_FALSE(level.dropsRobots());
    EXPECT_FLOAT_EQ(level.timeFactor(), 2.0f);
    EXPECT_EQ(level.stepsFactor(), 0);
    EXPECT_EQ(level.isRandomized(), !level.dontRandomize);
    EXPECT_EQ(level.showsAwards(), mode().randomMode);
    EXPECT_EQ(level.currentSteps(), level.stepsRequired);

    // The emblem stands where a level's planet does.
    const engine::SpriteRenderer* emblem = nullptr;
    for (auto* sprite : level.object().getComponentsInChildren<engine::SpriteRenderer>(true))
        if (sprite->picture == "random-emblem.svg") emblem = sprite;
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(emblem->object().position(), flow->planetPosition->position());

    // TimeAndScore: the score and the time stand alone; the pair is away.
    EXPECT_FALSE(hud->counterPair->object().activeInHierarchy());
    EXPECT_TRUE(hud->counters[0]->object().activeInHierarchy());
    EXPECT_TRUE(hud->counters[1]->object().activeInHierarchy());
    EXPECT_FALSE(hud->counters[2]->object().activeInHierarchy());
    EXPECT_EQ(store.getInt("LastPlayed", -1), lastPlayed);
    EXPECT_FALSE(rig->followsStarMap());
}

TEST_F(RandomMode, TheRestartIsOfferedOnlyInTheRandomModeProper) {
    toStarMap();
    game().progress().openRandomMode();
    mode().showLockState();
    for (bool proper : {true, false}) {
        mode().randomMode = proper;
        moonshift::Level& level = toModeLevel();
        EXPECT_EQ(level.showsAwards(), proper);
        for (const auto& r : flow->levelMenu->restartObjects) EXPECT_EQ(r->activeSelf(), proper) << proper;
        flow->backToStarMap();
        stepUntil([&] { return !flow->busy() && !flow->level; }, 3.0);
    }
}

TEST_F(RandomMode, TheScoreCounterShowsTheSeriesScoreAndASolvedLevelAddsItsScoreOnce) {
    toStarMap();
    game().progress().openRandomMode();
    mode().showLockState();
    const bool firstFinishedBefore = store.hasKey("lA1") && store.getString("lA1")[0] == '1';
    moonshift::Level& level = toModeLevel();
    h.frames(1);
    EXPECT_EQ(scoreText().text, "0");
    game().progress().addRandomScore(42);
    h.frames(1);
    EXPECT_EQ(scoreText().text, "42");

    solveUntilAwards(level);
    const int scored =
        game::Progress::randomScore(level.stepsRequired, {true, level.timeAwardEarned(), level.stepsAwardEarned()});
    EXPECT_GT(scored, level.stepsRequired);
    EXPECT_EQ(mode().score(), 42 + scored);
    h.frames(1);
    EXPECT_EQ(scoreText().text, std::to_string(42 + scored));
    // Nothing is saved for a level of the mode.
    EXPECT_EQ(store.hasKey("lA1") && store.getString("lA1")[0] == '1', firstFinishedBefore);
    EXPECT_EQ(h.scene->service<moonshift::ProgressTracker>()->tallies().completed, 0);

    // Restarted and solved again, the same level scores no more.
    h.seconds(2.5);
    flow->restartLevel();
    stepUntil([&] { return flow->canPlay() && !flow->busy(); }, 6.0);
    ASSERT_EQ(flow->level.get(), &level);
    solveUntilAwards(level);
    EXPECT_EQ(mode().score(), 42 + scored);
}

TEST_F(RandomMode, ContinueDrawsTheNextLevelWithTheScoreAndBackEndsTheSeriesAtTheModesHeight) {
    toStarMap();
    game().progress().openRandomMode();
    mode().showLockState();
    moonshift::Level& first = toModeLevel();
    solveUntilAwards(first);
    const int score = mode().score();
    ASSERT_GT(score, 0);
    h.seconds(2.5);
    engine::Ref<moonshift::Level> before(&first);
    flow->nextLevel();
    ASSERT_NE(flow->curtain(), nullptr);
    EXPECT_FALSE(flow->curtain()->label->object().activeSelf());
    stepUntil([&] { return !before && flow->level && flow->canPlay() && !flow->busy(); }, 6.0);
    ASSERT_TRUE(flow->level);
    EXPECT_TRUE(flow->level->fromMode());
    EXPECT_EQ(mode().levelsPlayed(), 1);
    EXPECT_EQ(mode().score(), score);

    flow->backToStarMap();
    stepUntil([&] { return !flow->busy() && !flow->level; }, 3.0);
    EXPECT_EQ(flow->mode.get(), nullptr);
    EXPECT_NEAR(rig->group()->position().y, mode().object().position().y, 1e-4);
    EXPECT_TRUE(rig->followsStarMap());
    // The next series starts from nothing.
    toModeLevel();
    EXPECT_EQ(mode().score(), 0);
    EXPECT_EQ(mode().levelsPlayed(), 0);
}

// Leaving a series shows what it scored and the best of every series, kept in the store; a series
// that does not beat the best says nothing of a new best.
TEST_F(RandomMode, LeavingASeriesShowsItsScoreAndTheBest) {
    toStarMap();
    game().progress().openRandomMode();
    mode().showLockState();
    moonshift::ScoreMenu& summary = *mode().scoreMenu;
    EXPECT_FALSE(summary.shown());
    struct Series {
        bool solves;
        const char* newBest;  // shown or not
    };
    int best = 0;
    for (const Series series : {Series{true, "shown"}, Series{false, "not shown"}}) {
        moonshift::Level& level = toModeLevel();
        if (series.solves) solveUntilAwards(level);
        const int score = mode().score();
        best = std::max(best, score);
        flow->backToStarMap();
        stepUntil([&] { return !flow->busy() && !flow->level; }, 3.0);
        h.seconds(0.6);
        ASSERT_TRUE(summary.shown());
        EXPECT_EQ(summary.current->text, "Score " + std::to_string(score));
        EXPECT_EQ(summary.best->text, "Best " + std::to_string(best));
        EXPECT_EQ(store.getInt(game::saved::kRandomModeBest, -1), best);
        EXPECT_EQ(summary.furtherTexts[1]->object().activeInHierarchy(), std::string(series.newBest) == "shown");
        EXPECT_NEAR(summary.best->color.a, 1.0f, 1e-4) << "faded in";
        // It stays its while in view beside the mode's button, then goes.
        const engine::Camera& cam = *h.scene->mainCamera();
        EXPECT_LT(std::fabs(summary.object().position().y - cam.object().position().y), cam.halfHeight - 1.6f);
        h.seconds(6.5);
        EXPECT_FALSE(summary.shown());
    }
    EXPECT_GT(best, 0);
}

TEST_F(RandomMode, AStarMapLevelShowsNoScore) {
    toStarMap();
    game().progress().openRandomMode();
    mode().showLockState();
    game().progress().addRandomScore(30);
    int kind = 2;
    while (button(kind).counterType != moonshift::CounterType::TimeAndScore) ++kind;
    unlock(kind);
    toLevel(kind);
    EXPECT_FALSE(hud->counters[0]->object().activeInHierarchy());
    EXPECT_TRUE(hud->counters[1]->object().activeInHierarchy());
}

TEST_F(RandomMode, TheShortcutStaysAwayWhileTheModeIsLocked) {
    toStarMap();
    h.seconds(2.0);
    EXPECT_FALSE(flow->randomModeButton->activeInHierarchy());
    // A locked mode's button answers a tap with its press only.
    rig->jumpTo(mode().object().position());
    h.tapWorld(mode().object().position());
    h.seconds(1.0);
    EXPECT_FALSE(flow->busy());
    EXPECT_EQ(flow->level.get(), nullptr);
}

TEST_F(RandomMode, TheShortcutFadesInOneSecondAfterEachShowingOfTheStarMapWhileTheModeIsOpen) {
    game().progress().openRandomMode();
    mode().showLockState();
    const double t0 = h.now();
    const engine::SpriteRenderer& sprite = *flow->randomModeButton->getComponent<engine::SpriteRenderer>();
    // The star map shows 5.1 s after the start; the shortcut waits 1 s and fades in over 0.5 s.
    const auto first = watch(7.0, t0,
                             {[&] { return flow->randomModeButton->activeInHierarchy(); },
                              [&] { return sprite.color.a > 0; }, [&] { return sprite.color.a >= 1; }});
    ASSERT_TRUE(first[0] && first[1] && first[2]);
    EXPECT_NEAR(*first[1] - *first[0], 1.0, 2 * kFrame);
    EXPECT_NEAR(*first[2] - *first[0], 1.5, 2 * kFrame);

    toLevel(1);
    EXPECT_FALSE(flow->randomModeButton->activeInHierarchy());
    EXPECT_FLOAT_EQ(sprite.color.a, 0);
    flow->backToStarMap();
    const double back = h.now();
    const auto again = watch(4.0, back,
                             {[&] { return flow->randomModeButton->activeInHierarchy(); },
                              [&] { return sprite.color.a > 0; }, [&] { return sprite.color.a >= 1; }});
    ASSERT_TRUE(again[0] && again[1] && again[2]);
    EXPECT_NEAR(*again[1] - *again[0], 1.0, 2 * kFrame);
    EXPECT_NEAR(*again[2] - *again[0], 1.5, 2 * kFrame);
}

TEST_F(RandomMode, TheShortcutGlidesTheMapFromTheBottomAllTheWayUpAndABeyondIsPulledBackOnRelease) {
    game().progress().openRandomMode();
    mode().showLockState();
    toStarMap();
    h.seconds(1.6);
    const float top = mode().object().position().y;
    EXPECT_LT(rig->group()->position().y, 1.0f);  // at the first planet
    h.tapWorld(flow->randomModeButton->position());
    EXPECT_FLOAT_EQ(followTarget().position().y, shortcut().height);
    stepUntil([&] { return std::fabs(rig->group()->position().y - top) < 0.01f; }, 5.0);
    EXPECT_NEAR(shortcut().height, top, 1e-4);

    // A height beyond the map's top border: the camera sets off for it, and the next release of the
    // pointer pulls the target back inside.
    shortcut().height = top + 30;
    h.tapWorld(flow->randomModeButton->position());
    h.seconds(0.3);
    EXPECT_GT(rig->group()->position().y, top + 1);
    const engine::Vec3 sky = flow->randomModeButton->position() + engine::Vec3{-4, -6, 0};
    h.tapWorld(sky);
    EXPECT_FLOAT_EQ(followTarget().position().y, top);
    stepUntil([&] { return std::fabs(rig->group()->position().y - top) < 0.01f; }, 5.0);
}

// The shortcut answers taps only once it can be seen: not in the second before it fades in, and not
// once it is hidden again.
TEST_F(RandomMode, TheShortcutTakesNoTapWhileItIsHidden) {
    game().progress().openRandomMode();
    mode().showLockState();
    // The star map has just been shown: the shortcut waits its second.
    stepUntil([&] { return game().screens().screen() == game::Screen::starMap && !flow->busy(); }, 6.0);
    const float before = followTarget().position().y;
    const engine::SpriteRenderer& sprite = *flow->randomModeButton->getComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(flow->randomModeButton->activeInHierarchy());
    ASSERT_EQ(sprite.color.a, 0);
    h.tapWorld(flow->randomModeButton->position());
    h.frames(1);
    EXPECT_FLOAT_EQ(followTarget().position().y, before) << "tapped before it showed";
    stepUntil([&] { return sprite.color.a >= 1; }, 2.0);
    h.tapWorld(flow->randomModeButton->position());
    EXPECT_FLOAT_EQ(followTarget().position().y, shortcut().height);

    followTarget().setPosition({followTarget().position().x, before, followTarget().position().z});
    shortcut().disableSprite();
    h.tapWorld(flow->randomModeButton->position());
    h.frames(1);
    EXPECT_FLOAT_EQ(followTarget().position().y, before) << "tapped once hidden";
}

TEST_F(RandomMode, AModeWithAnEmptyPoolDropsTheRequestAndTheStarMapStays) {
    toStarMap();
    game().progress().openRandomMode();
    mode().showLockState();
    mode().randomLevels.clear();
    flow->playMode(mode());
    EXPECT_FALSE(flow->busy());
    EXPECT_EQ(flow->curtain(), nullptr);
    EXPECT_TRUE(log.contains("has no level to draw"));
    h.seconds(2.0);
    EXPECT_EQ(flow->level.get(), nullptr);
    EXPECT_TRUE(flow->starMapMenu->object().activeInHierarchy());
    EXPECT_NEAR(rig->group()->position().x, 0, 1e-4);  // still over the map
    EXPECT_TRUE(rig->followsStarMap());                // and the map still drags
}
