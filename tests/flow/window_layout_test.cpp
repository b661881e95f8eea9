// The screens in every window shape from the tall phones to landscape desktops, and windows that
// change shape mid-level and mid-menu: buttons and counters inside the window and in their corners,
// pages that wait outside it, the sky and the curtain covering it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/follow_position.h"
#include "board/spot.h"
#include "engine/input/camera.h"
#include "engine/input/collider.h"
#include "engine/render/backdrop.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "flow/awards_panel.h"
#include "flow/counter.h"
#include "flow/counter_pair.h"
#include "flow/curtain.h"
#include "flow/menu.h"
#include "main_scene_fixture.h"
#include "view_geometry.h"

namespace {

// Each test drives the running scene through the headless harness: it goes to a screen, lets
// simulated seconds pass and compares world positions with the rectangle the camera shows at that
// moment. The expect helpers of WindowLayout each describe one screen at rest, so they are called
// after its movement has had time to end, or straight after a resize when the layout must follow
// at once. EveryWindow takes one route through the screens for each window shape; the other tests
// change the window midway or look at the curtain and the awards panel. Positions and sizes are in
// world units, window sizes and taps in pixels.
constexpr Corner kBottomRight{1, -1}, kBottomLeft{-1, -1}, kTopLeft{-1, 1}, kTopRight{1, 1};
constexpr float kButton = 0.6f;                         // a button's radius
// Half-sizes, the form ViewRect::misses takes: the panel is 7 by 4.8 units, so below the window it
// counts as out of sight once its centre is at least 2.4 under the view's bottom edge.
constexpr engine::Vec2 kPanelHalf{3.5f, 2.4f};          // a menu page's panel
constexpr engine::Vec2 kSettingsPanelHalf{3.5f, 4.7f};  // the settings page's

// In EveryWindow the name becomes part of the test's name, so it keeps to letters, digits and
// underscores there; as a trace label in the mid-level test it may hold spaces and colons.
struct WindowCase {
    const char* name;
    engine::Vec2 screen;
};

// The first point of a grid over the view that none of the rectangles covers; empty when all are.
std::string firstUncovered(const ViewRect& v, const std::vector<std::pair<engine::Vec3, engine::Vec2>>& rects) {
    // Both loops include their last step, so the grid has 17 by 17 points and reaches the view's
    // edges and corners, where a cover that is too small shows first.
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            const float x = v.left + v.width() * static_cast<float>(i) / kSteps;
            const float y = v.bottom + v.height() * static_cast<float>(j) / kSteps;
            bool hit = false;
            // A point on a rectangle's edge counts as covered, so tiles that meet exactly leave no
            // gap between them.
            for (const auto& [c, half] : rects)
                hit = hit || (x >= c.x - half.x && x <= c.x + half.x && y >= c.y - half.y && y <= c.y + half.y);
            // The point goes back as text so that a comparison with the empty string prints where
            // the gap is.
            if (!hit) return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return "";
}

class WindowLayout : public MainScene {
protected:
    engine::Camera& cam() { return *h.scene->mainCamera(); }
    ViewRect view() { return ViewRect::of(cam()); }
    moonshift::Menu& starMenu() { return *flow->starMapMenu; }
    moonshift::Menu& levelMenu() { return *flow->levelMenu; }
    // The helpers rely on the order in a menu's buttons: the first opens the page, the second
    // closes it.
    engine::Object& opener(moonshift::Menu& m) { return m.buttons[0]->object(); }
    engine::Object& closer(moonshift::Menu& m) { return m.buttons[1]->object(); }
    // Searches below menuPos, the page itself, whereas levelPart searches below the whole menu
    // object, because the undo and hint buttons belong to the level's screen and not to the page.
    engine::Object& starPagePart(const char* name) { return *starMenu().menuPos->findChild(name); }
    engine::Object& levelPart(const char* name) { return *levelMenu().object().findChild(name); }
    // The settings page is recognised by its menu having a parentMenu, since it is opened from
    // another menu's page. The first such menu in the scene is taken, and having none throws,
    // which fails the test with a message.
    engine::Object& settingsPage() {
        for (engine::Component* c : h.scene->components())
            if (auto* menu = dynamic_cast<moonshift::Menu*>(c); menu && menu->parentMenu) return *menu->menuPos;
        throw std::runtime_error("no settings page");
    }

