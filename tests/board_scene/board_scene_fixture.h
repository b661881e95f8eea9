// A headless scene with the real board data and a camera, levels built from level text, and a host of
// the test's own in place of the screen flow, which keeps what a level asks of it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "audio/audio_components.h"
#include "board/board_components.h"
#include "board/level.h"
#include "board/level_template.h"
#include "board/palette.h"
#include "board/robot.h"
#include "board/rules/level_loader.h"
#include "board/spot.h"
#include "bridge/game_host.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "fake_level_host.h"
#include "game/game.h"

class BoardScene : public ::testing::Test {
protected:
    static constexpr engine::Vec3 kLevelAt{0, -0.4f, 0};  // where the play scene builds its levels

    engine::HeadlessHarness h{MOONSHIFT_DATA_DIR};
    engine::LogCapture log;
    fakehost::FakeLevelHost host{*h.scene, {3.3f, 7.4f, 8}};

    BoardScene() {
        moonshift::registerBoardComponents(h.registry);
        moonshift::registerAudioComponents(h.registry);
        engine::random().reseed(20260101);
        h.templates->loadScene("scenes/board.json", *h.scene);
        // Taps reach the robots through a main camera; the board's data brings none of its own.
        const engine::TemplateRef camera =
            h.templates->fromJson("test camera", {{"name", "Main Camera"},
                                                  {"tag", "MainCamera"},
                                                  {"components", {{{"type", "Camera"}, {"halfHeight", 10}}}}});
        engine::instantiate(*h.scene, camera, {0, 0, -50}, 0);
    }

    // Taps act: the game's level in play takes them.
    bool canPlay() const {
        const game::LevelSession* session = moonshift::gameOf(*h.scene).level();
        return session && session->tapsAct();
    }

    // What the levels asked of their host, by kind, oldest first.
    template <class Call>
    std::vector<Call> asked() const {
        std::vector<Call> found;
        for (const fakehost::Call& call : host.calls)
            if (const Call* c = std::get_if<Call>(&call)) found.push_back(*c);
        return found;
    }
    std::vector<float> shakes() const {  // the delay of each
        std::vector<float> delays;
        for (const auto& shake : asked<fakehost::ShakeCamera>()) delays.push_back(shake.delay);
        return delays;
    }
    std::vector<moonshift::CounterType> countersShown() const {
        std::vector<moonshift::CounterType> shown;
        for (const auto& show : asked<fakehost::ShowCounters>()) shown.push_back(show.counters);
        return shown;
    }
    std::vector<engine::Color> counterColors() const {  // the colour each of those was shown in
        std::vector<engine::Color> colors;
        for (const auto& show : asked<fakehost::ShowCounters>()) colors.push_back(show.color);
        return colors;
    }
    std::vector<std::string> levelNames() const {
        std::vector<std::string> names;
        for (const auto& shown : asked<fakehost::ShowLevelName>()) names.push_back(shown.name);
        return names;
    }
    int countersHidden() const { return static_cast<int>(asked<fakehost::HideCounters>().size()); }
    int awardPanels() const { return static_cast<int>(asked<fakehost::ShowAwards>().size()); }

    // A level from its file text, spawned as the screen flow spawns one and built in this frame.
    moonshift::Level& spawn(const std::string& levelText, const moonshift::LevelParameters& parameters) {
        moonshift::Level& level = instantiateFile(levelText);
        level.setValues(parameters);
        level.buildLevel();
        return level;
    }
    moonshift::Level& spawnMode(const std::string& levelText, const moonshift::ModeParameters& parameters) {
        moonshift::Level& level = instantiateFile(levelText);
        level.setValues(parameters);
        level.buildLevel();
        return level;
    }

    // Parameters that keep a level still: no drop-in, no colour exchange.
    static moonshift::LevelParameters still() {
        moonshift::LevelParameters p;
        p.dropRobots = false;
        p.randomize = false;
        p.timeFactor = 2.0f;
        p.stepsFactor = 0;
        return p;
    }

    // The spot whose level-file id is given: spots are named after their colour, so tests find them
    // by position instead (the level file's positions relative to the level).
    moonshift::Spot& spotAt(moonshift::Level& level, float x, float y) {
        const engine::Vec3 want = level.object().transformPoint({x, y, 0});
        for (const auto& spot : level.spots)
            if (spot && engine::distance(spot->object().position(), want) < 1e-3f) return *spot;
        ADD_FAILURE() << "no base at (" << x << ", " << y << ")";
        return *level.spots.front();
    }

    void tap(const moonshift::Robot& robot) { h.tapWorld(robot.object().position()); }

    // The same position with these steps and seconds left and nothing used.
    static void setLeft(moonshift::Level& level, int steps, float seconds) {
        const board::PlayState& now = *level.play();
        board::PlayState state(now.board(), now.position());
        state.setBudget({steps, seconds});
        level.setPlayState(std::move(state));
    }

    int effects(const std::string& clip) { return static_cast<int>(h.audio().effects(clip).size()); }

private:
    moonshift::Level& instantiateFile(const std::string& levelText) {
        const board::LevelData data = board::loadLevel(levelText, "test-level.json");
        const engine::TemplateRef t = moonshift::makeLevelTemplate(*h.templates, data, "scenes/board.json#base",
                                                                   h.scene->service<moonshift::Palette>());
        moonshift::Level& level = moonshift::instantiateLevel(*h.scene, t, kLevelAt, 0);
        level.setHost(host);
        return level;
    }
};
