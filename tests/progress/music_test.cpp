// The music: playlist order and its scheduled changes, the star-map and tutorial pieces, the fades
// and the mute, and a later change of music winning over one still under way.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "audio/level_presence.h"
#include "audio/music.h"
#include "audio/mute_button.h"
#include "engine/audio/music_player.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/platform/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace {

// A scene with one object that carries both the player and the music logic. Tests start a change,
// let game time pass, and then read the player's volume or the recorded audio events, so no sound
// is needed.
struct Music : ::testing::Test {
    // Declared before the harness, which holds its address: members are built in this order and
    // destroyed in reverse, so the store outlives its user.
    engine::MemorySettingsStore store;
    engine::HeadlessHarness h{"", &store};
    engine::MusicPlayer* player = nullptr;
    moonshift::Music* sources = nullptr;

    Music() {
        // Lengths in seconds for clips that are never loaded. They all differ, so the time of a
        // scheduled change also tells which clip it was counted from.
        h.audio().lengths = {{"music-1.ogg", 10},
                             {"music-2.ogg", 20},
                             {"music-3.ogg", 30},
                             {"music-starmap.ogg", 40},
                             {"music-tutorial.ogg", 50}};
        engine::Object& o = h.scene->create("Music");
        player = &o.addComponent<engine::MusicPlayer>();
        sources = &o.addComponent<moonshift::Music>();
        // Not 1, so a fade that ran to full scale instead of to this setting would be noticed.
        sources->musicVolume = 0.8f;
        sources->musicTracks = {"music-1.ogg", "music-2.ogg", "music-3.ogg"};
        sources->starmapClip = "music-starmap.ogg";
        sources->tutorialClip = "music-tutorial.ogg";
        // Start-up happens in this frame, after all the fields are set.
        h.frames(1);
    }

    struct Played {
        std::string clip;
        double at;
    };
    // Picks the starts of music out of all the recorded audio, oldest first. The times are on the
    // same clock as h.now(), so the two can be subtracted.
    std::vector<Played> played() {
        std::vector<Played> out;
        for (const auto& e : h.backend.recordedAudio().events())
            if (e.kind == engine::AudioEvent::Kind::Music) out.push_back({e.clip, e.time});
        return out;
    }
    // Counts pause events since the start or the last clear. A repeated pause would show here,
    // where musicPaused() tells only the present state.
    int pauses() {
        int n = 0;
        for (const auto& e : h.backend.recordedAudio().events()) n += e.kind == engine::AudioEvent::Kind::Pause;
        return n;
    }
    // A level on screen, as the screen flow tells the music (the flow's own test shows that it does).
    struct LevelOnScreen : moonshift::LevelPresence {
        bool levelShown() const override { return true; }
    } levelShown;
    // The presence is not a component, so a made-up object is passed along with it. A test that
    // does not call this has no LevelPresence in its scene, and that counts as being outside a
    // level.
    void levelOnScreen() { h.scene->services().provide<moonshift::LevelPresence>(levelShown, h.scene->create("Flow")); }
};

// Changes fall on frame boundaries, so the tests allow a difference of two frames in time.
constexpr double kFrame = 1 / 60.0;

}  // namespace

TEST_F(Music, TheTutorialPlaylistStartsAtTheFirstTrackAndFollowsListOrderWrapping) {
    const double t0 = h.now();
    sources->startLevelMusic(true);
    h.seconds(70);
    // Each change: 1 s fade-out after the previous clip's length, then the next track.
    const std::vector<Played> p = played();
    ASSERT_EQ(p.size(), 4u);
    const char* order[] = {"music-1.ogg", "music-2.ogg", "music-3.ogg", "music-1.ogg"};
    // Gives 1, 12, 33 and 64 s. The fifth track would come at 64 + 10 + 1 = 75 s, so exactly four
    // have started after 70 s. The first track waits out the fade too, although nothing was
    // playing.
    const double at[] = {1, 1 + 10 + 1, 12 + 20 + 1, 33 + 30 + 1};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p[i].clip, order[i]) << i;
        EXPECT_NEAR(p[i].at - t0, at[i], 2 * kFrame) << i;
    }
    // The list wraps round, so a next change is always waiting while the playlist runs.
    EXPECT_TRUE(sources->changeScheduled());
}