    // One frame is all the game gets to react. Tests that check straight after a resize therefore
    // demand that the layout follows at once and does not glide there.
    void resize(engine::Vec2 s) {
        h.backend.setScreenSize(s);
        h.frames(1);
    }

    // Every tile of the sky layers, as rectangles.
    std::string skyGap() {
        std::vector<std::pair<engine::Vec3, engine::Vec2>> rects;
        // Only the sky-far.svg layer has to fill the view by itself; other backdrops are left out,
        // so they cannot hide a gap in it.
        for (engine::Component* c : h.scene->components())
            if (auto* sky = dynamic_cast<engine::Backdrop*>(c); sky && sky->picture == "sky-far.svg")
                for (const auto& t : sky->laidTiles()) rects.push_back({t.centre, t.size * 0.5f});
        // Without this, a scene with no sky would be reported as a gap at the view's bottom-left
        // corner, the grid's first point.
        if (rects.empty()) return "no sky";
        return firstUncovered(view(), rects);
    }

    void expectStarMapLaidOut(const std::string& where) {
        SCOPED_TRACE(where);
        const ViewRect v = view();
        // With radius 0.6 and the default reach of 2.2, the button's centre must stand between 0.6
        // and 2.2 units from both the right and the bottom edge.
        EXPECT_TRUE(inCorner(v, opener(starMenu()).position(), kBottomRight, kButton));
        EXPECT_TRUE(moonshift::Menu::colliderOn(opener(starMenu())));
        // The menu's page waits outside the window until the menu opens.
        EXPECT_TRUE(v.misses(starPagePart("Star Map Menu Panel").position(), kPanelHalf));
        EXPECT_TRUE(v.misses(starPagePart("Star Map Mute Button").position(), {kButton, kButton}));
        // So does the settings page, opened from that page.
        EXPECT_TRUE(v.misses(settingsPage().position(), kSettingsPanelHalf));
        EXPECT_EQ(skyGap(), "");
        // Empty sky anywhere in the window starts a drag.
        for (const engine::Vec2 s : {engine::Vec2{1, 1}, h.backend.screenSize() - engine::Vec2{1, 1}}) {
            // The two points lie one pixel inside opposite corners, for 540x960 at (1, 1) and
            // (539, 959). The drag area must be what the ray hits there, so it has to grow with
            // the window and nothing may lie over it.
            engine::Collider* hit = engine::raycast(*h.scene, cam(), s);
            EXPECT_TRUE(hit && &hit->object() == rig->group()->findChild("Star Map Drag Area")) << s.x << ", " << s.y;
        }
    }

    void expectStarMenuOpen(const std::string& where) {
        SCOPED_TRACE(where);
        const ViewRect v = view();
        EXPECT_TRUE(inCorner(v, closer(starMenu()).position(), kBottomRight, kButton));
        EXPECT_TRUE(moonshift::Menu::colliderOn(closer(starMenu())));
        // ViewRect::holds knows only round shapes, so the rectangular panel is tested by two
        // opposite corners; when both are inside, the whole panel is.
        EXPECT_TRUE(
            v.holds(starPagePart("Star Map Menu Panel").position() + engine::Vec3{kPanelHalf.x, kPanelHalf.y, 0}));
        EXPECT_TRUE(
            v.holds(starPagePart("Star Map Menu Panel").position() - engine::Vec3{kPanelHalf.x, kPanelHalf.y, 0}));
        EXPECT_TRUE(v.holds(starPagePart("Star Map Mute Button").position(), kButton));
        // Nothing of the map shows beside the page.
        EXPECT_TRUE(v.misses(button(1).object().position(), {1.2f, 1.2f}));
        EXPECT_EQ(skyGap(), "");
    }

