// Every level of the shipped star map builds in the play scene from its button and lets play begin.
#include <gtest/gtest.h>

#include "game/level_session.h"

#include "board/level.h"
#include "board/level_template.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "flow/camera_rig.h"
#include "flow/hud.h"
#include "flow/screen_flow.h"
#include "progress/level_button.h"
#include "progress/progress_tracker.h"
#include "scene/board_components.h"
#include "scene/progress_components.h"
#include "scene/tutorial_components.h"

// Puts the star map into the loaded play scene, then walks the tracker's buttons and builds, plays
// and destroys one level for each button in that same scene. Each level gets its host, origin and
// values before buildLevel, and the expectations compare what it reports afterwards with the
// button's own fields. The loop needs both the screen flow and the tracker, so a missing one ends
// the test before it starts.
TEST(ShippedStarMapLevels, EveryButtonsLevelBuildsWithItsParametersAndPlayBegins) {
    engine::HeadlessHarness h(MOONSHIFT_DATA_DIR);
    registerBoardComponents(h.registry);
    registerProgressComponents(h.registry);
    registerTutorialComponents(h.registry);
    engine::LogCapture log;
    // A fixed seed makes the choices drawn from this generator repeat from run to run.
    engine::random().reseed(7);
    h.templates->loadScene("scenes/level-play.json", *h.scene);
    engine::instantiate(*h.scene, h.templates->get("scenes/starmap.json", "StarMap"));
    h.frames(1);
    moonshift::ScreenFlow* manager = h.scene->service<moonshift::ScreenFlow>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(h.scene->service<moonshift::ProgressTracker>(), nullptr);
    // May be null; the spawn below then falls back to a default position and rotation 0.
    const engine::Object* at = manager->levelSpot.get();
    for (const auto& ref : h.scene->service<moonshift::ProgressTracker>()->levelButtons) {
        moonshift::LevelButton* button = ref.get();
        if (!button) continue;
        // As the screen flow spawns a level from its button.
        moonshift::Level& level =
            moonshift::instantiateLevel(*h.scene, button->levelTemplate, at ? at->position() : engine::Vec3{},
                                        at ? at->rotation() : 0);
        level.setHost(*manager);
        level.origin = game::LevelOrigin::planet(button->levelNumber);
        level.setValues(button->parameters());
        level.buildLevel();
        EXPECT_EQ(level.isRandomized(), button->randomize && !level.dontRandomize) << button->levelNumber;
        EXPECT_EQ(level.stepsFactor(), button->stepsFactor) << button->levelNumber;
        // stepsFactor is added, not multiplied: 20 required steps with a factor of -3 give 17.
        EXPECT_EQ(level.currentSteps(), level.stepsRequired + button->stepsFactor) << button->levelNumber;
        EXPECT_GE(level.timeRequired(), 5.0f) << button->levelNumber;
        h.loop->run(3.5, 0.05f);  // coarse frames: only the start of play matters here
        // Fatal, because the next check dereferences the session.
        ASSERT_NE(level.session(), nullptr) << button->levelFile;
        EXPECT_TRUE(level.session()->tapsAct()) << button->levelNumber << " " << button->levelFile;
        // A tutorial's clock waits until its texts have been read.
        EXPECT_EQ(level.timeRunning(), !button->isTutorial) << button->levelNumber << " " << button->levelFile;
        level.object().destroy();
        // Runs a frame between destroying this level and spawning the next.
        h.frames(1);
    }
}
