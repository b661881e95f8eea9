// The star-map menu's page on the shipped main scene: its web, profile and erase buttons answer taps
// through the camera, the erase only on the second tap, and erasing gives a new player's map at once and
// says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/open_address.h"
#include "engine/render/sprite_renderer.h"
#include "flow/menu.h"
#include "main_scene_fixture.h"
#include "progress/constellation.h"
#include "progress/erase_button.h"
#include "progress/mode_select.h"

namespace {

class StarMapMenuPage : public MainScene {
protected:
    std::vector<std::string> opened;
    // Records the second argument of each launch, or an empty string when there is none, so a
    // launch without an address still adds to the count. Returning true tells the caller that the
    // launch worked.
    engine::ScopedAddressLauncher launcher{[this](const std::vector<std::string>& argv) {
        opened.push_back(argv.size() > 1 ? argv[1] : std::string());
        return true;
    }};

    // The waits let each screen settle, so a tap aimed at a button's position meets it at rest.
    void openMenu() {
        toStarMap();
        h.seconds(1.6);
        flow->starMapMenu->goToMenu(false);
        h.seconds(1.0);
    }
    engine::Object& named(const std::string& name) const {
        engine::Object* o = h.scene->find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
};

}  // namespace

TEST_F(StarMapMenuPage, TheLinkButtonsOpenTheirAddressesOnceEach) {
    openMenu();
    h.tapWorld(named("Star Map Web Button").position());
    // Comes straight after the first tap with no time stepped between. The four taps of this test
    // must leave three addresses, so repeated taps do not simply add one each.
    h.tapWorld(named("Star Map Web Button").position());
    h.tapWorld(named("Star Map Profile Button").position());
    h.seconds(1);
    h.tapWorld(named("Star Map Profile Button").position());
    h.seconds(1);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(engine::addressProblem(opened[0]), "");
    EXPECT_EQ(opened[1].rfind("twitter:///user?screen_name=", 0), 0u);
    EXPECT_EQ(opened[2].rfind("https://", 0), 0u);
}

TEST_F(StarMapMenuPage, EraseNeedsASecondTapAndLocksTheMapAgainAtOnce) {
    store.setString("lA1", "111");
    store.setString("lA2", "000");
    store.setInt("LastPlayed", 1);
    openMenu();
    ASSERT_TRUE(button(2).isUnlocked());
    engine::Object& erase = named("Star Map Erase Button");
    h.tapWorld(erase.position());
    EXPECT_TRUE(store.hasKey("lA1")) << "one tap only asks";
    EXPECT_TRUE(named("Star Map Erase Question").activeInHierarchy());
    h.seconds(0.5);
    h.tapWorld(erase.position());
    EXPECT_FALSE(store.hasKey("lA1"));
    EXPECT_FALSE(store.hasKey("LastPlayed"));
    // A new player's map: the planet locked, the awards gone.
    EXPECT_FALSE(button(2).isUnlocked());
    EXPECT_EQ(button(1).awardPlaces[0]->picture, "award-empty.svg");
    const engine::Object* planet = button(2).planet.get();
    ASSERT_NE(planet, nullptr);
    EXPECT_EQ(planet->getComponent<engine::SpriteRenderer>()->picture, "planet-locked.svg");
    EXPECT_FALSE(h.scene->find("Star Map Erase Question"));
}

// A player with everything done erases it all: the confirmation says so where the question was, and
// the map is a new player's at once, the random mode and its shortcut locked away with the rest.
TEST_F(StarMapMenuPage, EraseConfirmsItselfAndLocksEverythingAgainAtOnce) {
    for (int n = 1; n <= 41; ++n) store.setString("lA" + std::to_string(n), "111");
    store.setInt("LastPlayed", 30);
    openMenu();
    auto* tracker = h.scene->service<moonshift::ProgressTracker>();
    ASSERT_TRUE(tracker->randomModeOpen());
    ASSERT_FALSE(tracker->planetLines.empty());
    ASSERT_TRUE(flow->randomModeButton->activeInHierarchy());
    engine::Object& erase = named("Star Map Erase Button");
    h.tapWorld(erase.position());
    h.seconds(0.5);
    h.tapWorld(erase.position());

    engine::Object& done = named("Star Map Erase Done");
    EXPECT_TRUE(done.activeInHierarchy());
    EXPECT_EQ(done.parent(), &erase) << "the confirmation goes where the button goes";
    EXPECT_FALSE(tracker->randomModeOpen());
    EXPECT_TRUE(tracker->randomMode->lock->activeInHierarchy());
    EXPECT_EQ(flow->randomModeButton->getComponent<engine::SpriteRenderer>()->color.a, 0);
    EXPECT_TRUE(tracker->planetLines.empty());
    for (const auto& c : tracker->constellations) EXPECT_FALSE(c->complete());
    EXPECT_EQ(tracker->lastPlanetArrow->position().x, button(1).object().position().x);
    for (int n = 2; n <= 41; ++n) EXPECT_FALSE(button(n).isUnlocked()) << n;
    h.seconds(3.1);
    EXPECT_FALSE(h.scene->find("Star Map Erase Done")) << "the confirmation goes after its time";
}