TEST_F(Music, AnyOtherLevelStartsThePlaylistAtARandomTrack) {
    std::set<std::string> firsts;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        engine::random().reseed(seed);
        // A copy of the generator: drawing from it tells which index comes next without using up
        // the real draw. This holds as long as startLevelMusic makes the choice of track its first
        // draw.
        engine::Random predicted = engine::random();
        const std::string expected = sources->musicTracks[static_cast<std::size_t>(predicted.range(3))];
        // Each round must see only its own track, so the events of the round before are dropped.
        h.backend.recordedAudio().clear();
        sources->startLevelMusic(false);
        // Just past the one-second fade-out, so the new track has started and its own follow-up is
        // still far off.
        h.seconds(1.1);
        ASSERT_EQ(played().size(), 1u) << seed;
        EXPECT_EQ(played()[0].clip, expected) << seed;
        firsts.insert(expected);
    }
    // Guards the test itself: if all twelve seeds predicted the same track, a playlist with a
    // fixed first track would pass as well.
    EXPECT_GE(firsts.size(), 2u);
}

TEST_F(Music, BetweenTwoTracksTheVolumeFadesOutForASecondAndInForTheNext) {
    sources->startLevelMusic(true);
    // The first track starts at 1 s and is at full volume by 2 s, so the measured fade begins from
    // a steady level.
    h.seconds(3);
    ASSERT_FLOAT_EQ(player->volume, 0.8f);
    const double t0 = h.now();
    sources->playNextMusicTrack();
    h.seconds(0.5);
    // Halfway through the fade the volume is near 0.4. The wide limits ask only that it is on its
    // way, neither jumped nor unchanged, while the old clip still plays.
    EXPECT_GT(player->volume, 0.05f);
    EXPECT_LT(player->volume, 0.75f);
    EXPECT_EQ(h.audio().music(), "music-1.ogg");
    h.seconds(0.52);
    EXPECT_EQ(h.audio().music(), "music-2.ogg");
    EXPECT_NEAR(played().back().at - t0, 1.0, 2 * kFrame);
    // At 1.02 s the clip has just changed. It must begin near silence, or the switch would be
    // heard as a jump.
    EXPECT_LT(player->volume, 0.1f);
    h.seconds(0.5);
    EXPECT_GT(player->volume, 0.05f);
    EXPECT_LT(player->volume, 0.75f);
    h.seconds(0.52);
    EXPECT_FLOAT_EQ(player->volume, 0.8f);
}

TEST_F(Music, MutingInALevelFadesOutAndPausesAndUnmutingPlaysTheNextTrack) {
    // Needed for the second tap: in a level unmuting goes on with the playlist, outside one it
    // starts the star-map piece.
    levelOnScreen();
    engine::Object& button = h.scene->create("Mute Button");
    auto& picture = button.addComponent<engine::SpriteRenderer>();
    picture.color = {0.2f, 0.4f, 0.6f, 1};
    auto& label = button.addComponent<engine::TextRenderer>();
    label.color = {1, 0.5f, 0.25f, 1};
    sources->muteButtonSprites = {&picture};
    sources->muteButtons = {&label};
    moonshift::MuteButton& mute = button.addComponent<moonshift::MuteButton>();

    sources->startLevelMusic(true);
    h.seconds(3);
    const double t0 = h.now();
    mute.onTap();
    EXPECT_TRUE(sources->isMuted);
    // The planned change is dropped at the tap itself, not at the end of the fade, so no track can
    // start in between.
    EXPECT_FALSE(sources->changeScheduled());
    // Only the alpha drops to 0.6. The red, green and blue of both the picture and the label stay
    // as they were.
    EXPECT_EQ(picture.color, (engine::Color{0.2f, 0.4f, 0.6f, 0.6f}));
    EXPECT_EQ(label.color, (engine::Color{1, 0.5f, 0.25f, 0.6f}));
    h.seconds(1.05);
    EXPECT_NEAR(player->volume, 0, 1e-4f);
    // The pause comes a little after the fade, at 1.1 s. At 1.05 s the volume is already 0 but the
    // player still runs, so the pause cannot cut off audible sound.
    EXPECT_EQ(pauses(), 0);
    h.seconds(0.1);
    EXPECT_EQ(pauses(), 1);
    EXPECT_TRUE(h.audio().musicPaused());
    EXPECT_NEAR(h.backend.recordedAudio().events().back().time - t0, 1.1, 2 * kFrame);

    // Nothing comes back by itself while muted, not even at the end of the paused track.
    h.seconds(20);
    EXPECT_EQ(played().size(), 1u);

    mute.onTap();
    EXPECT_FALSE(sources->isMuted);
    EXPECT_EQ(picture.color.a, 1.0f);
    EXPECT_EQ(label.color.a, 1.0f);
    h.seconds(1.05);
    ASSERT_EQ(played().size(), 2u);
    EXPECT_EQ(played().back().clip, "music-2.ogg");  // the next one, not the paused one resumed
    h.seconds(1);
    // The new track starts 1 s after the tap and fades in for another, so full volume is back by
    // 2.05 s.
    EXPECT_FLOAT_EQ(player->volume, 0.8f);
}