    void expectLevelLaidOut(const std::string& where) {
        SCOPED_TRACE(where);
        const ViewRect v = view();
        EXPECT_TRUE(inCorner(v, opener(levelMenu()).position(), kBottomRight, kButton));
        // The undo and hint buttons in the same row, to the menu button's left, clear of it, of each
        // other and of the counters' button.
        const engine::Vec3 menuAt = opener(levelMenu()).position();
        // The last of the pair's objects is the button that slides the counters in and out. In a
        // narrow window the bottom-left group comes close to the row on the right, hence the
        // distance check below.
        const engine::Vec3 plusAt = hud->counterPair->objects.back()->position();
        float lastX = menuAt.x;
        for (const char* name : {"Undo Button", "Hint Button"}) {
            const engine::Vec3 at = levelPart(name).position();
            // The reach of 5.0 is the usual 2.2 plus two steps of 1.4, room for two more buttons
            // beside the menu button.
            EXPECT_TRUE(inCorner(v, at, kBottomRight, kButton, 5.0f)) << name;
            EXPECT_NEAR(at.y, menuAt.y, 1e-4) << name;
            // Each button is measured from the one before it, going left. Centres must be 1.4
            // apart, two radii and a gap of 0.2: with the menu button at x = 3, undo may stand at
            // 1.6 at most and hint 1.4 left of undo.
            EXPECT_LE(at.x, lastX - 2 * kButton - 0.2f) << name;
            EXPECT_GE(engine::distance(at, plusAt), 2 * kButton + 0.2f) << name;
            lastX = at.x;
        }
        const moonshift::CounterPair& counters = *hud->counterPair;
        // Stops before objects[0] is used when the count is wrong. A fatal failure here leaves
        // only this helper; the calling test runs on.
        ASSERT_EQ(counters.objects.size(), 3u);
        for (const auto& o : counters.objects) EXPECT_TRUE(v.holds(o->position(), kButton)) << o->name;
        EXPECT_TRUE(inCorner(v, counters.objects[0]->position(), kBottomLeft, kButton, 3.0f));
        EXPECT_TRUE(inCorner(v, flow->levelName->object().position(), kTopLeft, 0.3f, 1.5f));
        int planets = 0;
        for (engine::Component* c : h.scene->components()) {
            auto* follow = dynamic_cast<moonshift::FollowPosition*>(c);
            // A planet already marked as destroyed is not part of the present level's screen and
            // must not count.
            if (!follow || c->object().isDestroyed()) continue;
            ++planets;
            EXPECT_TRUE(inCorner(v, c->object().position(), kTopRight, 1.2f, 2.6f));
        }
        // The loop checks nothing when there is no planet, so the count makes a missing one fail,
        // and a second one too.
        EXPECT_EQ(planets, 1);
        for (const auto& b : flow->level->spots) EXPECT_TRUE(v.holds(b->object().position(), 0.8f)) << b->object().name;
        // The level's menu page waits below the window.
        EXPECT_TRUE(v.misses(levelMenu().menuPos->position(), kPanelHalf));
        EXPECT_EQ(skyGap(), "");
    }

    void expectLevelMenuOpen(const std::string& where) {
        SCOPED_TRACE(where);
        const ViewRect v = view();
        EXPECT_TRUE(inCorner(v, closer(levelMenu()).position(), kBottomRight, kButton));
        for (const auto& s : levelMenu().otherSprites)
            EXPECT_TRUE(v.holds(s->object().position(), kButton)) << s->object().name;
        // No counter shows over or beside the page, shown or slid away, and none takes a tap.
        std::vector<const engine::Object*> counterParts;
        // The counters' parts hang under two roots, the pair's own object and the parent of the
        // counters, so both are searched.
        for (const engine::Object* root : {&hud->counterPair->object(), hud->counters[0]->object().parent()}) {
            // Sprites and texts count only when they are live and touch the view, so a counter
            // that has slid out of the window may stay live.
            for (const auto* c : root->getComponentsInChildren<engine::SpriteRenderer>(true))
                if (c->isLive() && !v.misses(c->object().position(), {0.6f, 0.6f}))
                    counterParts.push_back(&c->object());
            for (const auto* c : root->getComponentsInChildren<engine::TextRenderer>(true))
                if (c->isLive() && !v.misses(c->object().position(), {0.5f, 0.5f}))
                    counterParts.push_back(&c->object());
            // A live collider counts wherever it stands, even outside the view: with the menu open
            // the counters must take no taps at all.
            for (const auto* c : root->getComponentsInChildren<engine::Collider>(true))
                if (c->isLive()) counterParts.push_back(&c->object());
        }
        for (const engine::Object* o : counterParts) ADD_FAILURE() << o->name << " shows with the menu open";
        EXPECT_EQ(skyGap(), "");
    }
};

// WindowLayout already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second base.
class EveryWindow : public WindowLayout, public ::testing::WithParamInterface<WindowCase> {};

}  // namespace

