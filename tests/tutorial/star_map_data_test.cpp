// The shipped star map: its buttons, levels, constellations, layout and borders, and a whole run of
// progress through it that a second start restores. Its first planet is the tutorial level, so the
// map is built with the tutorial's components, and its test stands among the tutorial's.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "audio/audio_components.h"
#include "audio/music.h"
#include "board/board_components.h"
#include "board/level.h"
#include "bridge/game_host.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/input/collider.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/game.h"
#include "progress/constellation.h"
#include "progress/level_button.h"
#include "progress/mode_select.h"
#include "progress/progress_components.h"
#include "progress/progress_tracker.h"
#include "progress/smooth_follow.h"
#include "tutorial/tutorial_components.h"

namespace {

constexpr const char* kStarMap = "scenes/starmap.json";

// Builds the star map from the shipped data in a headless scene of its own. With a null store a
// test passes in no saved progress; two of these built one after the other on the same store act
// as two starts of the game.
struct ShippedStarMap {
    engine::HeadlessHarness h;
    moonshift::ProgressTracker* progress = nullptr;

    // The component types are registered before the template is instantiated, because the map's
    // objects are built from them. A half height of 8 makes the view 16 high, which goes with the
    // 9 wide portrait view the layout test reckons with.
    explicit ShippedStarMap(engine::SettingsStore* store) : h(MOONSHIFT_DATA_DIR, store) {
        moonshift::registerBoardComponents(h.registry);
        moonshift::registerAudioComponents(h.registry);
        moonshift::registerProgressComponents(h.registry);
        moonshift::registerTutorialComponents(h.registry);
        engine::Object& camera = h.scene->create("Main Camera");
        camera.tag = "MainCamera";
        camera.addComponent<engine::Camera>().halfHeight = 8;
        engine::instantiate(*h.scene, h.templates->get(kStarMap, "StarMap"));
        // The tracker belongs to the scene, so this pointer and those from buttons() hold only
        // while the harness lives. The first test asserts that it is there; the others use it
        // unchecked.
        progress = h.scene->service<moonshift::ProgressTracker>();
    }
    // Leaves out entry 0, the tutorial level, so the result is shifted by one: buttons()[0] is
    // level 1 and buttons()[i] is level i + 1.
    std::vector<moonshift::LevelButton*> buttons() const {
        std::vector<moonshift::LevelButton*> out;
        for (std::size_t k = 1; k < progress->levelButtons.size(); ++k) out.push_back(progress->levelButtons[k].get());
        return out;
    }
};

}  // namespace

TEST(ShippedStarMap, EveryButtonIsItsOwnEntryWithALevelPlanetsAndAwardRobots) {
    ShippedStarMap map(nullptr);
    ASSERT_NE(map.progress, nullptr);
    // Entry 0 counts too, so 13 entries mean at least 12 levels after the tutorial. It is an
    // assertion because entry 0 is read next.
    ASSERT_GE(map.progress->levelButtons.size(), 13u);
    // Entry 0 is the first tutorial level, reached through the intro.
    const moonshift::LevelButton* tutorial = map.progress->levelButtons[0].get();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->levelNumber, 0);
    EXPECT_TRUE(tutorial->isTutorial);
    EXPECT_FALSE(tutorial->showAwards);
    ASSERT_TRUE(tutorial->levelTemplate);
    const auto* tutorialLevel = tutorial->levelTemplate.prototype<moonshift::Level>();
    ASSERT_NE(tutorialLevel, nullptr);
    EXPECT_TRUE(tutorialLevel->isTutorial);
    EXPECT_NE(tutorialLevel->tutorial(), nullptr);
    // A set, since buttons may share a level file: only different files count towards the 8 wanted
    // below.
    std::set<std::string> files;
    for (std::size_t k = 1; k < map.progress->levelButtons.size(); ++k) {
        const moonshift::LevelButton* b = map.progress->levelButtons[k].get();
        ASSERT_NE(b, nullptr) << k;
        EXPECT_EQ(b->levelNumber, static_cast<int>(k));
        // Only level 1 is open from the start; the others wait for a level that lists them in
        // unlockOnSuccess.
        EXPECT_EQ(b->unlocked, k == 1) << k;
        ASSERT_TRUE(b->levelTemplate) << k;
        EXPECT_NE(b->levelTemplate.prototype<moonshift::Level>(), nullptr) << k;
        EXPECT_TRUE(b->planetPrefab) << k;
        EXPECT_TRUE(b->lockedTemplate) << k;
        ASSERT_EQ(b->awardPlaces.size(), 3u) << k;
        for (const auto& slot : b->awardPlaces) EXPECT_EQ(slot->picture, "award-empty.svg") << k;
        EXPECT_GT(b->timeFactor, 0) << k;
        EXPECT_GE(b->stepsFactor, 0) << k;
        files.insert(b->levelFile);
    }
    EXPECT_GE(files.size(), 8u);
}

