// Touch buttons: a press and a release on the button's own shape act once; the press sinks the
// button with a click, the release brings it back; only the nearest shape under the pointer counts.
#include <gtest/gtest.h>

#include <string>

#include "audio/sound_effects.h"
#include "engine/audio/effects_player.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/input/collider.h"
#include "ui/button.h"

namespace {

class CountingButton : public moonshift::Button {
public:
    const char* typeName() const override { return "CountingButton"; }
    void onTap() override { ++taps; }
    int taps = 0;
};

struct PressCase {
    const char* name;
    bool downOnButton, upOnButton;
    bool doAnimation, doSound;
    int taps;
    bool click;  // a click sound on the press
    bool sinks;  // the button moved down during the press
};

class Press : public ::testing::TestWithParam<PressCase> {
protected:
    engine::HeadlessHarness h;
    engine::Camera* cam = nullptr;

    Press() {
        engine::Object& camera = h.scene->create("Main Camera");
        camera.tag = "MainCamera";
        camera.localPosition = {0, 0, -50};
        cam = &camera.addComponent<engine::Camera>();
        engine::Object& sounds = h.scene->create("Sound Effects");
        sounds.addComponent<engine::EffectsPlayer>();
        sounds.addComponent<SoundEffects>().buttonSounds = {"button-1.ogg", "button-2.ogg"};
    }
    CountingButton& makeButton(const std::string& name, engine::Vec3 at) {
        engine::Object& o = h.scene->create(name);
        o.localPosition = at;
        o.addComponent<engine::CircleCollider>().radius = 0.6f;
        return o.addComponent<CountingButton>();
    }
    engine::Vec2 screen(engine::Vec3 world) const { return cam->worldToScreen(world); }
    int clicks() { return static_cast<int>(h.audio().effects().size()); }
};

}  // namespace

TEST_P(Press, ActsOnlyForAPressAndAReleaseOnTheButton) {
    const PressCase& c = GetParam();
    CountingButton& b = makeButton("Button", {0, 2, 0});
    b.doAnimation = c.doAnimation;
    b.doSound = c.doSound;
    h.frames(1);
    const engine::Vec2 on = screen({0, 2, 0}), off = screen({3, -3, 0});
    h.backend.pointerDown(c.downOnButton ? on : off);
    h.seconds(0.4);
    EXPECT_EQ(clicks(), c.click ? 1 : 0) << c.name;
    EXPECT_EQ(b.object().localPosition.y < 2 - 0.1f, c.sinks) << c.name;
    if (c.sinks) {
        EXPECT_NEAR(b.object().localPosition.y, 2 - 0.135f, 1e-4) << c.name;
    }
    h.backend.pointerUp(c.upOnButton ? on : off);
    h.frames(1);
    EXPECT_EQ(b.taps, c.taps) << c.name;
    EXPECT_FALSE(b.isPressed()) << c.name;
    h.seconds(0.4);
    EXPECT_NEAR(b.object().localPosition.y, 2, 1e-4) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Press,
    ::testing::Values(PressCase{"OnAndOn", true, true, true, false, 1, true, true},
                      PressCase{"OnThenOffCancelsButReturns", true, false, true, false, 0, true, true},
                      PressCase{"OffThenOnDoesNothing", false, true, true, true, 0, false, false},
                      PressCase{"NoAnimationWithSoundClicksStill", true, true, false, true, 1, true, false},
                      PressCase{"NoAnimationNoSoundActsSilently", true, true, false, false, 1, false, false},
                      PressCase{"AnimationClicksWithoutDoSound", true, true, true, false, 1, true, true}),
    [](const ::testing::TestParamInfo<PressCase>& param) { return std::string(param.param.name); });

TEST_F(Press, OnlyTheButtonInFrontAlongTheRayReacts) {
    CountingButton& back = makeButton("Back", {0, 0, 2});
    CountingButton& front = makeButton("Front", {0.2f, 0, -1});
    h.frames(1);
    h.tapScreen(screen({0.1f, 0, 0}));
    EXPECT_EQ(front.taps, 1);
    EXPECT_EQ(back.taps, 0);
    // The button clips go round in turn, whichever button is pressed.
    h.tapScreen(screen({0.1f, 0, 0}));
    h.tapScreen(screen({0.1f, 0, 0}));
    const auto played = h.audio().effects();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "button-1.ogg");
    EXPECT_EQ(played[1].clip, "button-2.ogg");
    EXPECT_EQ(played[2].clip, "button-1.ogg");
}

TEST_F(Press, AQuickTapReturnsTheButtonToItsRest) {
    // The release comes before the 0.35 s sink is over.
    CountingButton& b = makeButton("Button", {0, 2, 0});
    h.frames(1);
    h.tapScreen(screen({0, 2, 0}));
    EXPECT_EQ(b.taps, 1);
    h.seconds(0.3);
    EXPECT_LT(b.object().localPosition.y, 2 - 0.12f);  // the sink still shows
    h.seconds(0.4);
    EXPECT_NEAR(b.object().localPosition.y, 2, 1e-4);
}

TEST_F(Press, TheReleaseReturnsToTheRestTheLayoutGaveTheButtonAfterItStarted) {
    // The press remembers the rest at start; a layout placing the button later (its screen's shape,
    // a window made taller) moves that rest with it, also in the middle of a press.
    CountingButton& b = makeButton("Button", {0, 0, 0});
    h.frames(1);
    b.setRestPosition({4.5f, -9.1f, 0});
    h.tapScreen(screen({4.5f, -9.1f, 0}));
    ASSERT_EQ(b.taps, 1);
    h.seconds(1.0);
    EXPECT_EQ(b.object().localPosition, (engine::Vec3{4.5f, -9.1f, 0}));

    h.backend.pointerDown(screen({4.5f, -9.1f, 0}));
    h.frames(1);
    h.seconds(0.1);
    b.setRestPosition({5.0f, -12.3f, 0});
    h.backend.pointerUp(screen({5.0f, -12.3f, 0}));
    h.seconds(1.0);
    EXPECT_EQ(b.taps, 2);
    EXPECT_EQ(b.object().localPosition, (engine::Vec3{5.0f, -12.3f, 0}));
}