TEST_P(EveryWindow, ShowsEachScreenWithItsButtonsInTheirCornersAndItsPagesOutOfSight) {
    // Set before the first screen is built, so that every screen is laid out for this shape from
    // the start and not by a later resize.
    h.backend.setScreenSize(GetParam().screen);
    toStarMap();
    h.seconds(1.6);
    expectStarMapLaidOut("star map");

    // tapOnScreen refuses a point outside the window, so each step of the route also proves that
    // the player can reach the button. The asserts stop the route, as later steps need the menu to
    // have changed.
    ASSERT_TRUE(tapOnScreen(h, opener(starMenu())));
    h.seconds(1.0);
    expectStarMenuOpen("star-map menu");
    ASSERT_TRUE(tapOnScreen(h, closer(starMenu())));
    h.seconds(1.5);
    expectStarMapLaidOut("star map after its menu");

    toLevel(1);
    h.seconds(3.6);
    expectLevelLaidOut("level");
    ASSERT_TRUE(tapOnScreen(h, opener(levelMenu())));
    h.seconds(1.0);
    expectLevelMenuOpen("level menu");
    ASSERT_TRUE(tapOnScreen(h, closer(levelMenu())));
    h.seconds(1.5);
    expectLevelLaidOut("level after its menu");

    // Slid away by the player, the counters stay off the menu's page too, and come back slid away.
    engine::Object& toggle = *hud->counterPair->objects[2];
    ASSERT_TRUE(tapOnScreen(h, toggle));
    h.seconds(1.0);
    // Makes sure the tap did slide the counters away; otherwise the rest would only repeat the
    // case above.
    ASSERT_FALSE(hud->counterPair->showingCounters);
    ASSERT_TRUE(tapOnScreen(h, opener(levelMenu())));
    h.seconds(1.0);
    expectLevelMenuOpen("level menu, counters slid away");
    ASSERT_TRUE(tapOnScreen(h, closer(levelMenu())));
    h.seconds(1.5);
    EXPECT_FALSE(hud->counterPair->showingCounters);
    EXPECT_TRUE(moonshift::Menu::colliderOn(toggle)) << "the counters' button takes taps again";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, EveryWindow,
    ::testing::Values(WindowCase{"portrait_3_4", {768, 1024}}, WindowCase{"portrait_2_3", {640, 960}},
                      WindowCase{"portrait_10_16", {600, 960}}, WindowCase{"portrait_9_16", {540, 960}},
                      WindowCase{"portrait_9_19_5", {540, 1170}}, WindowCase{"narrower_than_phones", {400, 1000}},
                      WindowCase{"square", {900, 900}}, WindowCase{"landscape_4_3", {1024, 768}},
                      WindowCase{"landscape_16_10", {1280, 800}}, WindowCase{"landscape_16_9", {1280, 720}},
                      WindowCase{"landscape_21_9", {2520, 1080}}),
    [](const ::testing::TestParamInfo<WindowCase>& p) { return std::string(p.param.name); });

