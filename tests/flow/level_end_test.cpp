// A level solved while its menu opens: the menu page keeps its close button, closing it shows the
// awards with the clock still stopped, and a restart from the menu page while the awards come in
// brings the level back to its start.
#include "engine/render/sprite_renderer.h"
#include "flow/awards_panel.h"
#include "flow/menu.h"
#include "main_scene_fixture.h"

namespace {

class SolvedWhileTheMenuOpens : public MainScene {
protected:
    moonshift::Level* level = nullptr;
    moonshift::Menu* menu = nullptr;

    // Level 1 played to one move before its end; the menu opened; the last move tapped while the
    // camera glides to the menu page; on until the awards panel is dropping in its badges.
    void SetUp() override {
        toStarMap();
        level = &toLevel(1);
        menu = flow->levelMenu.get();
        const std::vector<int> solution = shortestSolution(*level);
        ASSERT_FALSE(solution.empty());
        for (std::size_t i = 0; i + 1 < solution.size(); ++i) {
            tapRobotOn(*level, solution[i]);
            h.seconds(0.6);
        }
        stepUntil([&] { return moonshift::Menu::colliderOn(menu->buttons[0]->object()); }, 3.0);
        h.tapWorld(menu->buttons[0]->object().position());
        ASSERT_TRUE(menu->inMenu);
        tapRobotOn(*level, solution.back());
        ASSERT_TRUE(level->hasEnded());
        stepUntil([&] { return hud->awardsPanel() != nullptr; }, 2.0);
        h.seconds(0.6);
        ASSERT_TRUE(hud->awardsPanel() && hud->awardsPanel()->normalAward->activeSelf());
    }
    engine::Object& menuButton(const char* name) {
        engine::Object* o = menu->object().findDescendant(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? *o : menu->object();
    }
};

}  // namespace

TEST_F(SolvedWhileTheMenuOpens, TheMenuPageKeepsItsCloseButton) {
    const engine::SpriteRenderer& close = *menu->buttons[1];
    EXPECT_TRUE(moonshift::Menu::colliderOn(close.object()));
    EXPECT_FLOAT_EQ(close.color.a, 1.0f);
    // The rest of the menu is hidden as at every end of a level.
    EXPECT_FALSE(moonshift::Menu::colliderOn(menu->buttons[0]->object()));
    EXPECT_FLOAT_EQ(menu->buttons[0]->color.a, 0.0f);
}

TEST_F(SolvedWhileTheMenuOpens, ClosingTheMenuShowsTheAwardsWithTheClockAndTapsStillOff) {
    engine::Ref<moonshift::AwardsPanel> panel = hud->awardsPanel();
    const float stopped = level->currentTime();
    h.tapWorld(menu->buttons[1]->object().position());
    EXPECT_FALSE(menu->inMenu);
    h.seconds(3.0);  // well past the 1.8 s after which a paused level plays again
    EXPECT_EQ(rig->camera()->localPosition, (engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(panel);
    EXPECT_NEAR(panel->nextButton->localPosition.x, panel->xPosNextButton, 1e-3);
    EXPECT_FALSE(level->timeRunning());
    EXPECT_EQ(level->currentTime(), stopped);
    EXPECT_FALSE(flow->canPlay());
    // The ended level offers no menu: its button stays away.
    EXPECT_FALSE(moonshift::Menu::colliderOn(menu->buttons[0]->object()));
    EXPECT_FLOAT_EQ(menu->buttons[0]->color.a, 0.0f);
}

TEST_F(SolvedWhileTheMenuOpens, RestartFromTheMenuPageWhileTheBadgesDropInBringsBackTheStart) {
    h.tapWorld(menuButton("Restart Button").position());
    ASSERT_TRUE(flow->busy());
    stepUntil([&] { return !flow->busy(); }, 3.0);
    h.seconds(2.0);  // past the time the panel's show would have gone on to its buttons
    EXPECT_EQ(flow->level.get(), level);
    EXPECT_FALSE(level->hasEnded());
    EXPECT_FALSE(hud->awardsPanel());
    EXPECT_TRUE(robotsAtTheStart(*level));
    EXPECT_EQ(level->currentSteps(), level->stepsRequired + level->stepsFactor());
    EXPECT_EQ(rig->camera()->localPosition, (engine::Vec3{0, 0, 0}));
    stepUntil([&] { return level->timeRunning() && flow->canPlay(); }, 3.0);
    // And the level plays to its end again.
    for (int k : shortestSolution(*level)) {
        tapRobotOn(*level, k);
        h.seconds(0.6);
    }
    EXPECT_TRUE(level->hasEnded());
    stepUntil([&] { return hud->awardsPanel() != nullptr; }, 2.0);
    h.seconds(2.5);  // the buttons start at 1.6 s at the latest and slide for 0.5 s
    ASSERT_TRUE(hud->awardsPanel());
    EXPECT_NEAR(hud->awardsPanel()->nextButton->localPosition.x, hud->awardsPanel()->xPosNextButton, 1e-3);
}
