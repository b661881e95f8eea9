// The launch countdown on the shipped launch pad in the shipped main scene: one number per tap and
// no more than one per 0.1 s, the rocket's effects in their turn, nothing after the launch, and the
// way to the star map with the intro flag stored and the rocket's sounds faded out.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "audio/music.h"
#include "engine/audio/sound_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "flow/countdown_button.h"
#include "flow/menu.h"
#include "main_scene_fixture.h"

namespace {

constexpr engine::Vec3 kIntroSpot{-150, 0, 0};

// The main scene after its start-up, the launch pad standing where the intro's screens stand and
// the camera on it, as at the end of the intro.
class Countdown : public MainScene {
protected:
    engine::Object* pad = nullptr;
    moonshift::CountdownButton* button = nullptr;

    Countdown() {
        toStarMap();
        pad = &engine::instantiate(*h.scene, h.templates->get("scenes/launch.json", "LaunchPad"), kIntroSpot, 0);
        button = pad->getComponentInChildren<moonshift::CountdownButton>(true);
        rig->followStarMap(false);
        rig->jumpTo({kIntroSpot.x, kIntroSpot.y, -50});
        // The pad is the intro's last part: the game's screens say the intro is on show.
        EXPECT_TRUE(game().screens().request({game::ScreenRequest::Kind::openIntro}).started());
        game().screens().finish(game::Screen::intro);
        h.frames(2);
    }

    void tap() { h.tapWorld(button->object().position()); }
    // Taps spaced well apart, so each one counts.
    void tapTimes(int n) {
        for (int i = 0; i < n; ++i) {
            tap();
            h.frames(10);
        }
    }
    std::string shown() const { return button->object().getComponent<engine::TextRenderer>()->text; }
    std::set<std::size_t> activeParticles() const {
        std::set<std::size_t> on;
        for (std::size_t i = 0; i < button->particles.size(); ++i)
            if (button->particles[i]->activeSelf()) on.insert(i);
        return on;
    }
};

}  // namespace

TEST_F(Countdown, StartsAtTenWithEveryEffectOff) {
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(shown(), "10");
    EXPECT_GE(button->particles.size(), 6u);
    EXPECT_TRUE(activeParticles().empty());
}

// Two taps whose releases (a tap acts on its release) are `framesApart` frames apart. The first
// tap's 0.1 s ends in the frame 6 frames later, after that frame's taps were already refused.
TEST_F(Countdown, ASecondTapWithinATenthOfASecondIsNotCounted) {
    struct Case {
        int framesApart;
        int counted;
    };
    for (const Case c : {Case{2, 1}, Case{4, 1}, Case{6, 1}, Case{7, 2}, Case{30, 2}}) {
        const int before = button->number;
        tap();
        h.frames(c.framesApart - 2);
        tap();
        EXPECT_EQ(before - button->number, c.counted) << c.framesApart << " frames apart";
        EXPECT_EQ(shown(), std::to_string(button->number)) << c.framesApart << " frames apart";
        h.frames(10);
    }
}

TEST_F(Countdown, EachNumberSwitchesOnItsEffectsAndTheHandGoes) {
    struct Case {
        int number;
        std::set<std::size_t> active;
    };
    const std::vector<Case> cases = {{9, {}},
                                     {8, {0}},
                                     {7, {0, 1}},
                                     {6, {0, 1, 2}},
                                     {5, {0, 1, 2, 3}},
                                     {4, {0, 1, 2, 3, 4, 5}},
                                     {3, {0, 1, 2, 3, 4, 5}},
                                     {1, {0, 1, 2, 3, 4, 5}}};
    for (const Case& c : cases) {
        tapTimes(button->number - c.number);
        ASSERT_EQ(button->number, c.number);
        EXPECT_EQ(activeParticles(), c.active) << "at " << c.number;
        if (c.number == 8) {
            EXPECT_GT(button->hand->color.a, 0.0f) << "the hand fades over 1 s";
        } else if (c.number <= 7) {
            EXPECT_EQ(button->hand->color.a, 0.0f) << "at " << c.number;
        }
    }
    // Each switched-on effect sounds on its own source.
    for (std::size_t i = 0; i < button->particles.size(); ++i) {
        const auto* sound = button->particles[i]->getComponent<engine::SoundSource>();
        ASSERT_NE(sound, nullptr) << i;
        EXPECT_TRUE(sound->playing()) << i;
    }
}

