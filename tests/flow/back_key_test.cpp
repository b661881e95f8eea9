// Escape and the phone's back button on the shipped main scene: they open and close the menu of the
// screen on show as its buttons would, pause the level clock like the menu button, and are dropped
// whenever a tap on that button would be (a change of screen, a button not yet faded in, a level's end).
#include <string>

#include "flow/menu.h"
#include "main_scene_fixture.h"

namespace {

class BackKeyOnMainScene : public MainScene {
protected:
    void press(const std::string& key = "Escape") {
        h.backend.key(key);
        h.frames(1);
    }
    double cameraY() const { return h.scene->findWithTag("MainCamera")->position().y; }
};

}  // namespace

TEST_F(BackKeyOnMainScene, InALevelItOpensTheMenuPausingTheClockAndClosesItAgain) {
    toStarMap();
    moonshift::Level& level = toLevel(1);
    moonshift::Menu& menu = *flow->levelMenu;
    h.seconds(3.0);  // the menu button has faded in
    ASSERT_TRUE(level.timeRunning());

    press();
    EXPECT_TRUE(menu.inMenu);
    EXPECT_FALSE(level.timeRunning());
    const float stopped = level.currentTime();
    // Before the close button's fade-in begins, a second press is dropped as a tap would be.
    h.seconds(0.2);
    press();
    EXPECT_TRUE(menu.inMenu);
    h.seconds(0.5);
    press();
    EXPECT_FALSE(menu.inMenu);
    const double closedAt = h.now();
    EXPECT_EQ(level.currentTime(), stopped);
    stepUntil([&] { return level.timeRunning(); }, 3.0);
    EXPECT_NEAR(h.now() - closedAt, 1.8, 2.0 / 60);
}

TEST_F(BackKeyOnMainScene, OnTheStarMapEitherKeyTogglesTheStarMapMenu) {
    toStarMap();
    moonshift::Menu& menu = *flow->starMapMenu;
    h.seconds(1.6);  // the menu button has faded in
    const double mapY = cameraY();
    for (const char* key : {"Escape", "AC Back"}) {
        SCOPED_TRACE(key);
        press(key);
        EXPECT_TRUE(menu.inMenu);
        h.seconds(1.0);
        EXPECT_NEAR(cameraY(), menu.menuPos->position().y, 1e-3);
        press(key);
        EXPECT_FALSE(menu.inMenu);
        h.seconds(1.0);
        EXPECT_NEAR(cameraY(), mapY, 1e-3);
    }
}

TEST_F(BackKeyOnMainScene, APressDuringAChangeOfScreenIsDropped) {
    toStarMap();
    toLevel(1);
    moonshift::Menu& menu = *flow->levelMenu;
    h.seconds(3.0);
    flow->backToStarMap();
    ASSERT_TRUE(flow->busy());
    press();
    EXPECT_FALSE(menu.inMenu);
    stepUntil([&] { return !flow->busy(); }, 5.0);
    // Back on the star map, its own menu has not been opened by the dropped press either.
    EXPECT_FALSE(flow->starMapMenu->inMenu);
}

TEST_F(BackKeyOnMainScene, AtTheLevelsEndTheFadedMenuStaysShut) {
    toStarMap();
    moonshift::Level& level = toLevel(1);
    h.seconds(3.0);
    h.scene->startRoutine(level.object(), level.endLevel());
    h.seconds(0.5);
    press();
    EXPECT_FALSE(flow->levelMenu->inMenu);
}
