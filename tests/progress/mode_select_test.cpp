// The random mode's button: locked until the constellations are complete, its draws from the pool,
// its score, and the shortcut that sends the star map up to it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "audio/audio_components.h"
#include "board/board_components.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/input/collider.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/platform/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_data_error.h"
#include "progress/level_launcher.h"
#include "progress/mode_select.h"
#include "progress/progress_components.h"
#include "progress/random_mode_button.h"
#include "star_map_fixture.h"

namespace {

// Plays the part of the screen flow for both kinds of button and for the shortcut. It keeps what
// it was asked in plain lists, and is found as a service once its awake has run.
class ModeLauncher : public engine::Component, public moonshift::LevelLauncher {
public:
    MOONSHIFT_COMPONENT(ModeLauncher)
    void awake() override { scene().services().provide<moonshift::LevelLauncher>(*this); }
    // Only counted: the tests need to know that a mode's button never asks for an ordinary level.
    game::ScreenDecision play(moonshift::LevelButton&) override {
        ++levels;
        return {};
    }
    // The pointer is kept so that a test can check which mode asked, not just that one did.
    game::ScreenDecision playMode(moonshift::ModeSelect& mode) override {
        modes.push_back(&mode);
        return {};
    }
    // The base class has its own version of this one, so a launcher that does not care about the
    // map's movement can leave it out.
    void moveStarMapTo(float height) override { heights.push_back(height); }
    bool changingScreen() const override { return false; }
    int levels = 0;
    std::vector<moonshift::ModeSelect*> modes;
    std::vector<float> heights;
};

// Opens the mode for the run, as completing the last constellation does, and shows it so.
template <class Scene>
void open(Scene& s) {
    // Whether the mode is open is kept in the game's progress and not in the button, so the button
    // is told to show it afterwards.
    moonshift::gameOf(*s.h.scene).progress().openRandomMode();
    s.mode->showLockState();
}

// A mode's button in a scene of its own, with a camera on it, the emblem's template and a lock.
struct ModeScene {
    // The harness gets the real data folder because the pool's level files are read from it. It is
    // declared first, so the pointers below refer to objects of a scene that already exists.
    engine::HeadlessHarness h{MOONSHIFT_DATA_DIR};
    moonshift::ModeSelect* mode = nullptr;
    engine::Object* lock = nullptr;
    ModeLauncher* launcher = nullptr;

    explicit ModeScene(const std::vector<std::string>& pool) {
        // The component types are registered before any template or level file is read, since
        // those files name their components by type.
        moonshift::registerBoardComponents(h.registry);
        moonshift::registerAudioComponents(h.registry);
        moonshift::registerProgressComponents(h.registry);
        engine::Object& camera = h.scene->create("Main Camera");
        camera.tag = "MainCamera";
        camera.localPosition = {0, 20, -50};
        // With the camera at y 20 this shows heights 12 to 28, so the button at y 20 sits in the
        // middle of the view.
        camera.addComponent<engine::Camera>().halfHeight = 8;
        launcher = &h.scene->create("Launcher").addComponent<ModeLauncher>();
        engine::Object& button = h.scene->create("Random Mode");
        button.localPosition = {0, 20, 0};
        button.addComponent<engine::CircleCollider>().radius = 1.4f;
        // A child of the button, so it sinks with it on a press.
        lock = &h.scene->create("Lock", &button);
        lock->addComponent<engine::SpriteRenderer>().picture = "lock.svg";
        // Its fields are set before it wakes, as scene data sets them.
        h.scene->deferAwake(true);
        moonshift::ModeSelect& m = button.addComponent<moonshift::ModeSelect>();
        m.randomLevelFiles = pool;
        m.questionMark =
            h.templates->fromJson("emblem",
                                  {{"name", "Emblem"},
                                   {"components", {{{"type", "SpriteRenderer"}, {"picture", "random-emblem.svg"}}}}});
        m.lock = lock;
        h.scene->deferAwake(false);
        // Waking loads the pool from randomLevelFiles into randomLevels, so a file that cannot be
        // read throws from this call.
        h.scene->awakeTree(button);
        mode = &m;
        h.frames(1);
    }
    void tap() { h.tapWorld(mode->object().position()); }
};

const std::vector<std::string> kThree = {"levels/pool/clover.json", "levels/pool/pyramid.json",
                                         "levels/pool/target.json"};

}  // namespace

