// The menus: taps refused until a button's fade-in begins, the level clock paused and resumed 1.8 s
// after the tap, colours that keep each button's alpha, restart objects, and which menu each screen shows.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "flow/camera_rig.h"
#include "flow/hud.h"
#include "flow/menu.h"
#include "flow/screen_flow.h"
#include "main_scene_fixture.h"

namespace {

// A menu of three buttons built in code, with a camera and its rig for the camera moves.
class ThreeButtonMenu : public ::testing::Test {
protected:
    // Declared first, so the scene exists before the constructor body fills it; the pointers below
    // refer to objects in that scene and are used only while this harness lives.
    engine::HeadlessHarness h;
    moonshift::Menu* menu = nullptr;
    std::vector<engine::SpriteRenderer*> sprites;
    engine::Object* restart = nullptr;

    // Builds the group and its camera, then the rig, then the menu with its page and buttons. The
    // camera sits at its group's origin, so a closed menu means a local y of 0 and an open one a
    // world y of -17, the page's offset.
    ThreeButtonMenu() {
        engine::Object& group = h.scene->create("Camera Group");
        group.localPosition = {0, 0, -50};
        engine::Object& camera = h.scene->create("Main Camera", &group);
        camera.tag = "MainCamera";
        camera.addComponent<engine::Camera>();
        h.scene->create("Camera Rig").addComponent<moonshift::CameraRig>();
        engine::Object& root = h.scene->create("Menu");
        menu = &root.addComponent<moonshift::Menu>();
        menu->menuPos = &h.scene->create("Menu Page", &root);
        menu->menuPos->localPosition = {0, -17, 0};
        for (int i = 0; i < 3; ++i) {
            engine::Object& b = h.scene->create("Button " + std::to_string(i), &root);
            // The tests judge whether a button can be tapped by its collider, so each button needs
            // one beside its sprite.
            b.addComponent<engine::CircleCollider>();
            sprites.push_back(&b.addComponent<engine::SpriteRenderer>());
            // Pushed in the same order as `sprites`, so index i means the same button in the menu
            // and in the helpers below.
            menu->buttons.push_back(sprites.back());
        }
        restart = &h.scene->create("Restart", &root);
        menu->restartObjects = {restart};
        // One frame passes before a test calls the menu, so the new components are already part of
        // a running scene.
        h.frames(1);
    }
    bool tappable(int i) const { return moonshift::Menu::colliderOn(sprites[static_cast<std::size_t>(i)]->object()); }
    float alpha(int i) const { return sprites[static_cast<std::size_t>(i)]->color.a; }
};

}  // namespace

// Follows one opening and one closing on a single timeline: buttons 0 and 2 belong to the closed
// menu, button 1 to the open one, and the two sets swap with a half-second gap in which none can
// be tapped.
TEST_F(ThreeButtonMenu, OpeningHidesZeroAndTwoAtOnceAndOffersOneFromHalfASecond) {
    menu->onGameStart(0, true);
    h.seconds(0.6);
    menu->goToMenu(false);
    EXPECT_TRUE(menu->inMenu);
    // buttons that have begun to fade out cannot be tapped at all.
    EXPECT_FALSE(tappable(0));
    EXPECT_FALSE(tappable(2));
    EXPECT_FALSE(tappable(1));
    // The checks fall at 0.45 s, 0.55 s and 1.05 s after opening: just before the fade-in begins,
    // just after it, and once it is complete.
    h.seconds(0.45);
    EXPECT_FALSE(tappable(1));
    EXPECT_EQ(alpha(1), 0.0f);
    h.seconds(0.1);
    EXPECT_TRUE(tappable(1));
    h.seconds(0.5);
    EXPECT_FLOAT_EQ(alpha(1), 1.0f);
    EXPECT_FLOAT_EQ(alpha(0), 0.0f);
    EXPECT_FLOAT_EQ(alpha(2), 0.0f);
    // The camera is at the menu's place.
    EXPECT_NEAR(h.scene->findWithTag("MainCamera")->position().y, -17, 1e-4);

    menu->backFromMenu(false);
    EXPECT_FALSE(menu->inMenu);
    EXPECT_FALSE(tappable(1));
    h.seconds(0.55);
    EXPECT_TRUE(tappable(0));
    EXPECT_TRUE(tappable(2));
    h.seconds(0.6);
    EXPECT_FLOAT_EQ(alpha(0), 1.0f);
    EXPECT_FLOAT_EQ(alpha(2), 1.0f);
    // The local position is compared because the camera has to return to its place within the
    // group, wherever the group stands.
    EXPECT_NEAR(h.scene->findWithTag("MainCamera")->localPosition.y, 0, 1e-4);
}

TEST_F(ThreeButtonMenu, AButtonHiddenAgainIsNotBroughtBackByAnEarlierFadeIn) {
    menu->onGameStart(3, true);
    h.seconds(1.0);
    menu->disableAll(0.4f);
    // The fade-in was due 3 s after onGameStart and the hiding came at 1 s. This wait ends at 4 s,
    // so a fade-in still pending from the first call would have shown the button by now.
    h.seconds(3.0);
    EXPECT_FALSE(tappable(0));
    EXPECT_FLOAT_EQ(alpha(0), 0.0f);
}