// Walks the unlock links from level 1, then counts how often the constellations name each level.
TEST(ShippedStarMap, EveryLevelIsReachableAndBelongsToExactlyOneConstellation) {
    ShippedStarMap map(nullptr);
    const std::vector<moonshift::LevelButton*> buttons = map.buttons();
    std::set<const moonshift::LevelButton*> reached{buttons[0]};
    std::vector<const moonshift::LevelButton*> open{buttons[0]};
    while (!open.empty()) {
        const moonshift::LevelButton* b = open.back();
        open.pop_back();
        for (const auto& next : b->unlockOnSuccess) {
            ASSERT_TRUE(next);
            // The map goes upward: a successor stands higher than the level that unlocks it.
            EXPECT_GT(next->object().position().y, b->object().position().y)
                << b->levelNumber << " -> " << next->levelNumber;
            // A button is queued only when it is new to the set. If two levels unlock the same
            // third one, the second insert returns false, so joined paths are walked once and the
            // loop ends.
            if (reached.insert(next.get()).second) open.push_back(next.get());
        }
    }
    EXPECT_EQ(reached.size(), buttons.size());

    ASSERT_GE(map.progress->constellations.size(), 2u);
    std::map<const moonshift::LevelButton*, int> memberships;
    for (const auto& f : map.progress->constellations) {
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->neededLevels.empty());
        EXPECT_FALSE(f->name.empty());
        EXPECT_FALSE(f->achievementKey.empty());
        EXPECT_TRUE(f->label);
        for (const auto& l : f->neededLevels) ++memberships[l.get()];
    }
    // Looking up a level that no constellation names gives 0, so a forgotten level fails here just
    // as one named twice does.
    for (const moonshift::LevelButton* b : buttons) EXPECT_EQ(memberships[b], 1) << b->levelNumber;
    // Every constellation can be completed: each of its levels is reached from the first.
    for (const auto& f : map.progress->constellations)
        for (const auto& l : f->neededLevels)
            EXPECT_TRUE(reached.count(l.get())) << f->name << " needs " << l->levelNumber;
}

TEST(ShippedStarMap, FortyLevelsAfterTheTutorialInSixConstellationsWithEveryPlanetPicture) {
    ShippedStarMap map(nullptr);
    const std::vector<moonshift::LevelButton*> buttons = map.buttons();
    EXPECT_GE(buttons.size(), 40u);
    EXPECT_GE(map.progress->constellations.size(), 6u);
    std::set<std::string> names, pictures, branches;
    for (const auto& f : map.progress->constellations) names.insert(f->name);
    // A name used twice would enter the set once and make it smaller than the list, so equal sizes
    // mean the names differ.
    EXPECT_EQ(names.size(), map.progress->constellations.size());
    for (const moonshift::LevelButton* b : buttons) {
        pictures.insert(b->planetPrefab.name());
        // Counts the levels that unlock more than one other, the places where the way divides.
        if (b->unlockOnSuccess.size() > 1) branches.insert(std::to_string(b->levelNumber));
    }
    for (int i = 1; i <= 12; ++i) {
        // Pads the number to two digits, as the pictures are named: 1 gives planet-01 and 12 gives
        // planet-12.
        const std::string name = std::string(i < 10 ? "planet-0" : "planet-") + std::to_string(i);
        EXPECT_TRUE(pictures.count(name)) << name << " is on no planet";
    }
    EXPECT_GE(branches.size(), 6u);  // the map branches and joins again, more than once per figure
}

TEST(ShippedStarMap, PlanetsFitTheViewAreSpacedApartAndLieWithinTheBorders) {
    ShippedStarMap map(nullptr);
    engine::Object& group = engine::instantiate(*map.h.scene, map.h.templates->get(kStarMap, "StarMapCameraGroup"));
    const moonshift::SmoothFollow* follow = group.getComponent<moonshift::SmoothFollow>();
    ASSERT_NE(follow, nullptr);
    ASSERT_EQ(follow->borders.size(), 4u);
    EXPECT_GT(follow->speed, 0);
    const std::vector<moonshift::LevelButton*> buttons = map.buttons();
    // Start values far outside the map, so the first planet replaces both.
    float lowest = 1e9f, highest = -1e9f;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::Vec3 p = buttons[i]->object().position();
        // A planet is 2.4 wide with its labels; the portrait view is 9 wide.
        EXPECT_LE(std::fabs(p.x), 2.8f) << buttons[i]->levelNumber;
        EXPECT_EQ(p.z, 0);
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const engine::Vec3 q = buttons[j]->object().position();
            // Centres 3.0 apart leave 0.6 between two planets of width 2.4 that stand side by
            // side. Starting j at i + 1 compares each pair once.
            EXPECT_GE(std::hypot(p.x - q.x, p.y - q.y), 3.0f)
                << buttons[i]->levelNumber << " and " << buttons[j]->levelNumber;
        }
    }
    EXPECT_GE(highest - lowest, 30.0f);  // several screens of sky
    // The camera can be centred on every planet and on the random mode's button above them, and no
    // farther.
    const moonshift::ModeSelect* mode = map.progress->randomMode.get();
    ASSERT_NE(mode, nullptr);
    const engine::Vec3 top = mode->object().position();
    EXPECT_GE(top.y - highest, 3.0f);
    EXPECT_LE(std::fabs(top.x), 2.8f);
    // Compared exactly, not within a tolerance: whoever moves the mode button or the lowest planet
    // in the data must set the border to the same height. Entry 2 is the upper border and entry 3
    // the lower.
    EXPECT_EQ(follow->borders[2], top.y);
    EXPECT_EQ(follow->borders[3], lowest);
    // Equal values leave no range between these two borders.
    EXPECT_EQ(follow->borders[0], follow->borders[1]);
    // The drag area lies behind the planets (depth 0) as seen from the camera group at -50.
    bool dragArea = false;
    // Stays false when no child has a collider, so a missing drag area fails the test as well.
    for (const engine::Object* child : group.children())
        if (child->getComponent<engine::Collider>()) dragArea = child->position().z > 0;
    EXPECT_TRUE(dragArea);
}