TEST(ModeSelect, ALockedTapIsOnlyThePressAndAnOpenOneStartsTheMode) {
    ModeScene s(kThree);
    // Measured before the tap, as the button does not stand at height 0 and the press is relative
    // to its rest.
    const float rest = s.mode->object().localPosition.y;
    s.tap();
    float lowest = rest;
    for (int i = 0; i < 30; ++i) {
        s.h.frames(1);
        // The button goes down and comes back within these frames, so the lowest point is kept. A
        // single sample could fall before or after the dip.
        lowest = std::min(lowest, s.mode->object().localPosition.y);
    }
    EXPECT_LT(lowest, rest - 0.05f);  // the press sinks the button
    s.h.seconds(0.8);
    // The button must come back to exactly where it was, or repeated taps would make it creep.
    EXPECT_FLOAT_EQ(s.mode->object().localPosition.y, rest);
    EXPECT_TRUE(s.launcher->modes.empty());
    EXPECT_EQ(s.launcher->levels, 0);

    open(s);
    s.tap();
    s.h.seconds(0.5);
    // One entry after two taps: the tap made while locked was dropped, not kept until the mode
    // opened.
    ASSERT_EQ(s.launcher->modes.size(), 1u);
    EXPECT_EQ(s.launcher->modes[0], s.mode);
}

TEST(ModeSelect, TheEmblemShowsOnceOpenAndTheLockUntilThen) {
    ModeScene s(kThree);
    // The emblem is made at start-up even while the mode is locked, and is only inactive. Opening
    // switches it on and the lock off.
    ASSERT_TRUE(s.mode->emblem);
    EXPECT_FALSE(s.mode->emblem->activeSelf());
    EXPECT_TRUE(s.lock->activeSelf());
    open(s);
    EXPECT_TRUE(s.mode->isOpen());
    EXPECT_TRUE(s.mode->emblem->activeSelf());
    EXPECT_FALSE(s.lock->activeSelf());
    EXPECT_EQ(s.mode->emblem->position(), s.mode->object().position());
}

TEST(ModeSelect, APoolOfOneAlwaysGivesItsLevel) {
    ModeScene s({"levels/pool/clover.json"});
    ASSERT_EQ(s.mode->randomLevels.size(), 1u);
    engine::random().reseed(3);
    // Compared by address, so each draw must hand out the template that was loaded at waking and
    // not a copy.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(s.mode->getLevel().get(), s.mode->randomLevels[0].get()) << i;
}

TEST(ModeSelect, EveryDrawIsUniformAndOnItsOwnSoALevelCanComeTwiceInARow) {
    ModeScene s(kThree);
    ASSERT_EQ(s.mode->randomLevels.size(), 3u);
    // A fixed seed makes the 3000 draws the same on every run, so the limits below cannot fail by
    // chance now and then.
    engine::random().reseed(17);
    std::map<const engine::Template*, int> counts;
    int repeats = 0;
    const engine::Template* last = nullptr;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        const engine::Template* drawn = s.mode->getLevel().get();
        ++counts[drawn];
        // Adds 1 for a draw equal to the one before. The first draw is compared with null and so
        // never counts, which leaves 2999 pairs.
        repeats += drawn == last;
        last = drawn;
    }
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [level, n] : counts) {
        // Each level should come about 1000 times, and 850 to 1150 is allowed. The standard
        // deviation is about 26, so the margin is wide for a fair draw and still catches a
        // lopsided one.
        EXPECT_GT(n, kDraws / 3 - 150);
        EXPECT_LT(n, kDraws / 3 + 150);
    }
    // Independent draws repeat the one before a third of the time.
    EXPECT_GT(repeats, kDraws / 3 - 150);
    // A shuffled list dealt out in rounds of three could repeat only where two rounds meet, about
    // 333 times, and a rule against repeats would give 0. Both fall below the lower limit of 850.
    EXPECT_LT(repeats, kDraws / 3 + 150);
}

TEST(ModeSelect, AnEmptyPoolDrawsNothing) {
    ModeScene s({});
    // The result is an empty reference and not an error, so whoever draws must test it before use.
    EXPECT_FALSE(s.mode->getLevel());
}

