// Level buttons: their start-up (label, planet, placeholder), unlocking, the parameters handed to the
// level, the level file behind them, and a tap on a locked planet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "board/level.h"
#include "engine/input/collider.h"
#include "engine/scene/scene_data_error.h"
#include "progress/level_launcher.h"
#include "star_map_fixture.h"

namespace {

// With an empty store level 1 starts open and level 2 locked, its successor link from 1 being the
// way to open it. The tap tests below rely on that pair.
StarMapPlan twoLevels() {
    StarMapPlan plan;
    plan.levels = 2;
    plan.successors = {{1, {2}}};
    return plan;
}

// Looks through the direct children only and gives null when none has the name, so a caller
// asserts the result before reading its text.
const engine::Object* labelOf(const moonshift::LevelButton& button) {
    for (const engine::Object* child : button.object().children())
        if (child->name == "Number") return child;
    return nullptr;
}

}  // namespace

namespace {

// Stands in for the screen flow: records what the star map asks of it.
class RecordingLauncher : public engine::Component, public moonshift::LevelLauncher {
public:
    MOONSHIFT_COMPONENT(RecordingLauncher)
    void awake() override { scene().services().provide<moonshift::LevelLauncher>(*this); }
    // Records the number instead of the button, so a test can compare the whole list, order and
    // repeats included, with plain ints. The decision returned is a default one.
    game::ScreenDecision play(moonshift::LevelButton& button) override {
        played.push_back(button.levelNumber);
        return {};
    }
    game::ScreenDecision playMode(moonshift::ModeSelect&) override { return {}; }
    bool changingScreen() const override { return false; }
    std::vector<int> played;
};

}  // namespace

// The name and the lock are set before the first frame because start-up reads them there. A change
// made after frames(1) would come too late for the label and the planet checked here.
TEST(LevelButton, StartUpMakesTheLabelAndThePlanetAndHidesThePlaceholder) {
    struct Case {
        const char* customLevelName;
        bool unlocked;
        const char* label;
        const char* planet;
    };
    // An empty custom name falls back to the level number, so level 2 shows "2". A custom name
    // replaces the number even on a locked level, and the lock alone decides which planet picture
    // is used.
    const Case cases[] = {
        {"", true, "2", "planet-01.svg"},
        {"", false, "2", "planet-locked.svg"},
        {"Comet Run", false, "Comet Run", "planet-locked.svg"},
    };
    for (const Case& c : cases) {
        engine::MemorySettingsStore store;
        StarMap map(store, twoLevels());
        map.button(2).customLevelName = c.customLevelName;
        map.button(2).unlocked = c.unlocked;
        map.harness->frames(1);
        const engine::Object* label = labelOf(map.button(2));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getComponent<engine::TextRenderer>()->text, c.label);
        EXPECT_EQ(label->localPosition, (engine::Vec3{-0.5f, 0.5f, 0}));
        EXPECT_EQ(map.planetPicture(2), c.planet);
        // The planet is a child at the button's own world position, so it moves along with the
        // button.
        EXPECT_EQ(map.button(2).planet->parent(), &map.button(2).object());
        EXPECT_EQ(map.button(2).planet->position(), map.button(2).object().position());
        // The placeholder is only switched off: the component must still be on the object, or this
        // lookup would give null.
        EXPECT_FALSE(map.button(2).object().getComponent<engine::SpriteRenderer>()->enabled);
        // The fallback to the number is for the label alone. With no custom name the level still
        // receives an empty string, not "2".
        EXPECT_EQ(map.button(2).parameters().customLevelName, c.customLevelName);
    }
}

TEST(LevelButton, UnlockingAnUnlockedLevelGivesAFreshPlanetAndKeepsItsRecord) {
    engine::MemorySettingsStore store;
    // The record must be in the store before startAndRestore, which is what reads it back.
    store.setString("lA2", "110");
    StarMap map(store, twoLevels());
    map.startAndRestore();
    const engine::Object* before = map.button(2).planet.get();
    map.game().progress().unlock(2);
    // Spawning replaces the planet instead of adding one: the old object is destroyed and the
    // button's reference moves to the new one.
    map.button(2).spawnPlanet();
    EXPECT_NE(map.button(2).planet.get(), before);
    // No frame may run between the spawn and this check, since the raw pointer does nothing to
    // keep the destroyed object alive.
    EXPECT_TRUE(before->isDestroyed());
    EXPECT_EQ(map.planetPicture(2), "planet-01.svg");
    EXPECT_EQ(store.getString("lA2"), "110");
}

