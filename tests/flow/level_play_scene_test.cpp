// The play scene (the one a level file is played in) with the screen flow as the level's host: its
// camera frames a board, the drop-in's shakes move that camera, a level's name and planet reach the
// places the scene keeps for them, and the music learns that a level is on screen. What a level asks
// of its host is the board's own test.
#include <gtest/gtest.h>

#include <string>

#include "../board_scene/test_levels.h"
#include "audio/audio_components.h"
#include "audio/level_presence.h"
#include "board/board_components.h"
#include "board/level.h"
#include "board/level_template.h"
#include "board/palette.h"
#include "board/rules/level_loader.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/text_renderer.h"
#include "flow/flow_components.h"
#include "flow/screen_flow.h"

namespace {

using levels::kRing;

class PlayScene : public ::testing::Test {
protected:
    engine::HeadlessHarness h{MOONSHIFT_DATA_DIR};
    engine::LogCapture log;

    PlayScene() {
        moonshift::registerBoardComponents(h.registry);
        moonshift::registerAudioComponents(h.registry);
        moonshift::registerFlowComponents(h.registry);
        engine::random().reseed(20260101);
        h.templates->loadScene("scenes/level-play.json", *h.scene);
    }

    moonshift::ScreenFlow& flow() { return *h.scene->service<moonshift::ScreenFlow>(); }
    engine::Object& camera() { return *h.scene->findWithTag("MainCamera"); }

    // A level from its file text, spawned at the flow's level position as the flow spawns one, and
    // built in this frame.
    template <class Parameters>
    moonshift::Level& spawn(const std::string& levelText, const Parameters& parameters) {
        const board::LevelData data = board::loadLevel(levelText, "test-level.json");
        const engine::TemplateRef t = moonshift::makeLevelTemplate(*h.templates, data, "scenes/board.json#base",
                                                                   h.scene->service<moonshift::Palette>());
        moonshift::ScreenFlow& host = flow();
        moonshift::Level& level =
            moonshift::instantiateLevel(*h.scene, t, host.levelSpot->position(), host.levelSpot->rotation());
        host.level = &level;
        level.setHost(host);
        level.setValues(parameters);
        level.buildLevel();
        return level;
    }

    static moonshift::LevelParameters still() {
        moonshift::LevelParameters p;
        p.dropRobots = false;
        p.randomize = false;
        p.timeFactor = 2.0f;
        p.stepsFactor = 0;
        return p;
    }
};

TEST_F(PlayScene, ThePlayCameraShowsANineUnitBoardOnAPortraitScreenWithRoomToSpare) {
    engine::Object& cam = camera();
    ASSERT_NE(cam.parent(), nullptr);
    EXPECT_FLOAT_EQ(cam.parent()->position().z, -50.0f);
    EXPECT_NEAR(engine::distance(cam.localPosition, {}), 0, 1e-6);
    const float halfHeight = cam.getComponent<engine::Camera>()->halfHeight;
    const float halfWidth = halfHeight * 9.0f / 16.0f;
    EXPECT_GE(halfWidth, 4.5f + 0.8f);          // the outer spots whole
    EXPECT_LE(halfWidth, 7.0f);                 // and not lost in space
    EXPECT_GE(halfHeight - 4.5f - 0.8f, 3.0f);  // room above and below a square board
}

TEST_F(PlayScene, TheDropInShakesTheCameraWhileTheRobotsLandAndCentresItAgain) {
    moonshift::LevelParameters p = still();
    p.dropRobots = true;
    spawn(kRing, p);
    const double built = h.now();
    bool cameraMoved = false;
    while (h.now() < built + 2.6) {
        h.frames(1);
        cameraMoved = cameraMoved || engine::distance(camera().localPosition, {}) > 1e-4f;
    }
    EXPECT_TRUE(cameraMoved);
    EXPECT_NEAR(engine::distance(camera().localPosition, {}), 0, 1e-5);  // shaken, then centred again
    h.seconds(built + 3.3 - h.now());
    EXPECT_TRUE(flow().canPlay());
}

TEST_F(PlayScene, WithoutTheDropInTheCameraStaysStill) {
    spawn(kRing, still());
    for (int frame = 0; frame < 200; ++frame) {
        h.frames(1);
        ASSERT_NEAR(engine::distance(camera().localPosition, {}), 0, 1e-6) << "frame " << frame;
    }
}

TEST_F(PlayScene, AButtonLevelsNameAndPlanetTakeTheScenesPlacesAndAModeLevelClearsTheName) {
    moonshift::LevelParameters p = still();
    p.customLevelName = "Moon of Glass";
    p.planetPrefab = h.templates->get("scenes/level-play.json", "planet");
    moonshift::Level& level = spawn(kRing, p);
    EXPECT_EQ(flow().levelName->text, "Moon of Glass");
    engine::Object* planet = level.object().findChild("Planet");
    ASSERT_NE(planet, nullptr);
    EXPECT_NEAR(engine::distance(planet->position(), flow().planetPosition->position()), 0, 1e-5);

    level.object().destroy();
    h.frames(1);
    moonshift::ModeParameters mode;
    mode.randomMode = true;
    spawn(kRing, mode);
    EXPECT_EQ(flow().levelName->text, "");
}

TEST_F(PlayScene, TheFlowTellsTheMusicWhileALevelIsOnScreen) {
    const moonshift::LevelPresence* presence = h.scene->service<moonshift::LevelPresence>();
    ASSERT_NE(presence, nullptr);
    EXPECT_FALSE(presence->levelShown());
    moonshift::Level& level = spawn(kRing, still());
    EXPECT_TRUE(presence->levelShown());
    level.object().destroy();
    EXPECT_FALSE(presence->levelShown());
}

}  // namespace