TEST_F(Music, UnmutingOutsideALevelStartsTheStarMapRobotAndThePlaylistFollowsIt) {
    // muteMusic is a toggle: this call mutes, and the same call after the wait unmutes.
    sources->muteMusic();
    h.seconds(2);
    const double t0 = h.now();
    sources->muteMusic();
    h.seconds(3.05);
    // The piece starts 3.1 s after the unmute, so there is nothing at 3.05 s and one start at 3.15
    // s.
    EXPECT_EQ(played().size(), 0u);
    h.seconds(0.1);
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].clip, "music-starmap.ogg");
    EXPECT_NEAR(played()[0].at - t0, 3.1, 2 * kFrame);
    h.seconds(3);
    EXPECT_GT(player->volume, 0.3f);
    EXPECT_LT(player->volume, 0.8f);  // a 6 s fade-in
    h.seconds(3.1);
    EXPECT_FLOAT_EQ(player->volume, 0.8f);
    // 40 s of star-map piece, a second of fading, then the playlist from its first track.
    h.seconds(40 - 6.1 + 1 + 0.1);
    ASSERT_EQ(played().size(), 2u);
    EXPECT_EQ(played()[1].clip, "music-1.ogg");
    EXPECT_NEAR(played()[1].at - played()[0].at, 41, 2 * kFrame);
}

TEST_F(Music, TheStarMapRobotWaitsForUnmuteButTheTutorialRobotDoesNot) {
    sources->muteMusic();
    h.seconds(2);
    // startStarMapMusic only returns a routine, and the scene has to run it on some object. Here
    // that is a new one, so the music does not depend on being started from its own object.
    h.scene->startRoutine(h.scene->create("Starter"), sources->startStarMapMusic());
    h.seconds(5);
    // Without the mute the piece would have started by 3.2 s, so after 5 s it is being held back.
    EXPECT_EQ(played().size(), 0u);

    h.scene->startRoutine(h.scene->create("Starter"), sources->startTutorialMusic());
    h.seconds(3.2);
    // The mute is still on, yet the tutorial piece plays. The held star-map routine does not start
    // with it.
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].clip, "music-tutorial.ogg");
    EXPECT_FALSE(sources->changeScheduled());  // nothing follows the tutorial piece
    // Longer than the clip's 50 s, so neither a repeat nor a playlist track comes after its end.
    h.seconds(60);
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(Music, StartingARobotCancelsTheScheduledChangeOfThePlaylist) {
    sources->startLevelMusic(true);
    h.seconds(2);
    ASSERT_TRUE(sources->changeScheduled());
    h.scene->startRoutine(sources->object(), sources->startStarMapMusic());
    // No frame has run since startRoutine, so the routine cancels the change in its first step,
    // before its first wait.
    EXPECT_FALSE(sources->changeScheduled());
    h.seconds(3.2);
    EXPECT_EQ(played().back().clip, "music-starmap.ogg");
    // The track's old change would have come at 11 s: only the star-map piece's own change is pending.
    h.seconds(20);
    EXPECT_EQ(played().back().clip, "music-starmap.ogg");
}

