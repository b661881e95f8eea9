// Every level of the shipped star map builds in the play scene from its button and lets play begin;
// the first planets give a new player time enough.
#include <gtest/gtest.h>

#include <vector>

#include "audio/audio_components.h"
#include "board/board_components.h"
#include "board/level.h"
#include "board/level_template.h"
#include "board/robot.h"
#include "board/rules/solve.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "flow/flow_components.h"
#include "flow/screen_flow.h"
#include "game/level_session.h"
#include "progress/level_button.h"
#include "progress/progress_components.h"
#include "progress/progress_tracker.h"
#include "tutorial/tutorial_components.h"

namespace {

// The play scene with the shipped star map in it, as the game has them.
class ShippedStarMapLevels : public ::testing::Test {
protected:
    engine::HeadlessHarness h{MOONSHIFT_DATA_DIR};
    engine::LogCapture log;
    moonshift::ScreenFlow* manager = nullptr;

    ShippedStarMapLevels() {
        moonshift::registerBoardComponents(h.registry);
        moonshift::registerAudioComponents(h.registry);
        moonshift::registerProgressComponents(h.registry);
        moonshift::registerTutorialComponents(h.registry);
        moonshift::registerFlowComponents(h.registry);
        engine::random().reseed(7);
        h.templates->loadScene("scenes/level-play.json", *h.scene);
        engine::instantiate(*h.scene, h.templates->get("scenes/starmap.json", "StarMap"));
        h.frames(1);
        manager = h.scene->service<moonshift::ScreenFlow>();
    }

    // The button's level, built as the screen flow spawns a planet's level.
    moonshift::Level& build(const moonshift::LevelButton& button, engine::Vec3 at = {}, float turn = 0) {
        moonshift::Level& level = moonshift::instantiateLevel(*h.scene, button.levelTemplate, at, turn);
        level.setHost(*manager);
        level.origin = game::LevelOrigin::planet(button.levelNumber);
        level.setValues(button.parameters());
        level.buildLevel();
        return level;
    }
};

}  // namespace

TEST_F(ShippedStarMapLevels, EveryButtonsLevelBuildsWithItsParametersAndPlayBegins) {
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(h.scene->service<moonshift::ProgressTracker>(), nullptr);
    const engine::Object* at = manager->levelSpot.get();
    for (const auto& ref : h.scene->service<moonshift::ProgressTracker>()->levelButtons) {
        moonshift::LevelButton* button = ref.get();
        if (!button) continue;
        moonshift::Level& level = build(*button, at ? at->position() : engine::Vec3{}, at ? at->rotation() : 0);
        EXPECT_EQ(level.isRandomized(), button->randomize && !level.dontRandomize) << button->levelNumber;
        EXPECT_EQ(level.stepsFactor(), button->stepsFactor) << button->levelNumber;
        EXPECT_EQ(level.currentSteps(), level.stepsRequired + button->stepsFactor) << button->levelNumber;
        EXPECT_GE(level.timeRequired(), 5.0f) << button->levelNumber;
        h.loop->run(3.5, 0.05f);  // coarse frames: only the start of play matters here
        ASSERT_NE(level.session(), nullptr) << button->levelFile;
        EXPECT_TRUE(level.session()->tapsAct()) << button->levelNumber << " " << button->levelFile;
        // A tutorial's clock waits until its texts have been read.
        EXPECT_EQ(level.timeRunning(), !button->isTutorial) << button->levelNumber << " " << button->levelFile;
        level.object().destroy();
        h.frames(1);
    }
}

// A new player looks at the board for 5 s once the clock runs, then takes 2.5 s over each of the
// fewest moves: the first ten planets' time budgets leave room for that.
TEST_F(ShippedStarMapLevels, TheFirstTenTimeBudgetsAreReachedByAPlayerWhoFirstLooksFiveSeconds) {
    const moonshift::ProgressTracker& progress = *h.scene->service<moonshift::ProgressTracker>();
    for (int number = 1; number <= 10; ++number) {
        const moonshift::LevelButton* button = progress.levelButton(number);
        ASSERT_NE(button, nullptr) << number;
        moonshift::Level& level = build(*button);
        for (int frame = 0; frame < 600 && !level.timeRunning(); ++frame) h.frames(1);
        ASSERT_TRUE(level.timeRunning()) << number;
        h.seconds(5);
        board::SolveOptions options;
        options.wantPath = true;
        const std::vector<int> moves = board::solve(level.board(), level.play()->colorsOnSpots(), options).path;
        ASSERT_EQ(static_cast<int>(moves.size()), level.stepsRequired) << number;
        for (const int spot : moves) {
            h.seconds(2.5);
            moonshift::Robot* robot = level.robotOn(spot);
            ASSERT_NE(robot, nullptr) << number;
            level.tap(*robot);
        }
        ASSERT_TRUE(level.hasEnded()) << number;
        EXPECT_TRUE(level.timeAwardEarned()) << "level " << number << " (" << button->levelFile
                                             << "): " << level.timeRequired() << " s for " << moves.size() << " moves";
        level.object().destroy();
        h.frames(1);
    }
}