TEST(ShippedStarMap, TheMusicTemplateCarriesThePlaylistAndBothRobots) {
    ShippedStarMap map(nullptr);
    engine::Object& music = engine::instantiate(*map.h.scene, map.h.templates->get(kStarMap, "Music"));
    const moonshift::Music* sources = music.getComponent<moonshift::Music>();
    ASSERT_NE(sources, nullptr);
    EXPECT_TRUE(sources->musicSource);
    // Compares order and number too, so a track added to the data must be added here.
    EXPECT_EQ(sources->musicTracks, (std::vector<std::string>{"music-1.ogg", "music-2.ogg", "music-3.ogg"}));
    EXPECT_EQ(sources->starmapClip, "music-starmap.ogg");
    EXPECT_EQ(sources->tutorialClip, "music-tutorial.ogg");
    EXPECT_GT(sources->musicVolume, 0);
}

TEST(ShippedStarMap, ProgressThroughTheWholeMapSurvivesTheNextStart) {
    // Declared outside the block so that it outlives the first map. That map is gone before the
    // second is built, and the store is what hands the progress on.
    engine::MemorySettingsStore store;
    std::size_t levelCount = 0;
    {
        ShippedStarMap map(&store);
        map.h.seconds(1.1);
        // An unnamed constellation tells how many of its planets are finished.
        for (const auto& f : map.progress->constellations)
            EXPECT_EQ(f->label->text, "? 0/" + std::to_string(f->neededLevels.size()));
        const std::vector<moonshift::LevelButton*> buttons = map.buttons();
        levelCount = buttons.size();
        for (moonshift::LevelButton* b : buttons) {
            // The levels are solved in number order, so this holds only if a lower number has
            // already unlocked this one. A link that made level 5 wait for level 6 alone would
            // fail here.
            ASSERT_TRUE(b->isUnlocked()) << b->levelNumber;  // unlocked by the levels before it
            map.progress->setLastPlayed(*b);
            moonshift::gameOf(*map.h.scene)
                .progress()
                .levelSolved(b->levelNumber, {true, b->levelNumber % 2 == 0, b->levelNumber % 3 == 0});
            if (b->levelNumber == 3) {
                // Levels 1 to 3 all lie in the first constellation, which has seven; its name
                // stays hidden until the last of them is solved.
                EXPECT_EQ(map.progress->constellations[0]->label->text, "? 3/7");
            }
        }
        for (const auto& f : map.progress->constellations) EXPECT_EQ(f->label->text, f->name);
        EXPECT_TRUE(map.progress->randomModeOpen());
    }
    // Capturing begins before the second map is built, so that lines logged during its start are
    // caught for the check at the end.
    engine::LogCapture log;
    ShippedStarMap next(&store);
    next.h.seconds(1.1);
    const std::vector<moonshift::LevelButton*> buttons = next.buttons();
    for (const moonshift::LevelButton* b : buttons) {
        EXPECT_TRUE(b->finished()) << b->levelNumber;
        EXPECT_EQ(b->awards().inTime, b->levelNumber % 2 == 0) << b->levelNumber;
        EXPECT_EQ(b->awards().inSteps, b->levelNumber % 3 == 0) << b->levelNumber;
        EXPECT_EQ(b->awardPlaces[0]->picture, "award-complete.svg");
    }
    // The loop above set the last played level anew each time, so the final button is the one to
    // be restored.
    EXPECT_EQ(next.progress->lastPlanet.get(), buttons.back());
    EXPECT_TRUE(next.progress->randomModeOpen());
    int lines = 0;
    // One line is expected per unlock link, not per planet: a level that unlocks two others adds
    // two.
    for (const moonshift::LevelButton* b : buttons) lines += static_cast<int>(b->unlockOnSuccess.size());
    EXPECT_EQ(static_cast<int>(next.progress->planetLines.size()), lines);
    // The logged number leaves out the tutorial level, as levelCount comes from buttons().
    EXPECT_TRUE(log.contains("Number Of Levels Completed:  " + std::to_string(levelCount)));
}
