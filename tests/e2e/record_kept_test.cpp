// What a solve earns is kept the moment the last robot comes home: a player who leaves the level at
// once, or closes the game at once, finds the record at the next start. Played through the shipped
// scene data on the player's kind of store, an SQLite file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/test_files.h"
#include "board/level.h"
#include "board/robot.h"
#include "board/rules/solve.h"
#include "board/spot.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/sqlite_settings_store.h"
#include "flow/game_start.h"
#include "flow/screen_flow.h"
#include "progress/level_button.h"
#include "progress/progress_tracker.h"
#include "scene/game_components.h"

namespace {

// One run of the game on the store file: it opens the store as the game does and closes it at the end
// of the run, as quitting does.
class GameOnFile {
public:
    explicit GameOnFile(const std::string& file)
        : store_(engine::SqliteSettingsStore::open(file)),
          h_(std::make_unique<engine::HeadlessHarness>(MOONSHIFT_DATA_DIR, store_.get())) {
        registerGameComponents(h_->registry);
        flow_ = &moonshift::startMainScene(*h_->scene, *h_->templates);
    }
    // Closing the window: the scene goes, then the store.
    void quit() {
        h_.reset();
        store_.reset();
    }
    bool stepUntil(const std::function<bool()>& done, double limit) {
        const double end = h_->now() + limit;
        while (!done()) {
            if (h_->now() > end) return false;
            h_->frames(1);
        }
        return true;
    }
    engine::HeadlessHarness& h() { return *h_; }
    moonshift::ScreenFlow& flow() { return *flow_; }

    // Planet 1 opened from the star map and solved by taps along the shortest solution; returns once
    // the last robot is tapped.
    void solveLevelOne() {
        h_->seconds(5.3);
        moonshift::LevelButton& one = *h_->scene->service<moonshift::ProgressTracker>()->levelButton(1);
        ASSERT_TRUE(flow_->play(one).started());
        ASSERT_TRUE(stepUntil([&] { return flow_->canPlay() && !flow_->busy(); }, 6.0));
        moonshift::Level& level = *flow_->level;
        board::SolveOptions options;
        options.wantPath = true;
        const std::vector<int> path = board::solve(level.board(), level.play()->colorsOnSpots(), options).path;
        ASSERT_FALSE(path.empty());
        for (std::size_t i = 0; i < path.size(); ++i) {
            const moonshift::Robot* robot = level.spots[static_cast<std::size_t>(path[i])]->robot();
            ASSERT_NE(robot, nullptr);
            h_->tapWorld(robot->object().position());
            if (i + 1 < path.size()) h_->seconds(0.45);
        }
        h_->frames(1);
        ASSERT_TRUE(level.hasEnded());
    }

private:
    std::unique_ptr<engine::SettingsStore> store_;
    std::unique_ptr<engine::HeadlessHarness> h_;
    moonshift::ScreenFlow* flow_ = nullptr;
};

// The record the next start of the game reads.
std::string recordAtNextStart(const std::string& file) {
    const std::unique_ptr<engine::SettingsStore> store = engine::SqliteSettingsStore::open(file);
    return store->hasKey("lA1") ? store->getString("lA1") : "(none)";
}

struct LeaveCase {
    const char* name;
    std::function<void(GameOnFile&)> leave;  // 0.05 s after the solving tap
};

class LeavingAtOnce : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingAtOnce, KeepsTheRecordOfTheSolvedLevel) {
    test_support::TempFolder folder;
    const std::string file = folder.path() + "/settings.sqlite";
    engine::LogCapture log;
    engine::random().reseed(3);
    GameOnFile run(file);
    run.solveLevelOne();
    run.h().seconds(0.05);
    GetParam().leave(run);
    const std::string record = recordAtNextStart(file);
    ASSERT_EQ(record.size(), 3u) << record;
    EXPECT_EQ(record[0], '1');
}

INSTANTIATE_TEST_SUITE_P(RecordKept, LeavingAtOnce,
                         ::testing::Values(LeaveCase{"BackToTheStarMap",
                                                     [](GameOnFile& run) {
                                                         ASSERT_TRUE(run.flow().backToStarMap().started());
                                                         ASSERT_TRUE(
                                                             run.stepUntil([&] { return !run.flow().busy(); }, 3.0));
                                                         EXPECT_EQ(run.flow().level.get(), nullptr);
                                                         run.quit();
                                                     }},
                                           LeaveCase{"ClosingTheWindow", [](GameOnFile& run) { run.quit(); }}),
                         [](const ::testing::TestParamInfo<LeaveCase>& p) { return std::string(p.param.name); });

}  // namespace