TEST_F(Music, AnEmptyPlaylistLeavesThePlayerSilent) {
    sources->musicTracks.clear();
    player->loop = true;  // the star-map piece would go round again unless the player is silenced
    sources->startLevelMusic(false);
    h.seconds(3);
    EXPECT_TRUE(played().empty());
    h.scene->startRoutine(sources->object(), sources->startStarMapMusic());
    h.seconds(3.2);
    // The empty playlist added no start of its own, so the single entry is the star-map piece.
    ASSERT_EQ(played().size(), 1u);
    // At the end of the star-map piece there is nothing to go on with.
    h.seconds(42);
    // The piece starts at about 3.1 s and ends at 43.1 s, and its change comes a second later. At
    // 45.2 s that moment has passed, and the empty playlist has paused the player.
    EXPECT_EQ(played().size(), 1u);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(h.audio().musicPaused());
}

namespace {

// A change of music made while an earlier one is still under way: the later one is what plays.
struct LaterChangeCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::function<void(Music&)> first;
    double after;  // seconds between the two changes
    std::function<void(Music&)> then;
    const char* plays;       // the clip playing 10 s later, at full volume
    const char* neverPlays;  // a clip of the earlier change that must not start, if any
};

// Takes its parameter through WithParamInterface and not TestWithParam, because Music already
// derives from ::testing::Test and a second such base would clash.
class LaterChange : public Music, public ::testing::WithParamInterface<LaterChangeCase> {};

// Unlike the Starter objects above, the routine here belongs to the music's own object.
void starMapPiece(Music& m) { m.h.scene->startRoutine(m.sources->object(), m.sources->startStarMapMusic()); }
void tutorialPiece(Music& m) { m.h.scene->startRoutine(m.sources->object(), m.sources->startTutorialMusic()); }
// The tutorial's playlist always begins with music-1.ogg, so the table can name the clip it
// expects. Any other level would start at random.
void tutorialPlaylist(Music& m) { m.sources->startLevelMusic(true); }

}  // namespace

TEST_P(LaterChange, TheLaterChangeIsWhatPlays) {
    const LaterChangeCase& c = GetParam();
    c.first(*this);
    h.seconds(c.after);
    c.then(*this);
    // Long enough for the slowest change, the star-map piece with about 3.1 s before it and a 6 s
    // fade-in. It is also short enough that music-1.ogg, started after 1 s and 10 s long, is not
    // yet followed by the next track.
    h.seconds(10);
    EXPECT_EQ(h.audio().music(), c.plays);
    EXPECT_TRUE(player->isPlaying());
    // An earlier change that is overtaken must not pause the player later on. This matters most
    // when unmuting comes while the mute's own fade, with its pause at 1.1 s, is still running.
    EXPECT_FALSE(h.audio().musicPaused());
    EXPECT_NEAR(player->volume, 0.8f, 1e-4f);
    if (c.neverPlays) {
        for (const Played& p : played()) EXPECT_NE(p.clip, c.neverPlays) << p.at;
    }
}

// The delays put the second change at different points of the first. At 2.9 s the star-map piece
// is about 0.2 s from starting, and at 0.05 s the mute has barely begun to fade. The last case has
// no forbidden clip, as its earlier track has rightly played.
INSTANTIATE_TEST_SUITE_P(
    Table, LaterChange,
    ::testing::Values(LaterChangeCase{"PlaylistEarlyInTheStarMapFadeOut", starMapPiece, 0.5, tutorialPlaylist,
                                      "music-1.ogg", "music-starmap.ogg"},
                      LaterChangeCase{"PlaylistLateInTheStarMapFadeOut", starMapPiece, 2.9, tutorialPlaylist,
                                      "music-1.ogg", "music-starmap.ogg"},
                      LaterChangeCase{"PlaylistDuringTheTutorialFadeOut", tutorialPiece, 1.0, tutorialPlaylist,
                                      "music-1.ogg", "music-tutorial.ogg"},
                      LaterChangeCase{"StarMapDuringTheTutorialFadeOut", tutorialPiece, 1.0, starMapPiece,
                                      "music-starmap.ogg", "music-tutorial.ogg"},
                      LaterChangeCase{"UnmutedInALevelRightAfterMuting",
                                      [](Music& m) {
                                          m.levelOnScreen();
                                          m.sources->startLevelMusic(true);
                                          // By now music-1.ogg is well under way, so the next
                                          // track after unmuting is music-2.ogg.
                                          m.h.seconds(3);
                                          m.sources->muteMusic();
                                      },
                                      0.05, [](Music& m) { m.sources->muteMusic(); }, "music-2.ogg", nullptr}),
    [](const ::testing::TestParamInfo<LaterChangeCase>& param) { return std::string(param.param.name); });

