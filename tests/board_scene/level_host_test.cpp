// What a level asks of the screen around it, seen from a host of the test's own, and what it keeps
// through the game: a level built from a level file and the board's scene data only, with no screen
// flow in the scene.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/audio_components.h"
#include "board/board_components.h"
#include "board/follow_position.h"
#include "board/level.h"
#include "board/level_template.h"
#include "board/palette.h"
#include "board/robot.h"
#include "board/rules/level_loader.h"
#include "board/rules/solve.h"
#include "board/spot.h"
#include "bridge/game_host.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/platform/random.h"
#include "fake_level_host.h"
#include "game/game.h"
#include "game/level_record.h"
#include "game/saved_keys.h"
#include "test_levels.h"

namespace {

using namespace fakehost;
using namespace moonshift;

// Three spots joined pairwise both ways; the blue and red robots stand on each other's homes, so
// the fewest steps are three (the step budget with no steps to spare) and the clock's budget is
// its floor of five seconds.
constexpr const char* kSwap = R"({
  "normalLineColor": "Green",
  "bases": [
    {"id": "n", "position": [0, 2], "color": "NONE", "connectionsToBases": ["b", "r"]},
    {"id": "b", "position": [-2, -1], "color": "Blue", "connectionsToBases": ["n", "r"]},
    {"id": "r", "position": [2, -1], "color": "Red", "connectionsToBases": ["n", "b"]}
  ],
  "ItemLayout": [0, 2, 1]
})";

constexpr double kPlayBegins = 3.3;   // after the build
constexpr double kPlayResumes = 2.8;  // after a restart
constexpr double kFrame = 1.0 / 60;
constexpr double kEndToAwards = 1.0;  // from the solving move to the panel
constexpr int kLevelNumber = 7;

class LevelHostContract : public ::testing::Test {
protected:
    engine::MemorySettingsStore store;
    engine::HeadlessHarness h{MOONSHIFT_DATA_DIR, &store};
    engine::LogCapture log;  // keeps the level's log lines out of the test output

    LevelHostContract() {
        registerBoardComponents(h.registry);
        registerAudioComponents(h.registry);
        // The game knows the level of the tests as a planet of its map.
        gameOf(*h.scene).progress().setPlan({{{kLevelNumber, {}, true}}, {}, false});
        engine::random().reseed(20260101);
        h.templates->loadScene("scenes/board.json", *h.scene);
        // Taps reach the robots through a main camera; the board's data brings none of its own.
        const engine::TemplateRef camera =
            h.templates->fromJson("test camera", {{"name", "Main Camera"},
                                                  {"tag", "MainCamera"},
                                                  {"components", {{{"type", "Camera"}, {"halfHeight", 10}}}}});
        engine::instantiate(*h.scene, camera, {0, 0, -50}, 0);
    }

    FakeLevelHost fake{*h.scene, {3.3f, 7.4f, 8}};
    FakeLevelHost& host() { return fake; }

    // Robots stay where the file puts them and drop in from nowhere; no steps to spare, and the
    // clock's floor as the time budget.
    static LevelParameters parameters(CounterType counters = CounterType::Both) {
        LevelParameters p;
        p.customLevelName = "Swap";
        p.randomize = false;
        p.dropRobots = false;
        p.timeFactor = 1.0f;
        p.stepsFactor = 0;
        p.showAwards = true;
        p.counterType = counters;
        return p;
    }

    Level& build(const std::string& levelText, const LevelParameters& p, int levelNumber = kLevelNumber) {
        const board::LevelData data = board::loadLevel(levelText, "host-test.json");
        const engine::TemplateRef t =
            makeLevelTemplate(*h.templates, data, "scenes/board.json#base", h.scene->service<Palette>());
        Level& level = instantiateLevel(*h.scene, t, {0, -0.4f, 0});
        if (levelNumber >= 0) level.origin = game::LevelOrigin::planet(levelNumber);
        level.setHost(host());
        level.setValues(p);
        level.buildLevel();
        return level;
    }

    engine::Color readable(board::ColorType c) const {
        engine::Color out;
        EXPECT_TRUE(h.scene->service<Palette>()->readableColorOf(c, out));
        return out;
    }

    // The spots whose robot moves, in order, along one shortest solution from where the level stands.
    static std::vector<int> shortestPath(const Level& level) {
        board::SolveOptions options;
        options.wantPath = true;
        const board::SolveResult result = board::solve(level.board(), level.play()->colorsOnSpots(), options);
        EXPECT_EQ(result.status, board::SolveStatus::solved);
        return result.path;
    }

    void tapOn(const Level& level, int spot) {
        Robot* robot = level.robotOn(spot);
        ASSERT_NE(robot, nullptr) << "no piece on base " << spot;
        h.tapWorld(robot->object().position());
        h.seconds(0.1);
    }

