// The screen flow's ways into and out of the intro: the intro button on the star map, a tutorial
// level left for the menu, the way out of an intro played again, and the intro's end.
#include <string>

#include "audio/music.h"
#include "flow/menu.h"
#include "game/game.h"
#include "game/saved_keys.h"
#include "game_start_fixture.h"
#include "tutorial/intro_button.h"

namespace {

TEST_F(GameStart, TheIntroButtonOpensTheIntroBehindTheCurtainWithItsMusicAtOnce) {
    store.setInt(game::saved::kFirstTimeTutorial, 1);
    launch();
    h().seconds(6.2);  // the star map is set up
    ASSERT_FALSE(flow()->busy());
    ASSERT_EQ(intro(), nullptr);
    auto* button = h().scene->findComponent<moonshift::TutorialIntroButton>();
    ASSERT_NE(button, nullptr);
    h().audio().clear();
    button->onTap();
    EXPECT_TRUE(flow()->busy());
    ASSERT_NE(intro(), nullptr);
    engine::Ref<moonshift::TutorialIntro> shown = intro();
    stepUntil([&] { return !flow()->busy(); }, 3, "the curtain");
    const engine::Vec3 at = cameraGroup()->position();
    EXPECT_FLOAT_EQ(at.x, -150);
    EXPECT_FLOAT_EQ(at.y, -40);
    EXPECT_FALSE(h().scene->service<moonshift::CameraRig>()->followsStarMap());
    // The tutorial piece follows the 3 s fade-out of the star map's.
    h().seconds(3.2);
    EXPECT_EQ(h().audio().music(), h().scene->service<moonshift::Music>()->tutorialClip);
    h().seconds(1.5);
    EXPECT_FALSE(shown->texts[7]->text->text.empty());  // the opening types
    // A second tap (the menu is gone) changes nothing.
    button->onTap();
    EXPECT_EQ(intro(), shown.get());
}

TEST_F(GameStart, LeavingATutorialLevelForTheMenuLeadsBackToTheIntroAfterTheLevels) {
    launch();
    h().seconds(0.6);
    engine::Ref<moonshift::TutorialIntro> shown = intro();
    ASSERT_TRUE(shown);
    introToFirstTutorialLevel(shown);
    ASSERT_TRUE(flow()->level->isTutorial);

    flow()->backToStarMap();
    stepUntil([&] { return !flow()->busy(); }, 3, "the way back");
    EXPECT_EQ(flow()->level.get(), nullptr);
    EXPECT_FLOAT_EQ(cameraGroup()->position().x, -150);
    EXPECT_NEAR(cameraGroup()->position().y, shown->position(0), 1e-3);
    EXPECT_EQ(shown->nextPart, 4);  // the remaining tutorial levels are skipped
    stepUntil([&] { return !shown->busy(); }, 4, "the part after the levels");
    EXPECT_EQ(shown->currentText(), 5);
}

}  // namespace

namespace {

struct WayOut {
    const char* name;
    bool fromATutorialLevel;
    const char* key;  // null: the skip button
};

class IntroWayOut : public GameStart, public ::testing::WithParamInterface<WayOut> {};

}  // namespace

// Played again from the star map, the intro can be left at any moment for the star map, as its end
// would leave it: from its own screen or one of its tutorial levels, by a key or the skip button.
TEST_P(IntroWayOut, AnIntroPlayedAgainIsLeftForTheStarMapAtAnyTime) {
    const WayOut& c = GetParam();
    store.setInt(game::saved::kFirstTimeTutorial, 1);
    launch();
    h().seconds(6.2);
    h().scene->findComponent<moonshift::TutorialIntroButton>()->onTap();
    stepUntil([&] { return !flow()->busy(); }, 3, "the intro");
    engine::Ref<moonshift::TutorialIntro> shown = intro();
    ASSERT_TRUE(shown);
    engine::Object& skip = *flow()->introSkipButton;
    if (c.fromATutorialLevel) {
        introToFirstTutorialLevel(shown);
        ASSERT_TRUE(flow()->level && flow()->level->isTutorial);
    } else {
        h().seconds(2.5);
    }
    EXPECT_TRUE(skip.activeInHierarchy());
    EXPECT_NEAR(skip.getComponent<engine::SpriteRenderer>()->color.a, 1.0f, 1e-4);

    if (c.key) h().backend.key(c.key);
    else h().tapWorld(skip.position());
    h().frames(2);
    EXPECT_TRUE(flow()->busy()) << c.name;
    stepUntil([&] { return !flow()->busy() && !shown; }, 5, "the star map");
    EXPECT_EQ(flow()->game().screens().screen(), game::Screen::starMap);
    EXPECT_EQ(flow()->level.get(), nullptr);
    EXPECT_NE(cameraGroup()->position().x, moonshift::TutorialIntro::kOpeningX);
    EXPECT_TRUE(h().scene->service<moonshift::CameraRig>()->followsStarMap());
    EXPECT_FALSE(skip.activeInHierarchy());
    EXPECT_TRUE(flow()->starMapMenu->object().activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Table, IntroWayOut,
                         ::testing::Values(WayOut{"EscapeOnTheIntro", false, "Escape"},
                                           WayOut{"SkipButtonOnTheIntro", false, nullptr},
                                           WayOut{"PhoneBackInATutorialLevel", true, "AC Back"},
                                           WayOut{"SkipButtonInATutorialLevel", true, nullptr}),
                         [](const ::testing::TestParamInfo<WayOut>& param) { return std::string(param.param.name); });

// The first start teaches the game: its intro has no way out but its end.
TEST_F(GameStart, AFirstStartsIntroIsNotSkipped) {
    launch();
    h().seconds(7);
    ASSERT_NE(intro(), nullptr);
    EXPECT_FALSE(flow()->introSkipButton->activeInHierarchy());
    h().backend.key("Escape");
    h().frames(2);
    EXPECT_FALSE(flow()->busy());
    EXPECT_EQ(flow()->game().screens().screen(), game::Screen::intro);
}