TEST_F(Music, EachToggleStoresTheMuteAndSwapsTheButtonsPicture) {
    engine::Object& button = h.scene->create("Mute Button");
    auto& picture = button.addComponent<engine::SpriteRenderer>();
    picture.picture = "button-sound-on.svg";
    sources->muteButtonSprites = {&picture};
    sources->soundOnPicture = "button-sound-on.svg";
    sources->soundOffPicture = "button-sound-off.svg";
    // The key appears only with a toggle. Starting up must not write it.
    ASSERT_FALSE(store.hasKey("MusicMuted"));

    struct Expected {
        int stored;
        const char* picture;
        float alpha;
    };
    // Three toggles, so that muting is also checked after a full round. The stored number, the
    // picture and the alpha must change together each time.
    const Expected afterToggle[] = {{1, "button-sound-off.svg", 0.6f},
                                    {0, "button-sound-on.svg", 1.0f},
                                    {1, "button-sound-off.svg", 0.6f}};
    for (const Expected& e : afterToggle) {
        sources->muteMusic();
        // The fallback of -1 keeps a missing key apart from a stored 0.
        EXPECT_EQ(store.getInt("MusicMuted", -1), e.stored);
        EXPECT_EQ(picture.picture, e.picture);
        EXPECT_FLOAT_EQ(picture.color.a, e.alpha);
        // Shorter than the 1.1 s that muting takes, so the next toggle arrives in the middle of
        // the fade and must still change everything at once.
        h.seconds(0.5);
    }
}

TEST(MusicKept, AStoredMuteStartsSilentWithTheSoundOffPictureAndUnmutingStartsTheMusic) {
    struct Case {
        const char* name;
        bool storedMuted;
        bool hasKey;
    };
    // A missing key must act like a stored 0, so a first start has music.
    const Case cases[] = {{"muted", true, true}, {"unmuted", false, true}, {"never toggled", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemorySettingsStore store;
        // Written before the harness and the music exist, which is why this test does not use the
        // fixture: there the music has already started with an empty store.
        if (c.hasKey) store.setInt("MusicMuted", c.storedMuted ? 1 : 0);
        engine::HeadlessHarness h{"", &store};
        h.audio().lengths = {{"music-starmap.ogg", 40}};
        engine::Object& o = h.scene->create("Music");
        o.addComponent<engine::MusicPlayer>();
        auto& sources = o.addComponent<moonshift::Music>();
        sources.starmapClip = "music-starmap.ogg";
        sources.soundOnPicture = "button-sound-on.svg";
        sources.soundOffPicture = "button-sound-off.svg";
        auto& picture = h.scene->create("Mute Button").addComponent<engine::SpriteRenderer>();
        // Begins as the sound-on picture in all three cases, so in the muted one only start-up can
        // have changed it.
        picture.picture = "button-sound-on.svg";
        sources.muteButtonSprites = {&picture};
        // The stored mute is read at start-up, so the pictures and the list of buttons have to be
        // set before this frame.
        h.frames(1);

        EXPECT_EQ(sources.isMuted, c.storedMuted);
        EXPECT_EQ(picture.picture, c.storedMuted ? "button-sound-off.svg" : "button-sound-on.svg");
        EXPECT_FLOAT_EQ(picture.color.a, c.storedMuted ? 0.6f : 1.0f);
        // The star map's music at start: held back while the kept mute lasts.
        h.scene->startRoutine(o, sources.startStarMapMusic());
        h.seconds(3.2);
        // One check for both ways: no clip at all while muted, and some clip once 3.2 s have
        // passed otherwise.
        EXPECT_EQ(h.audio().music().empty(), c.storedMuted);
        if (!c.storedMuted) continue;

        sources.muteMusic();
        // The kept value follows the unmute at once, so another start would have music again.
        EXPECT_EQ(store.getInt("MusicMuted", -1), 0);
        EXPECT_EQ(picture.picture, "button-sound-on.svg");
        // The start is counted from the unmute, not from the routine started earlier: about 3.1 s,
        // so the piece is on by now.
        h.seconds(3.2);
        EXPECT_EQ(h.audio().music(), "music-starmap.ogg");
    }
}