    void play(const Level& level, const std::vector<int>& path) {
        for (int spot : path) tapOn(level, spot);
    }

    static bool tapsAct(const Level& level) { return level.session() && level.session()->tapsAct(); }
    std::string record(int levelNumber) const {
        return store.hasKey(game::saved::levelKey(levelNumber)) ? store.getString(game::saved::levelKey(levelNumber))
                                                                : "(none)";
    }

    // The spot at a level-file position.
    static int spotAt(const Level& level, float x, float y) {
        const engine::Vec3 want = level.object().transformPoint({x, y, 0});
        for (std::size_t k = 0; k < level.spots.size(); ++k)
            if (engine::distance(level.spots[k]->object().position(), want) < 1e-3f) return static_cast<int>(k);
        ADD_FAILURE() << "no base at (" << x << ", " << y << ")";
        return 0;
    }
};

struct BuildCase {
    const char* name;
    board::ColorType lineColor;
    CounterType counters;
};

class LevelBuild : public LevelHostContract, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(LevelBuild, AsksForNameAndCountersInItsColourThenOpensTapsOnlyWhenPlayBegins) {
    const BuildCase& c = GetParam();
    std::string text = kSwap;
    text.replace(text.find("Green"), 5, colorTypeNames()[static_cast<std::size_t>(c.lineColor)]);
    LevelParameters p = parameters(c.counters);
    p.planetPrefab =
        h.templates->fromJson("test planet", {{"name", "Planet"}, {"components", nlohmann::json::array()}});
    Level& level = build(text, p);

    const std::vector<Call> atBuild{ShowLevelName{"Swap"}, ShowCounters{c.counters, readable(c.lineColor)}};
    EXPECT_EQ(host().calls, atBuild);
    EXPECT_FALSE(tapsAct(level));

    // The planet is the level's, standing where the host says.
    const FollowPosition* planet = h.scene->findComponent<FollowPosition>();
    ASSERT_NE(planet, nullptr);
    EXPECT_EQ(planet->target.get(), host().planetSpot());
    EXPECT_EQ(planet->object().position(), host().planetSpot()->position());
    EXPECT_TRUE(planet->object().parent() == &level.object());

    h.seconds(kPlayBegins - kFrame);
    EXPECT_FALSE(tapsAct(level));
    EXPECT_FALSE(level.timeRunning());
    h.frames(1);
    EXPECT_TRUE(tapsAct(level));
    EXPECT_TRUE(level.timeRunning());
    h.seconds(3);
    EXPECT_EQ(host().calls, atBuild);  // nothing more while nobody plays
}

INSTANTIATE_TEST_SUITE_P(
    LevelHostContract, LevelBuild,
    ::testing::Values(BuildCase{"GreenPair", board::ColorType::Green, CounterType::Both},
                      BuildCase{"VioletTimeCounter", board::ColorType::Violet, CounterType::TimeAndScore},
                      BuildCase{"WhiteStepsCounter", board::ColorType::White, CounterType::StepsAndScore}),
    [](const auto& test) { return std::string(test.param.name); });

struct RefusedCase {
    const char* name;
    float x, y;  // the spot of the tapped robot (level-file position)
    bool playBegun;
};

class RefusedTap : public LevelHostContract, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTap, CallsNothingUpward) {
    const RefusedCase& c = GetParam();
    Level& level = build(levels::kJunction, parameters());
    if (c.playBegun) h.seconds(kPlayBegins);
    const std::size_t before = host().calls.size();
    const std::vector<std::int32_t> position = level.play()->colorsOnSpots();

    tapOn(level, spotAt(level, c.x, c.y));
    EXPECT_EQ(level.play()->colorsOnSpots(), position);
    EXPECT_EQ(host().callsSince(before), std::vector<Call>{});

    // The same taps do reach the robots: the blue robot's open move goes once play has begun, and a
    // move that solves nothing asks nothing either.
    if (!c.playBegun) h.seconds(kPlayBegins);
    const std::size_t begun = host().calls.size();
    tapOn(level, spotAt(level, -3, 0));
    EXPECT_NE(level.play()->colorsOnSpots(), position);
    EXPECT_EQ(host().callsSince(begun), std::vector<Call>{});
}

INSTANTIATE_TEST_SUITE_P(LevelHostContract, RefusedTap,
                         ::testing::Values(RefusedCase{"BeforePlayBegins", -3, 0, false},
                                           RefusedCase{"OneWayPointingAway", 3, 0, true},
                                           RefusedCase{"ConnectionOfAnotherColour", 0, 3, true}),
                         [](const auto& test) { return std::string(test.param.name); });

struct SolveCase {
    const char* name;
    double waitBeforeMoving;  // seconds of play before the first move
    int detours;              // a robot moved away and back, this many times, before the solution
    int levelNumber;
    bool timeAward, stepsAward;
};

class SolvingMove : public LevelHostContract, public ::testing::WithParamInterface<SolveCase> {};