TEST_F(WindowLayout, AWindowChangingShapeMidLevelKeepsButtonsAndCountersInsideAtOnce) {
    h.backend.setScreenSize({1280, 720});
    toStarMap();
    toLevel(1);
    h.seconds(3.6);
    // The shapes follow one another in the same running level, so each layout starts from the one
    // before, and the last returns to the size the level began with.
    for (const WindowCase c : {WindowCase{"to 540x960", {540, 960}}, WindowCase{"to 600x1000", {600, 1000}},
                               WindowCase{"to 9:19.5", {540, 1170}}, WindowCase{"to 3:4", {768, 1024}},
                               WindowCase{"back to 1280x720", {1280, 720}}}) {
        resize(c.screen);
        expectLevelLaidOut(c.name);
    }
    // Still playable from there: the menu opens from its corner.
    resize({540, 960});
    ASSERT_TRUE(tapOnScreen(h, opener(levelMenu())));
    // Checked right after the tap: the menu counts as open from then on, not only when the camera
    // has reached the page.
    EXPECT_TRUE(levelMenu().inMenu);
}

TEST_F(WindowLayout, AWindowChangingShapeUnderTheOpenLevelMenuKeepsItsButtonsReachable) {
    h.backend.setScreenSize({1280, 720});
    toStarMap();
    // Kept for the end of the test, where the level's clock is asked whether it runs again.
    moonshift::Level& level = toLevel(1);
    h.seconds(3.6);
    ASSERT_TRUE(tapOnScreen(h, opener(levelMenu())));
    h.seconds(0.3);  // the camera is on its way down to the page
    resize({540, 960});
    // 0.3 s and 0.7 s make the same 1.0 s that the other tests allow for opening the menu, so a
    // resize on the way must not make the glide longer.
    h.seconds(0.7);
    expectLevelMenuOpen("narrowed during the glide");
    resize({540, 1170});
    expectLevelMenuOpen("narrowed on the page");
    resize({400, 1000});  // a view taller than the tall phones': the page moves further down
    expectLevelMenuOpen("narrower than the phones");
    resize({1280, 720});
    expectLevelMenuOpen("widened on the page");
    ASSERT_TRUE(tapOnScreen(h, closer(levelMenu())));
    EXPECT_FALSE(levelMenu().inMenu);
    h.seconds(1.5);
    expectLevelLaidOut("closed");
    // A correct layout does not show that play has resumed, so the level's clock must also be
    // running within 2 s of the last check.
    stepUntil([&] { return level.timeRunning(); }, 2.0);
}

TEST_F(WindowLayout, AWindowChangingShapeUnderTheOpenStarMapMenuKeepsItReachableAndTheMapDraggable) {
    toStarMap();
    h.seconds(1.6);
    ASSERT_TRUE(tapOnScreen(h, opener(starMenu())));
    h.seconds(0.4);
    // At 0.4 s the camera is still on its way to the page, so this resize falls into the glide,
    // while the next one meets the page at rest.
    resize({1280, 720});
    EXPECT_TRUE(rig->followsStarMap());  // the glide's end came at once, with the drag back on
    h.seconds(0.6);
    expectStarMenuOpen("widened during the glide");
    resize({540, 1170});
    expectStarMenuOpen("narrowed on the page");
    ASSERT_TRUE(tapOnScreen(h, closer(starMenu())));
    h.seconds(1.5);
    // This includes the rays near the window's corners, which show that the drag area fits the new
    // shape.
    expectStarMapLaidOut("closed");
}

