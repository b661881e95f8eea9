// The settings page of the shipped main scene: one tap from the star map's menu, its back button and
// Escape lead back to that menu; the volumes, the typing speed and reduced motion change at once, are
// kept, and hold at the next start; with reduced motion the screens change without a camera glide.
#include <cmath>
#include <memory>
#include <string>

#include "audio/music.h"
#include "engine/audio/audio_levels.h"
#include "engine/audio/music_player.h"
#include "engine/input/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "flow/menu.h"
#include "flow/settings_controls.h"
#include "game/saved_keys.h"
#include "game_run.h"
#include "main_scene_fixture.h"
#include "progress/erase_button.h"
#include "ui/slider.h"

namespace {

// A run of the game, with what these tests look at in it.
struct SettingsRun : GameRun {
    using GameRun::GameRun;
    game::Settings& settings() { return moonshift::gameOf(*h.scene).settings(); }
    moonshift::Menu& settingsMenu() {
        for (engine::Component* c : h.scene->components())
            if (auto* menu = dynamic_cast<moonshift::Menu*>(c); menu && menu->parentMenu) return *menu;
        throw std::runtime_error("no settings menu");
    }
    template <class T>
    T& control(const std::string& objectName) {
        for (engine::Component* c : h.scene->components())
            if (auto* found = dynamic_cast<T*>(c); found && c->object().name == objectName) return *found;
        throw std::runtime_error("no " + objectName);
    }
    engine::Vec3 cameraAt() const { return h.scene->findWithTag("MainCamera")->position(); }
    engine::Vec3 pageAt(const moonshift::Menu& menu) const { return menu.menuPos->position(); }
    void tap(const engine::Object& o) { h.tapWorld(o.position()); }

    // Star map, its menu, the settings page: two taps, each waited out.
    void openSettings() {
        moonshift::Menu& starMap = *flow->starMapMenu;
        h.seconds(1.6);
        tap(starMap.buttons[0]->object());
        h.seconds(1.0);
        tap(settingsMenu().buttons[0]->object());
        h.seconds(1.0);
    }
    // Drags a slider's knob from where it is to the point of the track that gives `value`.
    void drag(const moonshift::Slider& slider, int value) {
        const engine::Camera& cam = *h.scene->mainCamera();
        const engine::Vec3 track = slider.object().position();
        const engine::Vec2 from = cam.worldToScreen(slider.knob->position());
        const engine::Vec2 to = cam.worldToScreen(
            {track.x + (static_cast<float>(value) / 100.0f - 0.5f) * slider.length, track.y, track.z});
        h.backend.pointerDown(from);
        h.frames(1);
        for (int i = 1; i <= 8; ++i) {
            h.backend.pointerMove({from.x + (to.x - from.x) * static_cast<float>(i) / 8, from.y});
            h.frames(1);
        }
        h.backend.pointerUp(to);
        h.frames(1);
    }
};

bool near(engine::Vec3 a, engine::Vec3 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }

}  // namespace

TEST(SettingsPage, OneTapFromTheStarMapsMenuItsBackButtonAndEscapeLeadBack) {
    engine::MemorySettingsStore store;
    SettingsRun run(store);
    moonshift::Menu& starMap = *run.flow->starMapMenu;
    moonshift::Menu& settings = run.settingsMenu();
    run.openSettings();
    EXPECT_TRUE(settings.inMenu);
    EXPECT_TRUE(starMap.inMenu);
    EXPECT_TRUE(near(run.cameraAt(), run.pageAt(settings)));
    // The star map menu's own way back waits under this page's.
    EXPECT_FALSE(moonshift::Menu::colliderOn(starMap.buttons[1]->object()));

    run.tap(settings.buttons[1]->object());
    run.h.seconds(1.0);
    EXPECT_FALSE(settings.inMenu);
    EXPECT_TRUE(starMap.inMenu);
    EXPECT_TRUE(near(run.cameraAt(), run.pageAt(starMap)));
    EXPECT_TRUE(moonshift::Menu::colliderOn(starMap.buttons[1]->object()));

    // Escape: from the settings to the star map's menu, then off the menu.
    run.tap(settings.buttons[0]->object());
    run.h.seconds(1.0);
    ASSERT_TRUE(settings.inMenu);
    run.h.backend.key("Escape");
    run.h.seconds(1.0);
    EXPECT_FALSE(settings.inMenu);
    EXPECT_TRUE(starMap.inMenu);
    EXPECT_TRUE(near(run.cameraAt(), run.pageAt(starMap)));
    run.h.backend.key("Escape");
    run.h.seconds(1.0);
    EXPECT_FALSE(starMap.inMenu);
}

