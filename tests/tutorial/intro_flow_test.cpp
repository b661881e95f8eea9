// The screen flow's ways into and out of the intro: the intro button on the star map, a tutorial
// level left for the menu, and the intro's end.
#include "audio/music.h"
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
    h().seconds(6.6);
    tapIntroNext();
    // The rules stay until the player taps on.
    stepUntil([&] { return shown->waitingForTap(); }, 10, "the rules of the first part");
    h().seconds(2);
    tapIntroNext();
    stepUntil([&] { return !shown->busy(); }, 1, "the first part");
    tapIntroNext();
    if (shown->nextPart == 1) tapIntroNext();
    h().seconds(1);
    tapIntroNext();
    if (shown->nextPart == 2) tapIntroNext();
    stepUntil([&] { return flow()->level && !flow()->busy(); }, 6, "the first tutorial level");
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