TEST_F(ThreeButtonMenu, ChangeColorsKeepsTheAlphaOfAHalfFadedButton) {
    menu->disableAll(0);
    menu->reset();
    h.seconds(0.25);
    // No frame runs between this reading and the colour change, so the alpha can be compared
    // exactly. The new colour carries alpha 1, which would make the button opaque if it were
    // copied whole.
    const float half = alpha(0);
    // The two bounds make sure the fade really is under way; at 0 or 1 the test could pass without
    // showing that a partial alpha is kept.
    ASSERT_GT(half, 0.05f);
    ASSERT_LT(half, 0.95f);
    menu->changeColors({1.0f, 0.33f, 0.36f, 1.0f});
    EXPECT_EQ(sprites[0]->color, (engine::Color{1.0f, 0.33f, 0.36f, half}));
}

TEST_F(ThreeButtonMenu, RestartObjectsFollowHasRestartAndAMenuWithoutThemIgnoresIt) {
    menu->onGameStart(3, false);
    EXPECT_FALSE(restart->activeSelf());
    menu->onGameStart(3, true);
    EXPECT_TRUE(restart->activeSelf());
    // With the list empty the next call has nothing to switch off, so the object stays active from
    // the call before even though that call passes false.
    menu->restartObjects.clear();
    menu->onGameStart(3, false);
    EXPECT_TRUE(restart->activeSelf());
    // onGameStart hides all at once and brings back 0 and 2 only after the delay.
    EXPECT_EQ(alpha(0), 0.0f);
    // No frame has run since the last onGameStart, so its 3 s delay counts from here: 2.9 s is
    // just short of it and 3.1 s just past.
    h.seconds(2.9);
    EXPECT_FALSE(tappable(0));
    h.seconds(0.2);
    EXPECT_TRUE(tappable(0));
    EXPECT_TRUE(tappable(2));
    EXPECT_FALSE(tappable(1));
}

TEST_F(MainScene, TheInLevelMenuPausesTheClockAtOnceAndItRunsAgain18SecondsAfterClosing) {
    toStarMap();
    moonshift::Level& level = toLevel(1);
    moonshift::Menu& menu = *flow->levelMenu;
    ASSERT_EQ(menu.buttons.size(), 2u);  // a menu of two buttons never looks for a third
    h.seconds(3.0);                      // its button has faded in
    h.tapWorld(menu.buttons[0]->object().position());
    EXPECT_TRUE(menu.inMenu);
    EXPECT_FALSE(level.timeRunning());
    const float stopped = level.currentTime();
    // Tapping the close button before its fade-in begins does nothing.
    h.seconds(0.2);
    h.tapWorld(menu.buttons[1]->object().position());
    EXPECT_TRUE(menu.inMenu);
    // Together with the 0.2 s above this makes 0.7 s since opening, past the half second at which
    // the close button's fade-in begins.
    h.seconds(0.5);
    h.tapWorld(menu.buttons[1]->object().position());
    EXPECT_FALSE(menu.inMenu);
    const double closedAt = h.now();
    EXPECT_EQ(level.currentTime(), stopped);
    stepUntil([&] { return level.timeRunning(); }, 3.0);
    // Time advances in whole frames of 1/60 s, so the moment is only known to within a frame or
    // two.
    EXPECT_NEAR(h.now() - closedAt, 1.8, 2.0 / 60);
    EXPECT_TRUE(flow->canPlay());
}

TEST_F(MainScene, EachScreenShowsItsOwnMenuInTheLevelsColour) {
    toStarMap();
    EXPECT_TRUE(flow->starMapMenu->object().activeInHierarchy());
    EXPECT_FALSE(flow->levelMenu->object().activeInHierarchy());
    // The star-map menu travels with the map.
    EXPECT_EQ(flow->starMapMenu->object().parent(), rig->group());

    moonshift::Level& level = toLevel(1);
    EXPECT_FALSE(flow->starMapMenu->object().activeInHierarchy());
    ASSERT_TRUE(flow->levelMenu->object().activeInHierarchy());
    engine::Color lineColor;
    ASSERT_TRUE(h.scene->service<moonshift::Palette>()->colorOf(level.normalLineColor, lineColor));
    const engine::Color c = flow->levelMenu->buttons[0]->color;
    // The button may be partly faded, so its alpha is replaced by 1 on both sides and only red,
    // green and blue are compared.
    EXPECT_EQ((engine::Color{c.r, c.g, c.b, 1}), lineColor.withAlpha(1));
    for (const auto& r : flow->levelMenu->restartObjects) EXPECT_TRUE(r->activeSelf());

    // A tutorial level shows no menu at all.
    flow->hideMenus();
    EXPECT_FALSE(flow->levelMenu->object().activeInHierarchy());
    EXPECT_FALSE(flow->starMapMenu->object().activeInHierarchy());
}

TEST_F(MainScene, TheRandomModesShortcutStaysHiddenWhileTheModeIsLocked) {
    engine::Object& shortcut = h.scene->create("Random Mode Shortcut");
    shortcut.addComponent<engine::SpriteRenderer>();
    // Handed over before the star map is reached, so the flow handles this object through the map,
    // the level and the way back.
    flow->randomModeButton = &shortcut;
    toStarMap();
    ASSERT_FALSE(h.scene->service<moonshift::ProgressTracker>()->randomModeOpen());
    toLevel(1);
    EXPECT_FALSE(shortcut.activeSelf());
    EXPECT_EQ(shortcut.getComponent<engine::SpriteRenderer>()->color.a, 0.0f);
    flow->backToStarMap();
    stepUntil([&] { return !flow->busy(); }, 3.0);
    // The star map's menu being active shows that the return took place, so the shortcut's absence
    // below is not just a leftover of the level screen.
    EXPECT_TRUE(flow->starMapMenu->object().activeInHierarchy());
    EXPECT_FALSE(shortcut.activeSelf());
}