TEST(ModeSelect, ABrokenPoolFileStopsTheSceneNamingTheEntry) {
    engine::HeadlessHarness h{MOONSHIFT_DATA_DIR};
    moonshift::registerBoardComponents(h.registry);
    moonshift::registerAudioComponents(h.registry);
    moonshift::registerProgressComponents(h.registry);
    engine::Object& button = h.scene->create("Random Mode");
    h.scene->deferAwake(true);
    moonshift::ModeSelect& m = button.addComponent<moonshift::ModeSelect>();
    // The first entry is a good file, so the error has to come from the second and the index in
    // its message has to be 1, counted from zero.
    m.randomLevelFiles = {"levels/pool/clover.json", "levels/pool/no-such-level.json"};
    h.scene->deferAwake(false);
    try {
        h.scene->awakeTree(button);
        FAIL() << "no error";
    } catch (const engine::SceneDataError& e) {
        // The message uses the list's name and index as well as the file, so that the faulty entry
        // can be found in a long pool.
        EXPECT_NE(std::string(e.what()).find("RandomLevels[1]"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("no-such-level"), std::string::npos) << e.what();
    }
}

TEST(ModeSelect, TheButtonShowsTheSeriesAsTheGameKeepsIt) {
    ModeScene s(kThree);
    game::Progress& progress = moonshift::gameOf(*s.h.scene).progress();
    // The points go to the game's progress and the button is then asked for them, which shows that
    // it keeps no score of its own.
    progress.addRandomScore(40);
    s.mode->countLevel();
    s.mode->countLevel();
    EXPECT_EQ(s.mode->levelsPlayed(), 2);
    EXPECT_EQ(s.mode->score(), 40);  // counting a level does not score
    // A new series clears the score and the level count together. The mode was never opened here,
    // so the counting does not depend on the lock.
    s.mode->startSeries();
    EXPECT_EQ(s.mode->score(), 0);
    EXPECT_EQ(s.mode->levelsPlayed(), 0);
}

TEST(ModeSelect, TheProgressTrackerOpensTheModeWithTheLastConstellation) {
    engine::MemorySettingsStore store;
    StarMapPlan plan;
    plan.levels = 3;
    plan.successors = {{1, {2}}, {2, {3}}};
    // Levels 1 and 2 form one constellation and level 3 the other, so two solved levels complete
    // only the first.
    plan.constellations = {{1, 2}, {3}};
    StarMap map(store, plan);
    engine::Object& object = map.harness->scene->create("Random Mode");
    // This mode has no pool, emblem template or lock object, and neither its start nor its opening
    // needs them.
    moonshift::ModeSelect& mode = object.addComponent<moonshift::ModeSelect>();
    // The tracker must have the mode before startAndRestore, as the second half of the test
    // expects the restore itself to open it.
    map.progress->randomMode = &mode;
    map.startAndRestore();
    EXPECT_FALSE(mode.isOpen());
    map.solved(1, false, false);
    map.solved(2, false, false);
    EXPECT_FALSE(mode.isOpen());  // one constellation is still open
    map.solved(3, true, true);
    EXPECT_TRUE(mode.isOpen());

    // At the next start it is locked again until the restore finds every constellation complete.
    StarMap next(store, plan);
    moonshift::ModeSelect& again = next.harness->scene->create("Random Mode").addComponent<moonshift::ModeSelect>();
    next.progress->randomMode = &again;
    next.startAndRestore();
    // No level is solved on this second map, so only the records in the shared store can have
    // opened the mode.
    EXPECT_TRUE(again.isOpen());
}

TEST(GoToRandomModeButton, ATapSendsTheMapToTheModesHeightAndTheSpriteFadesInAfterOneSecond) {
    engine::HeadlessHarness h{MOONSHIFT_DATA_DIR};
    moonshift::registerAudioComponents(h.registry);
    moonshift::registerProgressComponents(h.registry);
    engine::Object& camera = h.scene->create("Main Camera");
    camera.tag = "MainCamera";
    camera.localPosition = {0, 0, -50};
    camera.addComponent<engine::Camera>().halfHeight = 8;
    ModeLauncher& launcher = h.scene->create("Launcher").addComponent<ModeLauncher>();
    engine::Object& o = h.scene->create("Shortcut");
    o.localPosition = {3, 6, 0};
    o.addComponent<engine::CircleCollider>().radius = 0.6f;
    engine::SpriteRenderer& sprite = o.addComponent<engine::SpriteRenderer>();
    // Starts invisible, so that any alpha above 0 later comes from enableSprite.
    sprite.color.a = 0;
    moonshift::GoToRandomModeButton& shortcut = o.addComponent<moonshift::GoToRandomModeButton>();
    shortcut.height = 115.6f;
    h.frames(1);
    // The test never sets this field: the shortcut finds the renderer on its own object at
    // start-up.
    EXPECT_EQ(shortcut.sprite.get(), &sprite);

    shortcut.enableSprite();
    // Samples on both sides of the one-second wait: still 0 at 0.95 s, part of the way at 1.25 s
    // and full at 1.65 s.
    h.seconds(0.95);
    EXPECT_FLOAT_EQ(sprite.color.a, 0);
    h.seconds(0.3);
    EXPECT_GT(sprite.color.a, 0);
    EXPECT_LT(sprite.color.a, 1);
    h.seconds(0.4);
    EXPECT_FLOAT_EQ(sprite.color.a, 1);

    h.tapWorld(o.position());
    // One tap gives one request, with the button's own height handed on unchanged.
    EXPECT_EQ(launcher.heights, std::vector<float>{115.6f});

    // Hidden while its fade-in still waits, it stays hidden.
    shortcut.disableSprite();
    shortcut.enableSprite();
    h.seconds(0.5);
    // Falls half a second into the one-second wait. The next look is 2 s after the enable, when an
    // uncancelled fade-in would long have reached full alpha.
    shortcut.disableSprite();
    h.seconds(1.5);
    EXPECT_FLOAT_EQ(sprite.color.a, 0);
}
