// The whole game on the headless backend through the shipped scene data: the start and its glide, a
// tap on planet 1, the level solved by the solver's shortest solution tapped through the camera, the
// awards, on to level 2, back to the star map; then the next start of the game on the same store.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/level.h"
#include "board/robot.h"
#include "board/rules/solve.h"
#include "board/spot.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/platform/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "flow/awards_panel.h"
#include "flow/camera_rig.h"
#include "flow/curtain.h"
#include "flow/game_start.h"
#include "flow/hud.h"
#include "flow/menu.h"
#include "flow/screen_flow.h"
#include "progress/level_button.h"
#include "progress/progress_tracker.h"
#include "progress/smooth_follow.h"
#include "scene/game_components.h"

namespace {

// One run of the game: a fresh scene on the store, which outlives it as the database outlives a run.
struct GameRun {
    engine::HeadlessHarness h;
    moonshift::ScreenFlow* flow = nullptr;
    moonshift::CameraRig* rig = nullptr;
    moonshift::Hud* hud = nullptr;

    explicit GameRun(engine::SettingsStore& store) : h(MOONSHIFT_DATA_DIR, &store) {
        registerGameComponents(h.registry);
        flow = &moonshift::startMainScene(*h.scene, *h.templates);
        rig = h.scene->service<moonshift::CameraRig>();
        hud = h.scene->service<moonshift::Hud>();
    }

    // Steps frames until `done` holds; false when `limit` seconds pass first.
    bool stepUntil(const std::function<bool()>& done, double limit) {
        const double end = h.now() + limit;
        while (!done()) {
            if (h.now() > end) return false;
            h.frames(1);
        }
        return true;
    }
    engine::Object& cameraGroup() { return *rig->group(); }
    moonshift::LevelButton& button(int nr) { return *h.scene->service<moonshift::ProgressTracker>()->levelButton(nr); }
    void tap(const engine::Object& o) { h.tapWorld(o.position()); }
};

// The shortest solution from the level's position now, as the spots whose robot moves.
std::vector<int> shortestSolution(const moonshift::Level& level) {
    board::SolveOptions options;
    options.wantPath = true;
    return board::solve(level.board(), level.play()->colorsOnSpots(), options).path;
}

}  // namespace

