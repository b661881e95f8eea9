// The menu buttons keep their corner however the menus are used: opened and closed, a level restarted
// or left from its menu.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/camera.h"
#include "engine/render/sprite_renderer.h"
#include "flow/camera_rig.h"
#include "flow/hud.h"
#include "flow/menu.h"
#include "flow/screen_flow.h"
#include "main_scene_fixture.h"
#include "view_geometry.h"

namespace {

constexpr Corner kBottomRight{1, -1};
constexpr float kButtonRadius = 0.6f;

class MenuCorner : public MainScene {
protected:
    engine::Camera& cam() { return *h.scene->mainCamera(); }
    engine::Object& opener(moonshift::Menu& m) { return m.buttons[0]->object(); }
    engine::Object& closer(moonshift::Menu& m) { return m.buttons[1]->object(); }

    // Taps the menu's opener, waits for the camera to arrive, taps `then` on the menu page and waits.
    void useMenu(moonshift::Menu& m, const std::function<engine::Object&()>& then) {
        ASSERT_TRUE(tapOnScreen(h, opener(m)));
        ASSERT_TRUE(m.inMenu);
        h.seconds(1.0);
        ASSERT_TRUE(tapOnScreen(h, then()));
        stepUntil([&] { return !flow->busy(); }, 4.0);
    }
    ::testing::AssertionResult openerInCorner(moonshift::Menu& m) {
        return inCorner(ViewRect::of(cam()), opener(m).position(), kBottomRight, kButtonRadius);
    }
};

}  // namespace

TEST_F(MenuCorner, TheStarMapsMenuButtonIsBackInItsCornerAfterTheMenuWasClosed) {
    toStarMap();
    h.seconds(1.6);  // the button has faded in
    moonshift::Menu& m = *flow->starMapMenu;
    ASSERT_TRUE(openerInCorner(m));
    useMenu(m, [&]() -> engine::Object& { return closer(m); });
    h.seconds(1.5);
    EXPECT_FALSE(m.inMenu);
    EXPECT_TRUE(openerInCorner(m));
    // And it still opens the menu from there, with the close button in the page's corner.
    ASSERT_TRUE(tapOnScreen(h, opener(m)));
    h.seconds(1.0);
    EXPECT_TRUE(inCorner(ViewRect::of(cam()), closer(m).position(), kBottomRight, kButtonRadius));
}

struct LevelMenuUse {
    const char* name;
    // The button tapped on the level's menu page.
    std::function<engine::Object&(moonshift::Menu&)> button;
};

class LevelMenuCorner : public MenuCorner, public ::testing::WithParamInterface<LevelMenuUse> {};

TEST_P(LevelMenuCorner, LeavesTheMenuButtonInItsCorner) {
    toStarMap();
    toLevel(1);
    h.seconds(3.6);
    moonshift::Menu& m = *flow->levelMenu;
    ASSERT_TRUE(openerInCorner(m));
    useMenu(m, [&]() -> engine::Object& { return GetParam().button(m); });
    if (!flow->level) {
        // Back on the star map: its own menu button sits in its corner, and so does the level's in the
        // next level.
        h.seconds(1.0);
        EXPECT_TRUE(openerInCorner(*flow->starMapMenu));
        toLevel(1);
    }
    h.seconds(4.0);
    EXPECT_FALSE(m.inMenu);
    EXPECT_TRUE(openerInCorner(m));
}

INSTANTIATE_TEST_SUITE_P(
    Uses, LevelMenuCorner,
    ::testing::Values(
        LevelMenuUse{"Close", [](moonshift::Menu& m) -> engine::Object& { return m.buttons[1]->object(); }},
        LevelMenuUse{"Restart", [](moonshift::Menu& m) -> engine::Object& { return *m.restartObjects[0]; }},
        LevelMenuUse{"Back", [](moonshift::Menu& m) -> engine::Object& { return m.otherSprites[0]->object(); }}),
    [](const ::testing::TestParamInfo<LevelMenuUse>& p) { return std::string(p.param.name); });
