// The awards panel of a solved level: one panel at a time, the badges earned dropping in one after
// another with their sounds, and the buttons sliding in 0.7 s after the last badge.
#include <algorithm>
#include <string>

#include "engine/render/text_renderer.h"
#include "flow/awards_panel.h"
#include "language/translated_text.h"
#include "main_scene_fixture.h"

namespace {

struct AwardsCase {
    const char* name;
    bool time, steps;
    double buttonsAt;  // seconds after the show starts
};

class AwardsTimeline : public MainScene, public ::testing::WithParamInterface<AwardsCase> {};

// When a clip was first played, from `from`.
std::optional<double> playedAt(engine::RecordingAudio& audio, const std::string& clip, double from) {
    const auto played = audio.effects(clip);
    if (played.empty()) return std::nullopt;
    return played.front().time - from;
}

}  // namespace

TEST_P(AwardsTimeline, BadgesDropInOneAfterAnotherAndTheButtonsFollow07SecondsAfterTheLast) {
    const AwardsCase& c = GetParam();
    toStarMap();
    moonshift::Level& level = toLevel(1);
    moonshift::AwardsPanel& panel = *hud->spawnAwardsPanel(&level.object());
    const float normalY = panel.normalAward->localPosition.y;
    const float nextX = panel.nextButton->localPosition.x;
    h.audio().clear();
    const double t0 = h.now();
    h.scene->startRoutine(level.object(), panel.showAwards(c.time, c.steps));
    EXPECT_TRUE(playedAt(h.audio(), "awards-panel.ogg", t0));
    const auto first =
        watch(2.5, t0,
              {[&] { return panel.normalAward->activeSelf(); }, [&] { return panel.timeAward->activeSelf(); },
               [&] { return panel.stepsAward->activeSelf(); },
               [&] { return panel.nextButton->localPosition.x != nextX; }});
    ASSERT_TRUE(first[0]) << c.name;
    EXPECT_NEAR(*first[0], 0.5, kFrame) << c.name;
    EXPECT_EQ(first[1].has_value(), c.time) << c.name;
    EXPECT_EQ(first[2].has_value(), c.steps) << c.name;
    if (c.time) {
        EXPECT_NEAR(*first[1], 0.7, kFrame) << c.name;
    }
    if (c.steps) {
        EXPECT_NEAR(*first[2], c.time ? 0.9 : 0.7, kFrame) << c.name;
    }
    ASSERT_TRUE(first[3]) << c.name;
    EXPECT_NEAR(*first[3], c.buttonsAt, kFrame) << c.name;

    // Each badge sounds its own clip; the panel has slid to its height and the buttons to theirs.
    EXPECT_TRUE(playedAt(h.audio(), "award-complete.ogg", t0));
    EXPECT_EQ(playedAt(h.audio(), "award-time.ogg", t0).has_value(), c.time) << c.name;
    EXPECT_EQ(playedAt(h.audio(), "award-steps.ogg", t0).has_value(), c.steps) << c.name;
    EXPECT_NEAR(panel.object().localPosition.y, panel.yPos, 1e-4);
    EXPECT_NEAR(panel.nextButton->localPosition.x, panel.xPosNextButton, 1e-4);
    EXPECT_NEAR(panel.starMapButton->localPosition.x, panel.xPosMenuButton, 1e-4);
    EXPECT_NEAR(panel.normalAward->localPosition.y, normalY, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Badges, AwardsTimeline,
    ::testing::Values(AwardsCase{"CompletionOnly", false, false, 1.2}, AwardsCase{"AndTime", true, false, 1.4},
                      AwardsCase{"AndSteps", false, true, 1.4}, AwardsCase{"AllThree", true, true, 1.6}),
    [](const ::testing::TestParamInfo<AwardsCase>& param) { return std::string(param.param.name); });

TEST_F(MainScene, ABadgeStartsAFifthAboveItsPlaceAndLandsOnItWithAnOvershoot) {
    toStarMap();
    moonshift::Level& level = toLevel(1);
    moonshift::AwardsPanel& panel = *hud->spawnAwardsPanel(&level.object());
    engine::Object& badge = *panel.normalAward;
    const float place = badge.localPosition.y;
    h.scene->startRoutine(level.object(), panel.showAwards(false, false));
    stepUntil([&] { return badge.activeSelf(); }, 1.0);
    EXPECT_NEAR(badge.localPosition.y, place + 0.2f, 0.02f);
    float lowest = badge.localPosition.y;
    for (int i = 0; i < 70; ++i) {
        h.frames(1);
        lowest = std::min(lowest, badge.localPosition.y);
    }
    EXPECT_LT(lowest, place - 0.01f);  // out-back passes its place on the way
    EXPECT_NEAR(badge.localPosition.y, place, 1e-4);
}

TEST_F(MainScene, ASecondAwardsPanelLeavesOnePanelUnderTheLevel) {
    toStarMap();
    moonshift::Level& level = toLevel(1);
    hud->spawnAwardsPanel(&level.object());
    moonshift::AwardsPanel* second = hud->spawnAwardsPanel(&level.object());
    h.frames(1);
    int panels = 0;
    for (engine::Component* c : h.scene->components())
        if (dynamic_cast<moonshift::AwardsPanel*>(c) && !c->object().isDestroyed()) ++panels;
    EXPECT_EQ(panels, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(hud->awardsPanel(), second);
    EXPECT_EQ(second->object().parent(), &level.object());
    EXPECT_EQ(second->object().localPosition, (engine::Vec3{0, 0, -15}));
    // The badges wait hidden until the show.
    EXPECT_FALSE(second->normalAward->activeSelf());
    // Leaving the level takes the panel with it.
    flow->backToStarMap();
    stepUntil([&] { return !flow->busy(); }, 3.0);
    EXPECT_FALSE(hud->awardsPanel());
}

namespace {

struct TargetsCase {
    const char* name;
    int stepsOverTheFewest;  // the step budget against the fewest moves
    float seconds;           // the time budget
    double waitBeforeSolving;
    bool inTime, inSteps;
};

class AwardTargets : public MainScene, public ::testing::WithParamInterface<TargetsCase> {};

}  // namespace

// Solved in the fewest moves against budgets set for the case: every award names its target, as
// the counters showed it at the start, and a missed one says so.
TEST_P(AwardTargets, EachAwardShowsItsTargetAndWhetherItWasMet) {
    const TargetsCase& c = GetParam();
    toStarMap();
    moonshift::Level& level = toLevel(1);
    const int steps = level.stepsRequired + c.stepsOverTheFewest;
    level.setBudget({steps, c.seconds});
    h.seconds(c.waitBeforeSolving);
    for (const int k : shortestSolution(level)) {
        tapRobotOn(level, k);
        h.seconds(0.5);
    }
    ASSERT_TRUE(level.hasEnded());
    stepUntil([&] { return hud->awardsPanel() != nullptr; }, 2.0);
    moonshift::AwardsPanel& panel = *hud->awardsPanel();
    h.seconds(2);
    ASSERT_EQ(panel.labels.size(), 3u);
    const auto text = [&](std::size_t i) { return panel.labels[i]->object().getComponent<engine::TextRenderer>(); };
    EXPECT_EQ(text(0)->text, "Solved");
    EXPECT_EQ(text(1)->text, "Within " + std::to_string(static_cast<int>(c.seconds)) + " s");
    EXPECT_EQ(text(2)->text, "Within " + std::to_string(steps) + " steps");
    const bool met[3] = {true, c.inTime, c.inSteps};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(text(i)->color, met[i] ? panel.metColour : panel.missedColour) << c.name << " award " << i;
    EXPECT_EQ(panel.missedNotes[0]->activeInHierarchy(), !c.inTime) << c.name;
    EXPECT_EQ(panel.missedNotes[1]->activeInHierarchy(), !c.inSteps) << c.name;
    EXPECT_EQ(panel.timeAward->activeSelf(), c.inTime) << c.name;
    EXPECT_EQ(panel.stepsAward->activeSelf(), c.inSteps) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, AwardTargets,
    ::testing::Values(TargetsCase{"BothMet", 3, 60.0f, 0, true, true},
                      TargetsCase{"TooSlow", 3, 6.5f, 8, false, true},  // shown as the clock started: 6
                      TargetsCase{"TooManySteps", -1, 60.0f, 0, true, false},
                      TargetsCase{"NeitherMet", -1, 5.0f, 6, false, false}),
    [](const ::testing::TestParamInfo<TargetsCase>& param) { return std::string(param.param.name); });

// The panel's middle button plays the level again from its start, without a way through the menu.
TEST_F(MainScene, TryAgainOnTheAwardsPanelRestartsTheLevel) {
    toStarMap();
    moonshift::Level& level = toLevel(1);
    for (const int k : shortestSolution(level)) {
        tapRobotOn(level, k);
        h.seconds(0.5);
    }
    stepUntil([&] { return hud->awardsPanel() != nullptr; }, 2.0);
    moonshift::AwardsPanel& panel = *hud->awardsPanel();
    h.seconds(2.2);  // the buttons have slid in
    ASSERT_NE(panel.retryButton.get(), nullptr);
    EXPECT_NEAR(panel.retryButton->localPosition.x, panel.xPosRetryButton, 1e-4);
    h.tapWorld(panel.retryButton->position());
    h.frames(2);
    EXPECT_TRUE(flow->busy());
    stepUntil([&] { return flow->canPlay() && !flow->busy(); }, 6.0);
    EXPECT_EQ(flow->level.get(), &level);
    EXPECT_FALSE(level.hasEnded());
    EXPECT_TRUE(robotsAtTheStart(level));
    EXPECT_FALSE(hud->awardsPanel());
}