TEST(PlayThrough, StarMapLevelAwardsNextLevelBackAndTheNextStartRemembersIt) {
    engine::MemorySettingsStore store;
    engine::LogCapture log;
    engine::random().reseed(5);
    {
        GameRun run(store);
        moonshift::ScreenFlow& flow = *run.flow;

        // The start: 1 s, then the 4 s glide with the flow busy; the star map is set up after it.
        run.h.seconds(1.05);
        EXPECT_TRUE(flow.busy());
        EXPECT_TRUE(log.contains("no level played yet"));
        run.h.seconds(4.1);  // and the 0.1 s of the star map's set-up
        EXPECT_FALSE(flow.busy());
        EXPECT_TRUE(run.rig->followsStarMap());
        run.h.seconds(1.6);  // the star-map menu's button fades in after 1 s
        const engine::SpriteRenderer* menuButton = flow.starMapMenu->buttons[0].get();
        EXPECT_FLOAT_EQ(menuButton->color.a, 1.0f);

        // Planet 1: the curtain closes with its label, the level is built at the level position.
        run.tap(run.button(1).object());
        ASSERT_NE(flow.curtain(), nullptr);
        EXPECT_TRUE(flow.busy());
        EXPECT_EQ(flow.curtain()->label->text, "1");
        ASSERT_TRUE(run.stepUntil([&] { return flow.level.get() != nullptr; }, 2.0));
        moonshift::Level& level1 = *flow.level;
        EXPECT_EQ(run.cameraGroup().position(),
                  (engine::Vec3{flow.levelSpot->position().x, flow.levelSpot->position().y, -50}));
        EXPECT_EQ(store.getInt("LastPlayed"), 1);
        ASSERT_TRUE(run.stepUntil([&] { return flow.canPlay(); }, 5.0));
        EXPECT_FALSE(flow.busy());
        EXPECT_EQ(flow.curtain(), nullptr);  // opened and gone

        // The solver's shortest solution, tapped robot by robot through the camera.
        const std::vector<int> solution = shortestSolution(level1);
        ASSERT_FALSE(solution.empty());
        EXPECT_EQ(static_cast<int>(solution.size()), level1.stepsRequired);
        for (int k : solution) {
            const moonshift::Robot* robot = level1.spots[static_cast<std::size_t>(k)]->robot();
            ASSERT_NE(robot, nullptr);
            run.tap(robot->object());
            run.h.seconds(0.6);
        }
        EXPECT_TRUE(level1.hasEnded());
        EXPECT_FALSE(flow.canPlay());

        // 1 s after the solving move the success is saved and the awards panel comes.
        ASSERT_TRUE(run.stepUntil([&] { return run.hud->awardsPanel() != nullptr; }, 2.0));
        moonshift::AwardsPanel& panel = *run.hud->awardsPanel();
        EXPECT_TRUE(level1.timeAwardEarned());
        EXPECT_TRUE(level1.stepsAwardEarned());
        EXPECT_EQ(store.getString("lA1"), "111");
        EXPECT_EQ(store.getString("lA2"), "000");
        EXPECT_TRUE(run.button(2).isUnlocked());
        run.h.seconds(2.2);
        EXPECT_TRUE(panel.normalAward->activeSelf());
        EXPECT_TRUE(panel.timeAward->activeSelf());
        EXPECT_TRUE(panel.stepsAward->activeSelf());
        EXPECT_NEAR(panel.nextButton->localPosition.x, panel.xPosNextButton, 1e-3);

        // On to level 2, labelled with its number.
        run.tap(*panel.nextButton);
        ASSERT_NE(flow.curtain(), nullptr);
        EXPECT_EQ(flow.curtain()->label->text, "2");
        // (The new level may well take the old one's memory: it is told apart by its button.)
        ASSERT_TRUE(run.stepUntil([&] { return flow.level && flow.levelButton.get() == &run.button(2); }, 2.0));
        moonshift::Level& level2 = *flow.level;
        ASSERT_TRUE(run.stepUntil([&] { return flow.canPlay(); }, 5.0));
        EXPECT_EQ(store.getInt("LastPlayed"), 2);

        // The in-level menu, then back to the star map, which stands at level 2's height.
        moonshift::Menu& levelMenu = *flow.levelMenu;
        run.tap(levelMenu.buttons[0]->object());
        EXPECT_TRUE(levelMenu.inMenu);
        EXPECT_FALSE(level2.timeRunning());
        run.h.seconds(0.8);
        engine::Object* back = levelMenu.object().findDescendant("Back Button");
        ASSERT_NE(back, nullptr);
        run.tap(*back);
        EXPECT_TRUE(flow.busy());
        ASSERT_TRUE(run.stepUntil([&] { return !flow.busy(); }, 3.0));
        EXPECT_EQ(flow.level.get(), nullptr);
        EXPECT_NEAR(run.cameraGroup().position().y, run.button(2).object().position().y, 1e-4);
        EXPECT_TRUE(run.rig->followsStarMap());
        EXPECT_TRUE(flow.starMapMenu->object().activeInHierarchy());
        EXPECT_FALSE(flow.levelMenu->object().activeInHierarchy());
    }

    // The next start on the same store: progress, awards and the unlocked planet come back, and the
    // camera glides to level 2, the one played last.
    GameRun next(store);
    next.h.seconds(6.0);
    const moonshift::LevelButton& first = next.button(1);
    EXPECT_TRUE(first.finished());
    EXPECT_TRUE(first.awards().inTime);
    EXPECT_TRUE(first.awards().inSteps);
    for (int robot = 0; robot < 3; ++robot)
        EXPECT_EQ(
            first.awardPlaces[static_cast<std::size_t>(robot)]->picture,
            next.h.scene->service<moonshift::ProgressTracker>()->awardsForLevels[static_cast<std::size_t>(robot)]);
    EXPECT_TRUE(next.button(2).isUnlocked());
    EXPECT_FALSE(next.button(3).isUnlocked());
    EXPECT_EQ(next.h.scene->service<moonshift::ProgressTracker>()->planetLines.size(), 1u);
    EXPECT_EQ(next.h.scene->service<moonshift::ProgressTracker>()->tallies().completed, 1);
    EXPECT_NEAR(next.cameraGroup().position().y, next.button(2).object().position().y, 1e-4);
    EXPECT_FALSE(next.flow->busy());
}
