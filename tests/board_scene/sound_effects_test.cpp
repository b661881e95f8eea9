// The sound-effects player: which clip each call plays, at which volume and when.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "audio/audio_components.h"
#include "audio/sound_effects.h"
#include "board/board_components.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/random.h"

namespace {

// Builds the effects player from the shipped board template on a headless harness, calls it, and
// reads back what the harness's audio recorded. Both component registrations must come before the
// template is instantiated. Tests that depend on particular clips replace the player's lists
// first; the others rely on the shipped data. The volume table reuses the same set-up through a
// derived fixture.
class SoundEffectsTest : public ::testing::Test {
protected:
    engine::HeadlessHarness h{MOONSHIFT_DATA_DIR};
    SoundEffects* sounds = nullptr;

    SoundEffectsTest() {
        // The effects player is one of the board file's templates, all of which are built with it.
        moonshift::registerAudioComponents(h.registry);
        moonshift::registerBoardComponents(h.registry);
        // A fixed seed makes the random choice of typing clips the same on every run.
        engine::random().reseed(11);
        engine::Object& o = engine::instantiate(*h.scene, h.templates->get("scenes/board.json", "sound-effects"));
        sounds = o.getComponent<SoundEffects>();
    }
    std::vector<std::string> played() {
        std::vector<std::string> clips;
        for (const auto& e : h.backend.recordedAudio().effects()) clips.push_back(e.clip);
        return clips;
    }
};

// Three calls on two clips show the turn wrapping round to the first.
TEST_F(SoundEffectsTest, ButtonClipsAreUsedInTurnAcrossEveryCaller) {
    sounds->buttonSounds = {"one.ogg", "two.ogg"};
    for (int i = 0; i < 3; ++i) sounds->playButtonSound();
    EXPECT_EQ(played(), (std::vector<std::string>{"one.ogg", "two.ogg", "one.ogg"}));
}

TEST_F(SoundEffectsTest, TypingClicksEverySecondCharacterAndNeverTheLastClip) {
    ASSERT_EQ(sounds->keys.size(), 4u);  // the shipped list: the fourth clip is never heard
    for (int i = 0; i < 10; ++i) sounds->playTypingKeySound();
    EXPECT_EQ(played().size(), 5u);
    // Drops the five clicks of the shipped list, which would otherwise end up in the set of heard
    // clips.
    h.backend.recordedAudio().clear();
    sounds->keys = {"k1.ogg", "k2.ogg", "k3.ogg"};
    std::set<std::string> heard;
    // At one click per two calls this gives 200 clicks, ample for both allowed clips to turn up,
    // and for the third to show if it could be chosen.
    for (int i = 0; i < 400; ++i) sounds->playTypingKeySound();
    for (const auto& e : h.backend.recordedAudio().effects()) {
        heard.insert(e.clip);
        EXPECT_FLOAT_EQ(e.volume, 0.75f);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"k1.ogg", "k2.ogg"}));
    h.backend.recordedAudio().clear();
    // With a single clip the last one is also the only one, and it does play: two calls, one
    // click.
    sounds->keys = {"only.ogg"};
    sounds->playTypingKeySound();
    sounds->playTypingKeySound();
    EXPECT_EQ(played(), (std::vector<std::string>{"only.ogg"}));
}

// The call is a plain function pointer, so the lambdas in the table must not capture anything.
struct VolumeCase {
    const char* name;
    void (*call)(SoundEffects&);
    const char* clip;
    float volume;
};

// Uses WithParamInterface rather than TestWithParam because SoundEffectsTest already derives from
// ::testing::Test, and a second Test base would be ambiguous.
class SoundEffectsVolumes : public SoundEffectsTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SoundEffectsVolumes, PlaysItsClipOnceAtItsVolume) {
    GetParam().call(*sounds);
    const auto& effects = h.backend.recordedAudio().effects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].clip, GetParam().clip);
    EXPECT_FLOAT_EQ(effects[0].volume, GetParam().volume);
}

// The clock's volume is the caller's argument, while the other rows expect volumes the player
// supplies. Award numbers 0, 1 and 2 stand for completion, time and steps.
INSTANTIATE_TEST_SUITE_P(
    EveryOperation, SoundEffectsVolumes,
    ::testing::Values(VolumeCase{"move", [](SoundEffects& s) { s.playMoveSound(); }, "move.ogg", 1.0f},
                      VolumeCase{"nogo", [](SoundEffects& s) { s.playNogoSound(); }, "nogo.ogg", 0.9f},
                      VolumeCase{"curtain", [](SoundEffects& s) { s.playCurtainSound(); }, "curtain.ogg", 0.77f},
                      VolumeCase{"clock", [](SoundEffects& s) { s.playClockSound(0.35f); }, "clock.ogg", 0.35f},
                      VolumeCase{"panel", [](SoundEffects& s) { s.playAwardMenuSound(); }, "awards-panel.ogg", 1.0f},
                      VolumeCase{"complete", [](SoundEffects& s) { s.playAwardSound(0); }, "award-complete.ogg", 1.0f},
                      VolumeCase{"time", [](SoundEffects& s) { s.playAwardSound(1); }, "award-time.ogg", 1.0f},
                      VolumeCase{"steps", [](SoundEffects& s) { s.playAwardSound(2); }, "award-steps.ogg", 1.0f}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SoundEffectsTest, MissingEntriesPlayNothing) {
    sounds->playAwardSound(3);
    sounds->playAwardSound(-1);
    // Index 2 is valid in the shipped list; shortening the list to two entries makes it the first
    // one past the end.
    sounds->awards.resize(2);
    sounds->playAwardSound(2);
    sounds->buttonSounds.clear();
    sounds->playButtonSound();
    EXPECT_TRUE(played().empty());
}

TEST_F(SoundEffectsTest, StepSoundComesATenthOfASecondLater) {
    h.frames(1);
    const double asked = h.now();
    sounds->playStepSound(0.5f);
    // Waits 0.1 - 1/60, about 0.083 s, one frame short of the delay, so the sound must still be
    // missing; the next 1/60 s brings it.
    h.seconds(0.1 - 1.0 / 60);
    EXPECT_TRUE(played().empty());
    h.seconds(1.0 / 60);
    const auto effects = h.backend.recordedAudio().effects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].clip, "step.ogg");
    EXPECT_FLOAT_EQ(effects[0].volume, 0.5f);
    EXPECT_NEAR(effects[0].time - asked, 0.1, 1e-4);
}

TEST_F(SoundEffectsTest, ARefusedMoveRingsOverAMoveStillPlaying) {
    sounds->playMoveSound();
    h.frames(3);
    // Comes three frames after the move sound, and must be neither dropped nor held back because
    // of it.
    sounds->playNogoSound();
    EXPECT_EQ(played(), (std::vector<std::string>{"move.ogg", "nogo.ogg"}));
}

}  // namespace
