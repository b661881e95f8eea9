// The shipped game started as the desktop starts it (the start scene, then the main scene on top) on
// the headless backend over a settings store the test keeps, with helpers to play the intro.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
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
#include "flow/camera_rig.h"
#include "flow/game_start.h"
#include "flow/screen_flow.h"
#include "flow/start_script.h"
#include "scene/game_components.h"
#include "tutorial/text_next_button.h"
#include "tutorial/text_sequence.h"
#include "tutorial/tutorial_intro.h"

class GameStart : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0 + 1e-6;

    engine::MemorySettingsStore store;
    engine::LogCapture log;
    std::unique_ptr<engine::HeadlessHarness> game;

    // A fresh run of the game over the same store; `splash` stands in for the platform's splash screen.
    void launch(engine::Vec2 screen = {540, 960}, std::function<bool()> splash = {}) {
        game.reset();
        engine::random().reseed(5);
        game = std::make_unique<engine::HeadlessHarness>(MOONSHIFT_DATA_DIR, &store, screen);
        registerGameComponents(game->registry);
        moonshift::startGame(*game->scene, *game->templates);
        if (splash) game->scene->findComponent<moonshift::StartScript>()->splashShowing = std::move(splash);
    }
    engine::HeadlessHarness& h() { return *game; }
    moonshift::ScreenFlow* flow() const { return game->scene->service<moonshift::ScreenFlow>(); }
    moonshift::TutorialIntro* intro() const {
        moonshift::ScreenFlow* f = flow();
        return f ? f->intro.get() : nullptr;
    }
    engine::Object* cameraGroup() const {
        moonshift::CameraRig* rig = game->scene->service<moonshift::CameraRig>();
        return rig ? rig->group() : nullptr;
    }

    void stepUntil(const std::function<bool()>& done, double limit, const char* what) {
        const double end = game->now() + limit;
        while (!done()) {
            if (game->now() > end) {
                ADD_FAILURE() << "still waiting after " << limit << " s for " << what;
                return;
            }
            game->frames(1);
        }
    }

    // A tap on the intro's next button that is on screen now.
    void tapIntroNext() {
        moonshift::TutorialIntro* shown = intro();
        const engine::Camera* cam = game->scene->mainCamera();
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(cam, nullptr);
        const float y = cam->object().position().y;
        for (moonshift::TextNextButton* b : shown->object().getComponentsInChildren<moonshift::TextNextButton>()) {
            if (std::fabs(b->object().position().y - y) < cam->halfHeight - 0.7f) {
                game->tapWorld(b->object().position());
                game->frames(2);
                return;
            }
        }
        ADD_FAILURE() << "no next button on screen at camera height " << y;
    }

    // From the start of the intro's opening into its first tutorial level, tapping on as a reader does.
    void introToFirstTutorialLevel(const engine::Ref<moonshift::TutorialIntro>& shown) {
        h().seconds(6.6);  // the opening types and the camera rises to the first next button
        tapIntroNext();
        stepUntil([&] { return !shown || shown->waitingForTap(); }, 10, "the rules");
        h().seconds(2);
        tapIntroNext();
        stepUntil([&] { return !shown || !shown->busy(); }, 1, "the first part");
        tapIntroNext();
        if (shown && shown->nextPart == 1) tapIntroNext();
        h().seconds(1);
        tapIntroNext();
        if (shown && shown->nextPart == 2) tapIntroNext();
        stepUntil([&] { return flow()->level && !flow()->busy(); }, 6, "the first tutorial level");
    }

    // The level on screen solved with the solver's shortest moves, each a tap through the camera.
    void solveLevelOnScreen() {
        moonshift::Level* level = flow()->level.get();
        ASSERT_NE(level, nullptr);
        board::SolveOptions options;
        options.wantPath = true;
        const std::vector<int> moves = board::solve(level->board(), level->play()->colorsOnSpots(), options).path;
        ASSERT_FALSE(moves.empty());
        for (int k : moves) {
            const moonshift::Robot* robot = level->spots[static_cast<std::size_t>(k)]->robot();
            ASSERT_NE(robot, nullptr) << "no robot on base " << k;
            game->tapWorld(robot->object().position());
            game->seconds(0.6);  // the glide
        }
        EXPECT_TRUE(level->play()->isSolved());
    }
};