TEST_F(Countdown, AfterTheLaunchTapsDoNothing) {
    engine::Object& ship = *button->spaceship;
    const float ground = ship.position().y;
    tapTimes(10);
    ASSERT_TRUE(button->launched());
    EXPECT_EQ(shown(), "");
    tapTimes(3);
    EXPECT_EQ(button->number, 0);
    EXPECT_EQ(shown(), "");
    // One climb of 20 units over 7.5 s from the launch, not one per tap.
    h.seconds(7.5);
    EXPECT_NEAR(ship.position().y, ground + moonshift::CountdownButton::kClimb, 0.01);
}

TEST_F(Countdown, TheLaunchStoresTheIntroFlagFadesTheRocketAndOpensTheStarMap) {
    EXPECT_FALSE(store.hasKey("FirstTimeTutorial"));
    tapTimes(9);
    tap();
    EXPECT_EQ(store.getInt("FirstTimeTutorial"), 1);
    const double launch = h.now();
    std::vector<int> voices;
    for (const engine::AudioEvent& e : h.audio().events())
        if (e.kind == engine::AudioEvent::Kind::Voice) voices.push_back(e.voice);
    ASSERT_EQ(voices.size(), 6u);

    // The curtain comes 6.2 s after the launch; then the star map, as after the start-up.
    h.seconds(6.1);
    EXPECT_FALSE(flow->busy());
    h.seconds(0.2);
    EXPECT_TRUE(flow->busy());
    stepUntil([&] { return !flow->busy(); }, 4.0);
    // The intro's music fades out for the star-map piece, never rising again on the way.
    float volume = h.audio().musicVolume();
    for (int frame = 0; frame < 150; ++frame) {
        h.frames(1);
        EXPECT_LE(h.audio().musicVolume(), volume + 1e-6f) << "frame " << frame;
        volume = h.audio().musicVolume();
    }
    h.seconds(1);
    const engine::Vec3 group = rig->group()->position();
    EXPECT_NEAR(group.x, flow->starMapCameraSpot->position().x, 1e-4);
    EXPECT_TRUE(rig->followsStarMap());
    // The long shake was stopped: the group stands still.
    h.seconds(1);
    EXPECT_EQ(rig->group()->position().x, group.x);

    // Every effect's sound went to silence over 3 s from 6.2 s after the launch.
    for (int voice : voices) {
        const std::vector<engine::AudioEvent> events = h.audio().voiceEvents(voice);
        ASSERT_FALSE(events.empty());
        const engine::AudioEvent& last = events.back();
        EXPECT_EQ(last.volume, 0.0f) << last.clip;
        EXPECT_NEAR(last.time - launch, 6.2 + 3, 0.05) << last.clip;
    }
    // The star map's own piece comes in (after the intro's music has faded out) at the player's volume.
    h.seconds(6);
    EXPECT_EQ(h.audio().music(), "music-starmap.ogg");
    EXPECT_NEAR(h.audio().musicVolume(), h.scene->service<moonshift::Music>()->musicVolume, 1e-3);
}

TEST_F(Countdown, TheLaunchsWayOutAskedDuringAChangeStillEndsOnTheStarMapSetUp) {
    tapTimes(9);
    tap();
    h.seconds(6.1);
    // The player goes back just before the launch's own way out: it waits, and finds the star map.
    ASSERT_TRUE(flow->backToStarMap().started());
    h.seconds(0.3);
    EXPECT_TRUE(log.contains("screen change \"leave the intro\" waits"));
    stepUntil([&] { return !flow->busy(); }, 5.0);
    EXPECT_TRUE(log.contains("screen change \"leave the intro\" refused: already on the star map"));
    EXPECT_EQ(game().screens().screen(), game::Screen::starMap);
    EXPECT_TRUE(flow->starMapMenu->object().activeInHierarchy());
    EXPECT_TRUE(rig->followsStarMap());
    EXPECT_EQ(store.getInt("FirstTimeTutorial"), 1);
}