// No frame runs after the fields are set: parameters() takes their values at the moment of the
// call, so it does not depend on start-up.
TEST(LevelButton, TheLevelTakesItsParametersFromTheButton) {
    engine::MemorySettingsStore store;
    StarMap map(store, twoLevels());
    moonshift::LevelButton& b = map.button(2);
    b.customLevelName = "Twin Moons";
    b.randomize = true;
    b.timeFactor = 3.5f;
    b.stepsFactor = 4;
    b.dropRobots = true;
    b.showAwards = false;
    b.counterType = moonshift::CounterType::StepsAndScore;
    const moonshift::LevelParameters p = b.parameters();
    EXPECT_EQ(p.customLevelName, "Twin Moons");
    EXPECT_TRUE(p.randomize);
    EXPECT_EQ(p.timeFactor, 3.5f);
    EXPECT_EQ(p.stepsFactor, 4);
    EXPECT_TRUE(p.dropRobots);
    EXPECT_FALSE(p.showAwards);
    EXPECT_EQ(p.counterType, moonshift::CounterType::StepsAndScore);
    // Compared by address: the level shares the button's planet template and gets no copy of it.
    EXPECT_EQ(p.planetPrefab.get(), b.planetPrefab.get());
    EXPECT_EQ(p.levelNumber, 2);
}

TEST(LevelButton, TappingALockedPlanetOnlyPressesTheButton) {
    engine::MemorySettingsStore store;
    StarMap map(store, twoLevels());
    moonshift::LevelButton& locked = map.button(2);
    // The tap finds its target through a collider, so the button is given one here before the map
    // starts.
    locked.object().addComponent<engine::CircleCollider>().radius = 1.1f;
    map.startAndRestore();
    engine::Camera* camera = map.harness->scene->mainCamera();
    // The camera is centred on the button, 50 back along z, so that the tapped point is in view.
    camera->object().localPosition = {locked.object().position().x, locked.object().position().y, -50};
    // Both counts are taken before the tap and compared after the feedback has ended. Equal counts
    // mean that the tap left no new object behind and that no routine is still running.
    const std::size_t objects = map.harness->scene->objectCount();
    const std::size_t routines = map.harness->scene->routines().count();

    map.harness->tapWorld(locked.object().position());
    // tapWorld covers both press and release, so the button is already let go here, while its
    // movement has yet to play.
    EXPECT_FALSE(locked.isPressed());
    map.harness->frames(3);
    EXPECT_LT(locked.object().localPosition.y, 0);  // the press feedback plays
    map.harness->seconds(0.5);
    EXPECT_EQ(map.harness->scene->objectCount(), objects);
    EXPECT_EQ(map.harness->scene->routines().count(), routines);
    EXPECT_FALSE(store.hasKey("LastPlayed"));
}

TEST(LevelButton, TappingAnUnlockedPlanetAsksForItsLevel) {
    engine::MemorySettingsStore store;
    StarMap map(store, twoLevels());
    auto& launcher = map.harness->scene->create("Launcher").addComponent<RecordingLauncher>();
    // Both buttons get a collider, so the silence of the locked one comes from its lock and not
    // from a tap that hit nothing.
    for (int n : {1, 2}) map.button(n).object().addComponent<engine::CircleCollider>().radius = 1.1f;
    map.startAndRestore();
    engine::Object& camera = map.harness->scene->mainCamera()->object();

    // Locked: nothing is asked.
    camera.localPosition = map.button(2).object().position() + engine::Vec3{0, 0, -50};
    map.harness->tapWorld(map.button(2).object().position());
    // Half a second leaves time for a request that would come only after the press feedback.
    map.harness->seconds(0.5);
    EXPECT_TRUE(launcher.played.empty());

    camera.localPosition = map.button(1).object().position() + engine::Vec3{0, 0, -50};
    map.harness->tapWorld(map.button(1).object().position());
    map.harness->seconds(0.5);
    // The whole list is compared, so this also shows that the earlier tap on level 2 added nothing
    // late.
    EXPECT_EQ(launcher.played, std::vector<int>{1});
}