TEST_F(WindowLayout, TheClosedCurtainCoversAWideWindowAndStartsAndEndsOutOfSight) {
    h.backend.setScreenSize({2520, 1080});
    toStarMap();
    const std::vector<std::string> halves{"Curtain Left Picture", "Curtain Right Picture"};
    // Read afresh at each call because the halves move. A half that is not in the scene is
    // skipped: the out-of-sight loops pass over it, but the check of the closed curtain then
    // reports an uncovered point.
    auto curtainRects = [&] {
        std::vector<std::pair<engine::Vec3, engine::Vec2>> rects;
        for (const std::string& name : halves) {
            const engine::Object* o = h.scene->find(name);
            if (!o) continue;
            const auto* s = o->getComponent<engine::SpriteRenderer>();
            const engine::Vec3 sc = o->lossyScale();
            // The picture's own size is multiplied by its scale in the world and halved: a width
            // of 4 at scale 1.5 gives a half-width of 3.
            rects.push_back({o->position(), {s->size.x * sc.x / 2, s->size.y * sc.y / 2}});
        }
        return rects;
    };
    flow->play(button(1));
    h.frames(1);
    // One frame after play began the halves must still be wholly outside, or they would pop into a
    // wide window instead of sliding in.
    for (const auto& [c, half] : curtainRects()) EXPECT_TRUE(view().misses(c, half)) << "before it closes";
    h.seconds(flow->curtain()->slideTime);
    EXPECT_EQ(firstUncovered(view(), curtainRects()), "");
    // A window made wider while the curtain is closed is covered too.
    resize({3440, 1080});
    EXPECT_EQ(firstUncovered(view(), curtainRects()), "");
    // The curtain is asked for again at every step and tested first, since there may be none at
    // that moment.
    stepUntil([&] { return flow->curtain() && flow->curtain()->isOpening(); }, 3.0);
    // Looks two frames before the slide's full time has passed, so the halves must have left the
    // view by then and cannot vanish while still in sight.
    h.seconds(flow->curtain()->slideTime - 2 * kFrame);
    for (const auto& [c, half] : curtainRects()) EXPECT_TRUE(view().misses(c, half)) << "when it has opened";
}

TEST_F(WindowLayout, TheAwardsButtonsWaitOutsideEvenAWideWindowAndSlideIntoIt) {
    h.backend.setScreenSize({2520, 1080});
    toStarMap();
    moonshift::Level& level = toLevel(1);
    moonshift::AwardsPanel& panel = *hud->spawnAwardsPanel(&level.object());
    // The panel's routine is started directly on the level's object, so the level need not be
    // solved first.
    h.scene->startRoutine(level.object(), panel.showAwards(true, true));
    h.seconds(1.0);  // the panel is down, the badges are dropping in
    EXPECT_TRUE(view().holds(panel.normalAward->position()));
    // The buttons are checked twice: wholly outside at 1.0 s and wholly inside at 2.5 s. The first
    // check would fail if their waiting place were fixed for a narrow window.
    EXPECT_TRUE(view().misses(panel.nextButton->position(), {kButton, kButton}));
    EXPECT_TRUE(view().misses(panel.starMapButton->position(), {kButton, kButton}));
    h.seconds(1.5);
    EXPECT_TRUE(view().holds(panel.nextButton->position(), kButton));
    EXPECT_TRUE(view().holds(panel.starMapButton->position(), kButton));
}

TEST_F(WindowLayout, AMinimisedWindowLosesNothingAndTheLayoutComesBackWithTheWindow) {
    toStarMap();
    toLevel(1);
    h.seconds(3.6);
    ASSERT_TRUE(tapOnScreen(h, opener(levelMenu())));
    // A zero width, a zero height and both at once are separate cases, because a ratio of the two
    // sides can come out as zero, infinite or not a number.
    for (const engine::Vec2 none : {engine::Vec2{0, 0}, engine::Vec2{0, 960}, engine::Vec2{540, 0}}) {
        resize(none);
        // A press and release while the window has no area also sends a screen point through the
        // camera, where the window's size matters.
        h.backend.pointerDown({10, 10});
        h.backend.pointerUp({10, 10});
        h.seconds(0.5);
        const engine::Vec3 c = cam().object().position();
        // A value that is not finite would carry on into later frames and could outlast the return
        // of the window, so it is looked for while the size is still zero.
        EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y)) << none.x << "x" << none.y;
        EXPECT_TRUE(std::isfinite(cam().halfHeight));
    }
    resize({1280, 720});
    // The menu was open when the window shrank and must still be open, laid out for the new size
    // after a single frame.
    expectLevelMenuOpen("restored");
    ASSERT_TRUE(tapOnScreen(h, closer(levelMenu())));
    h.seconds(1.5);
    expectLevelLaidOut("restored, menu closed");
}