TEST(SettingsPage, EverySettingAppliesAtOnceAndHoldsAtTheNextStart) {
    engine::MemorySettingsStore store;
    {
        SettingsRun first(store);
        first.openSettings();
        auto& music = first.control<moonshift::Slider>("Settings Music Slider");
        auto& effects = first.control<moonshift::Slider>("Settings Effects Slider");
        first.drag(music, 40);
        EXPECT_EQ(first.settings().musicVolume(), 40);
        EXPECT_FLOAT_EQ(first.h.scene->service<engine::AudioLevels>()->music, 0.4f);
        EXPECT_EQ(first.control<engine::TextRenderer>("Settings Music Percent").text, "40 %");
        first.drag(effects, 15);
        EXPECT_EQ(first.settings().effectsVolume(), 15);
        // Applied at once: the next click is heard at that level.
        first.h.audio().clear();
        first.tap(first.control<moonshift::SettingChoice>("Settings Typing Choice").object());
        first.h.frames(2);
        ASSERT_FALSE(first.h.audio().effects().empty());
        EXPECT_NEAR(first.h.audio().effects().back().volume, 0.15f, 1e-4);
        first.tap(first.control<moonshift::SettingChoice>("Settings Typing Choice").object());
        first.h.frames(2);
        EXPECT_EQ(first.settings().typingSpeed(), game::TypingSpeed::instant);
        first.tap(first.control<moonshift::SettingChoice>("Settings Motion Choice").object());
        first.h.frames(2);
        EXPECT_TRUE(first.settings().reducedMotion());
    }
    EXPECT_EQ(store.getInt(game::saved::kMusicVolume, -1), 40);
    EXPECT_EQ(store.getInt(game::saved::kEffectsVolume, -1), 15);
    EXPECT_EQ(store.getString(game::saved::kTypingSpeed, ""), "instant");
    EXPECT_EQ(store.getInt(game::saved::kReducedMotion, -1), 1);

    SettingsRun next(store);
    EXPECT_EQ(next.settings().musicVolume(), 40);
    EXPECT_EQ(next.settings().effectsVolume(), 15);
    EXPECT_EQ(next.settings().typingSpeed(), game::TypingSpeed::instant);
    EXPECT_TRUE(next.settings().reducedMotion());
    // The star map's piece plays at 40 % of its own volume, once its fade-in is over.
    next.h.seconds(15);
    ASSERT_EQ(next.h.audio().music(), "music-starmap.ogg");
    const float own = next.h.scene->service<moonshift::Music>()->musicSource->volume;
    EXPECT_NEAR(next.h.audio().musicVolume(), own * 0.4f, 1e-4);
    next.openSettings();
    EXPECT_EQ(next.control<moonshift::Slider>("Settings Music Slider").value(), 40);
    EXPECT_EQ(next.control<engine::TextRenderer>("Settings Effects Percent").text, "15 %");
    for (const auto& [choice, shown] : {std::pair{"Settings Typing Choice 3", true},
                                        {"Settings Typing Choice 1", false},
                                        {"Settings Motion Choice 1", true},
                                        {"Settings Motion Choice 0", false}}) {
        engine::Object* label = nullptr;
        for (engine::Component* c : next.h.scene->components())
            if (c->object().name == choice) label = &c->object();
        ASSERT_NE(label, nullptr) << choice;
        EXPECT_EQ(label->activeInHierarchy(), shown) << choice;
    }
}

TEST(SettingsPage, TheEraseButtonLivesHereWithItsQuestion) {
    engine::MemorySettingsStore store;
    SettingsRun run(store);
    run.settings().setMusicVolume(30);
    run.openSettings();
    auto& erase = run.control<moonshift::EraseButton>("Star Map Erase Button");
    moonshift::Menu& settings = run.settingsMenu();
    // On the settings page, not on the star map's menu page.
    EXPECT_EQ(erase.object().parent(), settings.menuPos.get());
    run.tap(erase.object());
    run.h.frames(2);
    EXPECT_TRUE(erase.armed());
    EXPECT_TRUE(erase.confirmLabel->activeInHierarchy());
    run.tap(erase.object());
    run.h.frames(2);
    EXPECT_FALSE(erase.armed());
    // Everything the game remembers is gone, the settings too: back to their defaults at once.
    EXPECT_FALSE(store.hasKey(game::saved::kMusicVolume));
    EXPECT_EQ(run.settings().musicVolume(), 100);
    EXPECT_EQ(run.control<moonshift::Slider>("Settings Music Slider").value(), 100);
}

TEST(ReducedMotion, MenusAndLevelsChangeScreenWithoutACameraGlide) {
    engine::MemorySettingsStore store;
    store.setInt(game::saved::kReducedMotion, 1);
    store.setInt(game::saved::kFirstTimeTutorial, 1);
    SettingsRun run(store);
    moonshift::Menu& starMap = *run.flow->starMapMenu;
    const auto* rig = run.h.scene->service<moonshift::CameraRig>();
    ASSERT_NE(rig->cutCover.get(), nullptr);
    run.h.seconds(1.6);
    run.tap(starMap.buttons[0]->object());
    // The frame of the tap's release: the camera is on the page at once, and the view fades in.
    run.h.frames(2);
    EXPECT_TRUE(near(run.cameraAt(), run.pageAt(starMap)));
    EXPECT_TRUE(rig->cutCover->object().activeInHierarchy());
    run.h.seconds(moonshift::CameraRig::kCutFadeSeconds + 0.05);
    EXPECT_FALSE(rig->cutCover->object().activeInHierarchy());
    run.h.seconds(0.3);  // the close button can be tapped from half a second on
    run.tap(starMap.buttons[1]->object());
    run.h.frames(2);
    EXPECT_TRUE(near(run.cameraAt(), run.h.scene->mainCamera()->object().parent()->position()));

    // Into a level and its menu: no glide there either, and no shake as the curtain works.
    run.flow->play(*run.h.scene->service<moonshift::ProgressTracker>()->levelButton(1));
    for (int i = 0; i < 400 && !(run.flow->canPlay() && !run.flow->busy()); ++i) run.h.frames(1);
    ASSERT_TRUE(run.flow->canPlay());
    moonshift::Menu& levelMenu = *run.flow->levelMenu;
    levelMenu.goToMenu(true);
    run.h.frames(1);
    EXPECT_TRUE(near(run.cameraAt(), run.pageAt(levelMenu)));
    levelMenu.backFromMenu(true);
    run.h.frames(1);
    EXPECT_TRUE(near(run.h.scene->mainCamera()->object().localPosition, {}));
}
