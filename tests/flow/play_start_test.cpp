// When play is allowed: a level's robots wait for its clock even after a level was left midway, the
// menu's pause holds against a start or resume still pending, and a solved level stays stopped.
#include "engine/render/sprite_renderer.h"
#include "flow/menu.h"
#include "main_scene_fixture.h"

namespace {

class PlayStart : public MainScene {
protected:
    moonshift::Menu& menu() { return *flow->levelMenu; }
    bool menuButtonTappable() { return moonshift::Menu::colliderOn(menu().buttons[0]->object()); }
    void openMenu() {
        stepUntil([&] { return menuButtonTappable(); }, 4.0);
        h.tapWorld(menu().buttons[0]->object().position());
        ASSERT_TRUE(menu().inMenu);
    }
    void closeMenu() {
        stepUntil([&] { return moonshift::Menu::colliderOn(menu().buttons[1]->object()); }, 1.0);
        h.tapWorld(menu().buttons[1]->object().position());
        ASSERT_FALSE(menu().inMenu);
    }
    // With the menu open the clock holds for `seconds`; closed again it runs 1.8 s after the tap.
    void expectPausedUntilClosed(moonshift::Level& level, double seconds) {
        const float stopped = level.currentTime();
        h.seconds(seconds);
        EXPECT_FALSE(level.timeRunning());
        EXPECT_EQ(level.currentTime(), stopped);
        closeMenu();
        const double closedAt = h.now();
        stepUntil([&] { return level.timeRunning(); }, 3.0);
        EXPECT_NEAR(h.now() - closedAt, 1.8, 2 * kFrame);
        EXPECT_TRUE(flow->canPlay());
    }
    int fullSteps(const moonshift::Level& level) const { return level.stepsRequired + level.stepsFactor(); }
};

}  // namespace

TEST_F(PlayStart, AfterLeavingALevelMidwayTheNextLevelsRobotsWaitForItsClock) {
    toStarMap();
    // The next level is one that drops its robots in.
    int dropping = 2;
    while (!button(dropping).dropRobots) ++dropping;
    unlock(dropping);
    moonshift::Level& first = toLevel(1);
    tapRobotOn(first, shortestSolution(first).front());
    ASSERT_EQ(first.currentSteps(), fullSteps(first) - 1);
    openMenu();
    h.seconds(0.8);
    engine::Object* back = menu().object().findDescendant("Back Button");
    ASSERT_NE(back, nullptr);
    h.tapWorld(back->position());
    stepUntil([&] { return !flow->busy(); }, 3.0);
    ASSERT_EQ(flow->level.get(), nullptr);

    flow->play(button(dropping));
    stepUntil([&] { return flow->level.get() != nullptr; }, 2.0);
    moonshift::Level& next = *flow->level;
    ASSERT_TRUE(next.dropsRobots());
    const double builtAt = h.now();
    const int k = shortestSolution(next).front();
    // Through the drop-in, taps on a robot that can move do nothing.
    for (double at : {1.0, 2.0, 3.2}) {
        h.seconds(at - (h.now() - builtAt));
        tapRobotOn(next, k);
        EXPECT_FALSE(flow->canPlay()) << at;
        EXPECT_EQ(next.currentSteps(), fullSteps(next)) << at;
        EXPECT_TRUE(robotsAtTheStart(next)) << at;
    }
    stepUntil([&] { return flow->canPlay(); }, 1.0);
    EXPECT_NEAR(h.now() - builtAt, 3.3, 2 * kFrame);
    tapRobotOn(next, k);
    EXPECT_EQ(next.currentSteps(), fullSteps(next) - 1);
}

TEST_F(PlayStart, ReopeningTheMenuBeforeThePendingResumeKeepsTheClockStopped) {
    toStarMap();
    moonshift::Level& level = toLevel(1);
    openMenu();
    closeMenu();
    h.seconds(0.6);
    openMenu();  // some 0.6 s after closing: the resume of that close is still pending
    expectPausedUntilClosed(level, 3.0);
}

TEST_F(PlayStart, OpeningTheMenuInTheLastMomentsBeforePlayKeepsTheClockAndTapsOff) {
    toStarMap();
    flow->play(button(1));
    stepUntil([&] { return flow->level.get() != nullptr; }, 2.0);
    moonshift::Level& level = *flow->level;
    const double builtAt = h.now();
    openMenu();
    ASSERT_LT(h.now() - builtAt, 3.3);  // the start of play is still to come
    h.seconds(1.0);
    EXPECT_FALSE(flow->canPlay());
    EXPECT_EQ(level.currentTime(), level.timeRequired());
    expectPausedUntilClosed(level, 2.0);
}

TEST_F(PlayStart, ALevelSolvedWhileAResumeIsPendingStaysStopped) {
    toStarMap();
    moonshift::Level& level = toLevel(1);
    const std::vector<int> solution = shortestSolution(level);
    for (std::size_t i = 0; i + 1 < solution.size(); ++i) {
        tapRobotOn(level, solution[i]);
        h.seconds(0.6);
    }
    openMenu();
    closeMenu();
    h.seconds(0.8);  // the camera is back on the board; the clock is not running yet
    ASSERT_FALSE(level.timeRunning());
    tapRobotOn(level, solution.back());
    ASSERT_TRUE(level.hasEnded());
    const float stopped = level.currentTime();
    h.seconds(3.0);
    EXPECT_FALSE(level.timeRunning());
    EXPECT_EQ(level.currentTime(), stopped);
    EXPECT_FALSE(flow->canPlay());
}
