// A sound source: it sounds when its object first comes on, its volume follows into the playing
// sound, and it falls silent when its object goes.
#include <gtest/gtest.h>

#include "engine/audio/sound_source.h"
#include "engine/backend/headless/headless_harness.h"

namespace {

using Kind = engine::AudioEvent::Kind;

// The order of members matters: the harness makes the scene, the object is created in it, and the
// source is added to that object. Tests can still set the clip and volume afterwards, because
// nothing sounds before the first frame.
struct Flame {
    engine::HeadlessHarness h;
    engine::Object& o = h.scene->create("Flame");
    engine::SoundSource& source = o.addComponent<engine::SoundSource>();
};

}  // namespace

TEST(SoundSource, StartsWhenItsObjectFirstComesOn) {
    Flame s;
    s.source.clip = "rocket-flame.ogg";
    s.source.loop = true;
    s.o.setActive(false);
    s.h.frames(3);
    // Three frames pass with the object off, so the start is held back until it comes on and is
    // not lost.
    EXPECT_TRUE(s.h.audio().events().empty());
    s.o.setActive(true);
    s.h.frames(1);
    // Stops the test here if the list is empty, since the next line takes its first element.
    ASSERT_EQ(s.h.audio().events().size(), 1u);
    const engine::AudioEvent& e = s.h.audio().events()[0];
    EXPECT_EQ(e.kind, Kind::Voice);
    EXPECT_EQ(e.clip, "rocket-flame.ogg");
    EXPECT_TRUE(s.source.playing());
}

TEST(SoundSource, VolumeChangesReachThePlayingSoundOnceEach) {
    Flame s;
    s.source.clip = "rocket-vent.ogg";
    s.source.volume = 0.5f;
    s.h.frames(1);
    // The voice number ties later volume and stop events to this one sound.
    const int voice = s.h.audio().events().at(0).voice;
    s.h.frames(2);
    s.source.volume = 0.2f;
    s.h.frames(3);
    s.source.volume = 0;
    s.h.frames(1);
    const auto events = s.h.audio().voiceEvents(voice);
    // Seven frames run but only three events are expected: the start and one for each of the two
    // changes. Frames with an unchanged volume add nothing.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].volume, 0.5f);
    EXPECT_EQ(events[1].kind, Kind::VoiceVolume);
    EXPECT_EQ(events[1].volume, 0.2f);
    EXPECT_EQ(events[2].volume, 0.0f);
}

TEST(SoundSource, StopsWhenItsObjectIsDestroyedOrWhenPlayedAgain) {
    Flame s;
    s.source.clip = "rocket-rumble.ogg";
    s.h.frames(1);
    const int first = s.h.audio().events().at(0).voice;
    // Played while the first voice still sounds: the new one gets its own number and the old one
    // is stopped. The event is read without running a frame, so play() takes effect at once.
    s.source.play();
    const int second = s.h.audio().events().back().voice;
    EXPECT_NE(first, second);
    EXPECT_EQ(s.h.audio().voiceEvents(first).back().kind, Kind::VoiceStop);
    s.o.destroy();
    // The stop is looked for only after a frame has run on the destroyed object.
    s.h.frames(1);
    EXPECT_EQ(s.h.audio().voiceEvents(second).back().kind, Kind::VoiceStop);
}

TEST(SoundSource, WithoutAClipOrWithPlayOnStartOffNothingSounds) {
    // The first pass has no clip and leaves playOnStart at its default. The second has a clip but
    // turns playOnStart off, so each condition is tested alone.
    for (const bool withClip : {false, true}) {
        Flame s;
        if (withClip) {
            s.source.clip = "rocket-vent.ogg";
            s.source.playOnStart = false;
        }
        s.h.frames(2);
        EXPECT_TRUE(s.h.audio().events().empty()) << withClip;
        EXPECT_FALSE(s.source.playing());
    }
}
