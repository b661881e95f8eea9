// A first start played through as a new player plays it: the intro, every tutorial level solved by
// the solver's moves, the return to the intro, the launch countdown, the star map, and a second start that goes
// straight to the star map.
#include <cmath>

#include "flow/countdown_button.h"
#include "game/saved_keys.h"
#include "game_start_fixture.h"
#include "tutorial/tutorial.h"

namespace {

TEST_F(GameStart, AFirstStartLeadsThroughTheIntroAndTheTutorialLevelsToTheStarMap) {
    launch();
    h().seconds(0.6);
    ASSERT_NE(intro(), nullptr);
    engine::Ref<moonshift::TutorialIntro> shown = intro();

    // The opening; its camera rises to the first next button.
    h().seconds(6.6);
    tapIntroNext();
    EXPECT_EQ(shown->nextPart, 1);
    // The rules stay until the player taps on.
    stepUntil([&] { return shown->waitingForTap(); }, 10, "the rules of the first part");
    h().seconds(2);
    tapIntroNext();
    stepUntil([&] { return !shown->busy(); }, 1, "the first part");
    h().seconds(2);
    tapIntroNext();  // the third text may still type: finished, or the next part
    if (shown->nextPart == 1) tapIntroNext();
    ASSERT_EQ(shown->nextPart, 2);
    h().seconds(2);
    tapIntroNext();
    if (shown->nextPart == 2) tapIntroNext();
    ASSERT_EQ(shown->nextPart, 3);

    // The chain of tutorial levels, each solved as soon as play begins.
    std::vector<std::string> levelsPlayed;
    for (int played = 0; played < 5; ++played) {
        stepUntil([&] { return flow()->level && flow()->canPlay() && !flow()->busy(); }, 12,
                  "play in a tutorial level");
        moonshift::Level* level = flow()->level.get();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->isTutorial);
        ASSERT_NE(level->tutorial(), nullptr);
        levelsPlayed.push_back(level->object().name);
        solveLevelOnScreen();
        // The closing text stays 5 s; then the curtain.
        stepUntil([&] { return flow()->busy(); }, 8, "the change after a tutorial level");
    }
    EXPECT_EQ(levelsPlayed.size(), 5u);
    EXPECT_EQ(levelsPlayed.front(), "Level tutorial-1-tap");
    EXPECT_EQ(levelsPlayed.back(), "Level tutorial-5-budgets");

    // Back on the intro, at its first height, for the part after the levels.
    stepUntil([&] { return !flow()->busy(); }, 3, "the return to the intro");
    EXPECT_EQ(flow()->level.get(), nullptr);
    EXPECT_FLOAT_EQ(cameraGroup()->position().x, -150);
    EXPECT_NEAR(cameraGroup()->position().y, shown->position(0), 1e-3);
    EXPECT_EQ(shown->nextPart, 4);
    stepUntil([&] { return !shown->busy(); }, 4, "the part after the levels");
    h().seconds(2);
    tapIntroNext();
    if (shown->nextPart == 4) tapIntroNext();
    ASSERT_EQ(shown->nextPart, 5);
    stepUntil([&] { return !shown->busy(); }, 6, "the last part");
    h().seconds(2);
    // At the launch pad the countdown is the way on: no next button stands there to be tapped in vain.
    const engine::Camera& cam = *h().scene->mainCamera();
    for (const auto* next : shown->object().getComponentsInChildren<moonshift::TextNextButton>())
        EXPECT_GT(std::fabs(next->object().position().y - cam.object().position().y), cam.halfHeight + 0.6f);

    // The launch countdown at the last height: ten taps, the lift-off, then the star map.
    EXPECT_FALSE(store.hasKey(game::saved::kFirstTimeTutorial));
    auto* countdown = shown->object().getComponentInChildren<moonshift::CountdownButton>();
    ASSERT_NE(countdown, nullptr);
    for (int tap = 0; tap < 10; ++tap) {
        h().tapWorld(countdown->object().position());
        h().seconds(0.3);
    }
    EXPECT_TRUE(countdown->launched());
    stepUntil([&] { return store.hasKey(game::saved::kFirstTimeTutorial); }, 12, "the launch's end");
    EXPECT_EQ(store.getInt(game::saved::kFirstTimeTutorial), 1);
    stepUntil([&] { return flow()->busy(); }, 8, "the way to the star map");
    stepUntil([&] { return !flow()->busy(); }, 3, "the star map");
    stepUntil([&] { return !shown; }, 4, "the intro to go");
    EXPECT_FALSE(flow()->busy());
    EXPECT_TRUE(h().scene->service<moonshift::CameraRig>()->followsStarMap());
    EXPECT_NE(cameraGroup()->position().x, -150);

    // A second start goes straight to the star map.
    launch();
    h().seconds(0.6);
    EXPECT_EQ(intro(), nullptr);
    stepUntil([&] { return flow()->busy(); }, 2, "the start-up's change");
    stepUntil([&] { return !flow()->busy(); }, 6, "the star map");  // 1 s, the 4 s glide, the set-up
    h().seconds(0.2);                                               // the star map's set-up takes its 0.1 s
    EXPECT_EQ(intro(), nullptr);
    EXPECT_TRUE(h().scene->service<moonshift::CameraRig>()->followsStarMap());
}

}  // namespace
