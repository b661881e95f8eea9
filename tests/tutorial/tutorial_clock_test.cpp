// The shipped tutorial level about time and steps: its clock stands still while the player reads its
// texts, robots may move meanwhile, and the clock runs once the last text stands whole.
#include <gtest/gtest.h>

#include "board/level.h"
#include "board/level_template.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "flow/screen_flow.h"
#include "game/level_session.h"
#include "progress/level_button.h"
#include "progress/progress_tracker.h"
#include "scene/board_components.h"
#include "scene/progress_components.h"
#include "scene/tutorial_components.h"
#include "tutorial/text_next_button.h"
#include "tutorial/text_sequence.h"
#include "tutorial/tutorial.h"

namespace {

TEST(TutorialClock, StandsStillWhileTheTextsAreReadAndRunsOnceTheLastStandsWhole) {
    engine::HeadlessHarness h(MOONSHIFT_DATA_DIR);
    registerBoardComponents(h.registry);
    registerProgressComponents(h.registry);
    registerTutorialComponents(h.registry);
    engine::LogCapture log;
    engine::random().reseed(7);
    h.templates->loadScene("scenes/level-play.json", *h.scene);
    engine::instantiate(*h.scene, h.templates->get("scenes/starmap.json", "StarMap"));
    h.frames(1);
    auto* flow = h.scene->service<moonshift::ScreenFlow>();
    const engine::Object* buttonObject = h.scene->find("Tutorial Level 5");
    ASSERT_NE(buttonObject, nullptr);
    const moonshift::LevelButton& button = *buttonObject->getComponent<moonshift::LevelButton>();
    moonshift::Level& level = moonshift::instantiateLevel(*h.scene, button.levelTemplate, {}, 0);
    level.setHost(*flow);
    level.origin = game::LevelOrigin::tutorialLevel(button.levelNumber);
    level.setValues(button.parameters());
    level.buildLevel();
    auto* tutorial = dynamic_cast<moonshift::Tutorial*>(level.tutorial());
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->sequences.size(), 3u);
    auto* next = level.object().getComponentInChildren<moonshift::TextNextButton>();
    ASSERT_NE(next, nullptr);
    const float budget = level.timeRequired();

    // The first text lets play begin; the player reads it and the second slowly, tapping on.
    h.seconds(5);
    ASSERT_TRUE(level.session()->tapsAct());
    next->onTap();  // the first is typed by now: on to the second
    ASSERT_EQ(tutorial->current(), 1);
    h.seconds(20);
    EXPECT_EQ(level.currentTime(), budget) << "while the second text is read";
    EXPECT_FALSE(level.timeRunning());
    // The last text: the clock waits for it to stand whole, then runs.
    next->onTap();
    ASSERT_EQ(tutorial->current(), 2);
    h.seconds(0.5);
    ASSERT_FALSE(tutorial->sequences[2]->finished);
    EXPECT_EQ(level.currentTime(), budget);
    double wholeAt = 0;
    for (int frame = 0; frame < 600 && !wholeAt; ++frame) {
        h.frames(1);
        if (tutorial->sequences[2]->finished) wholeAt = h.now();
    }
    ASSERT_GT(wholeAt, 0);
    h.seconds(2);
    EXPECT_TRUE(level.timeRunning());
    EXPECT_NEAR(level.currentTime(), budget - (h.now() - wholeAt), 0.05);
}

}  // namespace
