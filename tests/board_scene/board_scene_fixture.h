// A headless scene with the real board data and the level-play scene, levels built from level text,
// and a screen flow that also records what a level asks of it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/level.h"
#include "board/level_template.h"
#include "board/palette.h"
#include "board/robot.h"
#include "board/rules/level_loader.h"
#include "board/spot.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "flow/screen_flow.h"
#include "scene/board_components.h"

// The screen flow as the level's host, with a memory of the calls a level makes on it; the real
// operations still run.
class RecordingScreenFlow : public moonshift::ScreenFlow {
public:
    std::vector<float> shakes;  // the delay of each
    std::vector<moonshift::CounterType> countersShown;
    std::vector<engine::Color> counterColors;  // the colour each of those was shown in
    int countersHidden = 0;
    int awardPanels = 0;

    engine::Routine shakeCamera(float delay) override {
        shakes.push_back(delay);
        return ScreenFlow::shakeCamera(delay);
    }
    void showCounters(moonshift::CounterType counters, engine::Color color) override {
        countersShown.push_back(counters);
        counterColors.push_back(color);
        ScreenFlow::showCounters(counters, color);
    }
    void showAwards(bool timeAward, bool stepsAward) override {
        ++awardPanels;
        ScreenFlow::showAwards(timeAward, stepsAward);
    }
    void hideCounters() override {
        ++countersHidden;
        ScreenFlow::hideCounters();
    }
};

class BoardScene : public ::testing::Test {
protected:
    engine::HeadlessHarness h{MOONSHIFT_DATA_DIR};
    engine::LogCapture log;

    BoardScene() {
        registerBoardComponents(h.registry);
        h.registry.add<RecordingScreenFlow>();
        engine::random().reseed(20260101);
        h.templates->loadScene("scenes/level-play.json", *h.scene);
    }

    RecordingScreenFlow& manager() {
        return static_cast<RecordingScreenFlow&>(*h.scene->service<moonshift::ScreenFlow>());
    }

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
        RecordingScreenFlow& flow = manager();
        moonshift::Level& level =
            moonshift::instantiateLevel(*h.scene, t, flow.levelSpot->position(), flow.levelSpot->rotation());
        flow.level = &level;
        level.setHost(flow);
        return level;
    }
};