TEST(LevelButton, TheLevelFileBecomesTheLevelTemplateWhenTheButtonComesToLife) {
    engine::MemorySettingsStore store;
    StarMap map(store, twoLevels());
    // Waking is held back while the button is put together, because awake reads levelFile. Without
    // this the component would wake inside addComponent, with the file name still empty.
    map.harness->scene->deferAwake(true);
    engine::Object& o = map.harness->scene->create("Hexagon Button");
    moonshift::LevelButton& button = o.addComponent<moonshift::LevelButton>();
    button.levelFile = "levels/starmap-hexagon.json";
    map.harness->scene->deferAwake(false);
    map.harness->scene->awakeTree(o);
    ASSERT_TRUE(button.levelTemplate);
    // Looks at the Level inside the template without making an instance. No frame has run yet, so
    // the template comes from waking and not from the first frame.
    const moonshift::Level* level = button.levelTemplate.prototype<moonshift::Level>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->spots.size(), 6u);
}

TEST(LevelButton, ABrokenLevelFileIsRefusedNamingTheFileTheButtonAndTheFault) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "moonshift-progress-levels";
    std::filesystem::create_directories(data / "levels");
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // button reads it. It is valid JSON, but "bases" holds a number, and that is the field the
    // error must name.
    std::ofstream(data / "levels" / "broken.json") << R"({"normalLineColor": "Blue", "bases": 3})";
    struct Case {
        const char* file;
        const char* fault;
    };
    // One case for each stage: contents that do not fit, a file that is not there, and a path that
    // leaves the data folder. The last must be refused for its form, not reported as unreadable.
    const Case cases[] = {
        {"levels/broken.json", "bases"},
        {"levels/missing.json", "cannot read the file"},
        {"../levels/broken.json", "relative to the data folder"},
    };
    for (const Case& c : cases) {
        engine::HeadlessHarness h(data.string());
        h.scene->deferAwake(true);
        engine::Object& o = h.scene->create("Planet Seven");
        moonshift::LevelButton& button = o.addComponent<moonshift::LevelButton>();
        button.levelNumber = 7;
        button.levelFile = c.file;
        h.scene->deferAwake(false);
        try {
            h.scene->awakeTree(o);
            // A non-fatal failure, so the other cases still run and the temporary folder is still
            // removed at the end.
            ADD_FAILURE() << "accepted " << c.file;
        } catch (const engine::SceneDataError& e) {
            const std::string text = e.what();
            // The error gives the file as the button names it, without the data folder in front.
            EXPECT_EQ(e.file(), c.file);
            EXPECT_NE(text.find("\"Planet Seven\" (level 7)"), std::string::npos) << text;
            EXPECT_NE(text.find(c.fault), std::string::npos) << text;
        }
    }
    std::filesystem::remove_all(data);
}

TEST(LevelButton, ATapAsksTheScenesLauncherForItsOwnLevelOnlyWhenUnlocked) {
    engine::MemorySettingsStore store;
    StarMap map(store, twoLevels());
    for (int n : {1, 2}) map.button(n).object().addComponent<engine::CircleCollider>().radius = 1.1f;
    map.startAndRestore();
    engine::Object& camera = map.harness->scene->mainCamera()->object();
    // Each tap moves the camera over its target first, so the order of taps does not matter to
    // what is in view.
    auto tap = [&](int n) {
        camera.localPosition = map.button(n).object().position() + engine::Vec3{0, 0, -50};
        map.harness->tapWorld(map.button(n).object().position());
    };

    tap(1);  // no launcher in the scene yet: the tap goes nowhere and breaks nothing
    // Its awake registers it as the scene's LevelLauncher, which is how the buttons find it
    // without being handed a pointer.
    RecordingLauncher& launcher = map.harness->scene->create("Launcher").addComponent<RecordingLauncher>();
    tap(2);  // locked
    tap(1);
    // Three taps, one entry: the tap made before there was a launcher is not kept for later, and
    // the locked one is not passed on.
    EXPECT_EQ(launcher.played, std::vector<int>{1});
    launcher.object().destroy();
    // The frame lets the destruction finish before the next tap looks for the service.
    map.harness->frames(1);
    tap(1);  // a destroyed launcher is never asked again
    EXPECT_FALSE(map.harness->scene->service<moonshift::LevelLauncher>());
}
