// The shipped main scene on the headless backend with a memory settings store, started as the game
// starts, and helpers to reach the star map or a level and to watch when things happen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/level.h"
#include "board/robot.h"
#include "board/rules/solve.h"
#include "board/spot.h"
#include "bridge/game_host.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/platform/random.h"
#include "flow/camera_rig.h"
#include "flow/curtain.h"
#include "flow/game_start.h"
#include "flow/hud.h"
#include "flow/screen_flow.h"
#include "game/game.h"
#include "progress/level_button.h"
#include "progress/progress_tracker.h"
#include "scene/game_components.h"

class MainScene : public ::testing::Test {
protected:
    engine::MemorySettingsStore store;
    engine::LogCapture log;
    engine::HeadlessHarness h{MOONSHIFT_DATA_DIR, &store};
    moonshift::ScreenFlow* flow = nullptr;
    moonshift::CameraRig* rig = nullptr;
    moonshift::Hud* hud = nullptr;

    MainScene() {
        engine::random().reseed(11);
        registerGameComponents(h.registry);
        flow = &moonshift::startMainScene(*h.scene, *h.templates);
        rig = h.scene->service<moonshift::CameraRig>();
        hud = h.scene->service<moonshift::Hud>();
    }

    // Through the start's 1 s, the 4 s glide and the star map's set-up.
    void toStarMap() {
        h.seconds(5.3);
        ASSERT_FALSE(flow->busy());
    }
    moonshift::LevelButton& button(int nr) { return *h.scene->service<moonshift::ProgressTracker>()->levelButton(nr); }
    game::Game& game() { return moonshift::gameOf(*h.scene); }

public:
    // Opens a level of the map, as finishing the one before it would, and shows it so.
    void unlock(int nr) {
        game().progress().unlock(nr);
        button(nr).spawnPlanet();
    }

protected:
    // Level `nr` from the star map, as its button starts it, until its play has begun.
    moonshift::Level& toLevel(int nr) {
        flow->play(button(nr));
        stepUntil([&] { return flow->canPlay() && !flow->busy(); }, 6.0);
        return *flow->level;
    }

    // The solver's shortest solution from the level's position now, as the bases whose robot moves.
    static std::vector<int> shortestSolution(const moonshift::Level& level) {
        board::SolveOptions options;
        options.wantPath = true;
        return board::solve(level.board(), level.play()->colorsOnSpots(), options).path;
    }
    // A tap through the camera on the robot that stands on base `k`.
    void tapRobotOn(const moonshift::Level& level, int k) {
        const moonshift::Robot* robot = level.spots[static_cast<std::size_t>(k)]->robot();
        ASSERT_NE(robot, nullptr) << "no robot on base " << k;
        h.tapWorld(robot->object().position());
    }
    // The solver's moves tapped through the camera, a player's pace apart, until the awards panel is there.
    void solveUntilAwards(moonshift::Level& level) {
        for (int k : shortestSolution(level)) {
            tapRobotOn(level, k);
            h.seconds(0.45);
        }
        ASSERT_TRUE(level.hasEnded());
        stepUntil([&] { return hud->awardsPanel() != nullptr; }, 2.0);
    }
    // Every robot on the base it started the level on.
    static bool robotsAtTheStart(const moonshift::Level& level) {
        const board::PlayState* play = level.play();
        return play && play->position() == play->startPosition();
    }

    // Steps frames until `done` holds; fails the test when `limit` seconds pass first.
    void stepUntil(const std::function<bool()>& done, double limit) {
        const double end = h.now() + limit;
        while (!done()) {
            if (h.now() > end) {
                ADD_FAILURE() << "still waiting after " << limit << " s";
                return;
            }
            h.frames(1);
        }
    }

    // Steps `seconds` and returns, for each watched condition, the game time (from `from`) at which
    // it first held, if it did.
    std::vector<std::optional<double>> watch(double seconds, double from,
                                             const std::vector<std::function<bool()>>& conditions) {
        std::vector<std::optional<double>> first(conditions.size());
        const double end = h.now() + seconds;
        while (h.now() < end) {
            h.frames(1);
            for (std::size_t i = 0; i < conditions.size(); ++i)
                if (!first[i] && conditions[i]()) first[i] = h.now() - from;
        }
        return first;
    }

    // Every curtain object in the scene.
    int curtainsInScene() const {
        int n = 0;
        for (engine::Component* c : h.scene->components())
            if (dynamic_cast<moonshift::Curtain*>(c) && !c->object().isDestroyed()) ++n;
        return n;
    }

    engine::Color colorA() const { return flow->curtainColours[0]; }
    engine::Color colorB() const { return flow->curtainColours[1]; }
    static constexpr double kFrame = 1.0 / 60.0 + 1e-6;
};