TEST_P(SolvingMove, KeepsTheRecordAtTheMoveThenShowsTheAwardsOnce) {
    const SolveCase& c = GetParam();
    Level& level = build(kSwap, parameters(), c.levelNumber);
    ASSERT_EQ(level.stepsRequired, 3);
    ASSERT_FLOAT_EQ(level.timeRequired(), 5.0f);
    h.seconds(kPlayBegins + c.waitBeforeMoving);
    const std::vector<int> path = shortestPath(level);
    ASSERT_EQ(path.size(), 3u);
    const std::size_t begun = host().calls.size();

    for (int d = 0; d < c.detours; ++d) {
        const int hole = level.play()->freeSpot();
        tapOn(level, path.front());
        tapOn(level, hole);
    }
    play(level, std::vector<int>(path.begin(), path.end() - 1));
    EXPECT_EQ(host().callsSince(begun), std::vector<Call>{});  // no move short of the last asks anything

    EXPECT_EQ(record(kLevelNumber), "(none)");
    tapOn(level, path.back());
    const std::vector<Call> atEnd{MenuForEnd{}};
    EXPECT_EQ(host().callsSince(begun), atEnd);
    EXPECT_FALSE(tapsAct(level));
    // Kept by the game at the solving move, before anything of the end is shown.
    EXPECT_EQ(level.session()->awards(), (game::Awards{true, c.timeAward, c.stepsAward}));
    EXPECT_EQ(record(kLevelNumber),
              c.levelNumber >= 0 ? game::recordText({true, c.timeAward, c.stepsAward}) : std::string("(none)"));

    h.seconds(kEndToAwards);
    std::vector<Call> awarded = atEnd;
    awarded.emplace_back(ShowAwards{c.timeAward, c.stepsAward});
    EXPECT_EQ(host().callsSince(begun), awarded);

    h.seconds(5);
    EXPECT_EQ(host().callsSince(begun), awarded);  // once only
}

INSTANTIATE_TEST_SUITE_P(LevelHostContract, SolvingMove,
                         ::testing::Values(SolveCase{"WithinBothBudgets", 0, 0, kLevelNumber, true, true},
                                           SolveCase{"PastTheStepBudget", 0, 1, kLevelNumber, true, false},
                                           SolveCase{"PastTheTimeBudget", 5.5, 0, kLevelNumber, false, true},
                                           SolveCase{"PastBoth", 5.5, 1, kLevelNumber, false, false},
                                           SolveCase{"LevelOfNoButtonSavesNothing", 0, 0, -1, true, true}),
                         [](const auto& test) { return std::string(test.param.name); });

struct RestartCase {
    const char* name;
    const char* level;
    int movesBeforeRestart;  // of the shortest solution; all of them solve the level
    double secondsAfterMoves;
    bool countersComeBack;
};

class Restart : public LevelHostContract, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(Restart, AsksForThePlayMenuAndTheCountersAgainThenReopensTaps) {
    const RestartCase& c = GetParam();
    Level& level = build(c.level, parameters());
    h.seconds(kPlayBegins);
    if (c.movesBeforeRestart > 0) {
        const std::vector<int> path = shortestPath(level);
        ASSERT_GE(path.size(), static_cast<std::size_t>(c.movesBeforeRestart));
        play(level, std::vector<int>(path.begin(), path.begin() + c.movesBeforeRestart));
    }
    h.seconds(c.secondsAfterMoves);

    const std::size_t before = host().calls.size();
    level.restart();
    std::vector<Call> restarted{RemoveAwards{}};
    if (c.countersComeBack) restarted.emplace_back(ShowCounters{CounterType::Both, readable(level.normalLineColor)});
    restarted.emplace_back(MenuForPlay{});
    EXPECT_EQ(host().callsSince(before), restarted);

    h.seconds(kPlayResumes - kFrame);
    EXPECT_EQ(host().callsSince(before), restarted);
    EXPECT_FALSE(level.timeRunning());
    EXPECT_FALSE(level.hasEnded());
    h.frames(1);
    EXPECT_EQ(host().callsSince(before), restarted);
    EXPECT_TRUE(level.timeRunning());
    EXPECT_TRUE(tapsAct(level));

    // An end routine under way at the restart saves nothing and shows no panel later.
    h.seconds(3);
    EXPECT_EQ(host().callsSince(before), restarted);
}

INSTANTIATE_TEST_SUITE_P(
    LevelHostContract, Restart,
    ::testing::Values(RestartCase{"MidPlay", kSwap, 1, 0.5, true}, RestartCase{"AfterTheAwards", kSwap, 3, 2.0, true},
                      RestartCase{"DuringTheEndRoutine", kSwap, 3, 0.5, true},
                      RestartCase{"UnsolvableLevelKeepsItsCountersHidden", levels::kUnsolvable, 0, 1.0, false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
