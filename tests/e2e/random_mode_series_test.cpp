// The random mode from end to end through the shipped scene data: a player who has completed every
// constellation starts the game, the mode opens 1 s after the start, the shortcut takes the map up to
// it, three levels of the mode are solved with the solver's moves tapped through the camera and
// continued through the awards panel, the score rises, and the way back leads to the star map.
// Nothing is written to the settings store on the way.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/level.h"
#include "board/robot.h"
#include "board/rules/solve.h"
#include "board/spot.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/platform/random.h"
#include "engine/render/sprite_renderer.h"
#include "flow/awards_panel.h"
#include "flow/camera_rig.h"
#include "flow/counter.h"
#include "flow/game_start.h"
#include "flow/hud.h"
#include "flow/menu.h"
#include "flow/screen_flow.h"
#include "game/saved_keys.h"
#include "progress/level_button.h"
#include "progress/mode_select.h"
#include "progress/progress_tracker.h"
#include "scene/game_components.h"

namespace {

// A memory store that keeps the key of every write.
class WriteLogStore final : public engine::SettingsStore {
public:
    bool hasKey(const std::string& key) const override { return store_.hasKey(key); }
    int getInt(const std::string& key, int fallback) const override { return store_.getInt(key, fallback); }
    std::string getString(const std::string& key, const std::string& fallback) const override {
        return store_.getString(key, fallback);
    }
    void setInt(const std::string& key, int value) override {
        writes.push_back(key);
        store_.setInt(key, value);
    }
    void setString(const std::string& key, const std::string& value) override {
        writes.push_back(key);
        store_.setString(key, value);
    }
    void deleteAll() override {
        writes.push_back("(all)");
        store_.deleteAll();
    }
    std::vector<std::string> writes;

private:
    engine::MemorySettingsStore store_;
};

std::vector<int> seriesSolution(const moonshift::Level& level) {
    board::SolveOptions options;
    options.wantPath = true;
    return board::solve(level.board(), level.play()->colorsOnSpots(), options).path;
}

}  // namespace

TEST(RandomModeSeries, OpensOneSecondAfterTheStartPlaysThreeLevelsWithARisingScoreAndSavesNothing) {
    WriteLogStore store;
    constexpr int kLevels = 41;
    for (int n = 1; n <= kLevels; ++n) store.setString("lA" + std::to_string(n), "100");
    store.setInt("LastPlayed", 12);
    store.setInt("FirstTimeTutorial", 1);
    store.setInt("language", 0);  // a player who has started before: the language is not stored again
    store.writes.clear();
    engine::random().reseed(21);

    engine::HeadlessHarness h(MOONSHIFT_DATA_DIR, &store);
    registerGameComponents(h.registry);
    moonshift::ScreenFlow& flow = moonshift::startMainScene(*h.scene, *h.templates);
    moonshift::CameraRig& rig = *h.scene->service<moonshift::CameraRig>();
    moonshift::Hud& hud = *h.scene->service<moonshift::Hud>();
    moonshift::ProgressTracker& progress = *h.scene->service<moonshift::ProgressTracker>();
    ASSERT_EQ(static_cast<int>(progress.levelButtons.size()), kLevels + 1);
    moonshift::ModeSelect& mode = *progress.randomMode;
    auto stepUntil = [&](const std::function<bool()>& done, double limit) {
        const double end = h.now() + limit;
        while (!done()) {
            if (h.now() > end) return false;
            h.frames(1);
        }
        return true;
    };

    // Shown locked at the start; the restore 1 s later shows what the game found at once: every
    // constellation complete.
    h.seconds(0.9);
    EXPECT_TRUE(mode.lock->activeSelf());
    h.seconds(0.2);
    EXPECT_TRUE(mode.isOpen());
    EXPECT_FALSE(mode.lock->activeSelf());
    EXPECT_TRUE(mode.emblem->activeSelf());

    // The glide to level 12, the star map, and the shortcut fading in 1 s later.
    ASSERT_TRUE(stepUntil([&] { return !flow.busy() && rig.followsStarMap(); }, 6.0));
    EXPECT_NEAR(rig.group()->position().y, progress.levelButton(12)->object().position().y, 1e-3);
    engine::Object& shortcut = *flow.randomModeButton;
    const engine::SpriteRenderer& shortcutSprite = *shortcut.getComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(stepUntil([&] { return shortcutSprite.color.a >= 1; }, 2.0));
    h.tapWorld(shortcut.position());
    const float top = mode.object().position().y;
    ASSERT_TRUE(stepUntil([&] { return std::fabs(rig.group()->position().y - top) < 0.01f; }, 5.0));

    // The mode's button, tapped through the camera.
    h.tapWorld(mode.object().position());
    ASSERT_TRUE(flow.busy());
    ASSERT_TRUE(stepUntil([&] { return flow.level && flow.canPlay() && !flow.busy(); }, 6.0));
    const moonshift::Counter& scoreCounter = *hud.counters[0];

    int score = 0;
    for (int played = 0; played < 3; ++played) {
        moonshift::Level& level = *flow.level;
        ASSERT_TRUE(level.fromMode()) << played;
        EXPECT_EQ(scoreCounter.text->text, std::to_string(score)) << played;
        for (int k : seriesSolution(level)) {
            const moonshift::Robot* robot = level.spots[static_cast<std::size_t>(k)]->robot();
            ASSERT_NE(robot, nullptr);
            h.tapWorld(robot->object().position());
            h.seconds(0.45);
        }
        ASSERT_TRUE(level.hasEnded()) << played;
        ASSERT_TRUE(stepUntil([&] { return hud.awardsPanel() != nullptr; }, 2.0));
        EXPECT_GT(mode.score(), score + level.stepsRequired - 1) << played;
        score = mode.score();
        h.frames(1);
        EXPECT_EQ(scoreCounter.text->text, std::to_string(score)) << played;

        moonshift::AwardsPanel& panel = *hud.awardsPanel();
        h.seconds(2.4);  // the badges, then the buttons slide in
        engine::Ref<moonshift::Level> solved(&level);
        if (played < 2) {
            h.tapWorld(panel.nextButton->position());
            ASSERT_TRUE(flow.busy());
            ASSERT_TRUE(stepUntil([&] { return !solved && flow.level && flow.canPlay() && !flow.busy(); }, 6.0));
        } else {
            h.tapWorld(panel.starMapButton->position());
            ASSERT_TRUE(flow.busy());
            ASSERT_TRUE(stepUntil([&] { return !flow.level && !flow.busy(); }, 3.0));
        }
    }
    EXPECT_EQ(mode.levelsPlayed(), 2);  // continued twice
    EXPECT_NEAR(rig.group()->position().y, top, 1e-3);
    EXPECT_TRUE(rig.followsStarMap());
    EXPECT_TRUE(flow.starMapMenu->object().activeInHierarchy());
    // The series' best score is the one thing it keeps.
    for (const std::string& key : store.writes) EXPECT_EQ(key, game::saved::kRandomModeBest);
    EXPECT_EQ(store.getInt(game::saved::kRandomModeBest, -1), score);
    EXPECT_EQ(store.getInt("LastPlayed", -1), 12);
}
