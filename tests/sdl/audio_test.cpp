// Sound on SDL_mixer with no sound card: the game goes on silent, clips are found in the sound
// folders in order, and a missing clip is one log line, then silence.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "engine/backend/sdl/clip_finder.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/platform/log.h"
#include "sdl_test_support.h"

namespace {

using engine::sdl::SdlAudio;

// Checks the sound backend against real files and SDL_mixer's own state. Small WAV files are
// written byte by byte into temporary folders, SdlAudio is pointed at those folders, and the
// results are read back through its methods, the captured log or the Mix_ query functions. The
// number helpers write the low byte first, as WAV requires on any machine. Channel numbers in the
// checks rely on each test starting with all channels free, so that sounds take channel 0, then 1.
void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

// Writes the low half first, so 22050 (0x5622) becomes the bytes 22 56 00 00.
void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A quiet mono 16-bit WAV of the given length.
void writeWav(const std::string& path, double seconds, std::uint32_t rate = 22050) {
    // The fraction is cut off: 0.25 s at 22050 Hz is 5512 samples, a hair under the asked length
    // and well within the 0.01 s the tests allow.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // Counts the bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // header, then 2 per sample. For 5512 samples that is 36 + 11024 = 11060.
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    // Bytes per second: one channel of 2-byte samples. The next two fields repeat this as 2 bytes
    // per frame and 16 bits per sample, and all of them must agree.
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    // A sawtooth from 0 to 980, about 3% of the 16-bit peak of 32767.
    for (std::uint32_t i = 0; i < samples; ++i) put16(out, static_cast<std::uint16_t>((i % 50) * 20));
}

// Counts lines, not occurrences: a line that holds the text twice adds one.
int linesWith(const engine::LogCapture& log, const std::string& text) {
    int n = 0;
    for (const auto& l : log.lines()) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
}

TEST(ClipFinder, FirstFolderWithTheClipWins) {
    sdl_test::TempFolder a, b;
    std::ofstream(b.file("tap.ogg")) << "x";
    std::ofstream(a.file("both.ogg")) << "x";
    std::ofstream(b.file("both.ogg")) << "x";
    // The folder that does not exist comes first, so the search has to step over it to reach the
    // other two.
    engine::sdl::ClipFinder finder({a.path() + "/missing-folder", a.path(), b.path()});
    EXPECT_EQ(finder.find("tap.ogg"), b.file("tap.ogg"));
    EXPECT_EQ(finder.find("both.ogg"), a.file("both.ogg"));
    EXPECT_EQ(finder.find("none.ogg"), "");
    // An empty name must not match the folder itself.
    EXPECT_EQ(finder.find(""), "");
}

TEST(SdlAudio, NoSoundDeviceGoesOnSilentWithOneLogLine) {
    sdl_test::TempFolder folder;
    writeWav(folder.file("tap.wav"), 0.25);
    engine::LogCapture log;
    {
        // A driver that cannot open stands for a machine without a sound card.
        sdl_test::ScopedEnv noCard("SDL_AUDIODRIVER", "no-such-sound-driver");
        // The driver name is read when the audio opens, so the variable has to be set before this
        // object is made.
        SdlAudio audio({folder.path()});
        EXPECT_FALSE(audio.audible());
        EXPECT_EQ(linesWith(log, "no sound device"), 1);
        audio.setMusicVolume(0.5f);
        audio.playMusic("tap.wav", true);
        audio.pauseMusic();
        audio.resumeMusic();
        audio.stopMusic();
        for (int i = 0; i < 3; ++i) audio.playEffect("tap.wav", 0.8f);
        // Still mixing on the silent device, so lengths are known.
        EXPECT_TRUE(audio.mixing());
        EXPECT_NEAR(audio.clipLength("tap.wav"), 0.25f, 0.01f);
    }
    // Counted again after the audio is gone: neither the calls above nor closing down may add a
    // second line.
    EXPECT_EQ(linesWith(log, "no sound device"), 1);
    EXPECT_EQ(linesWith(log, "tap.wav"), 0);
}

TEST(SdlAudio, ClipLengthComesFromTheFirstFolderThatHasTheClip) {
    sdl_test::TempFolder first, second;
    // The longer file in the second folder is written first, so a result of 0.5 s can come only
    // from the folder order, not from the age of the files.
    writeWav(second.file("theme.wav"), 1.5);
    writeWav(first.file("theme.wav"), 0.5);
    writeWav(second.file("only-second.wav"), 0.75);
    SdlAudio audio({first.path(), second.path()});
    ASSERT_TRUE(audio.mixing());
    EXPECT_NEAR(audio.clipLength("theme.wav"), 0.5f, 0.01f);
    EXPECT_NEAR(audio.clipLength("only-second.wav"), 0.75f, 0.01f);
}

TEST(SdlAudio, MissingClipIsOneLogLineThenSilence) {
    sdl_test::TempFolder folder;
    engine::LogCapture log;
    SdlAudio audio({folder.path()});
    // Four rounds of three calls make twelve requests for the same clip. One log line in total
    // means that effects, music and length queries share the knowledge that it is missing.
    for (int i = 0; i < 4; ++i) {
        audio.playEffect("gone.ogg", 1);
        audio.playMusic("gone.ogg", false);
        EXPECT_FLOAT_EQ(audio.clipLength("gone.ogg"), 0);
    }
    EXPECT_EQ(linesWith(log, "gone.ogg"), 1);
    EXPECT_TRUE(log.contains(folder.path()));  // says where it looked
}

TEST(SdlAudio, BrokenClipIsOneLogLineThenSilence) {
    sdl_test::TempFolder folder;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // audio looks. This clip is found, and it is the decoding that fails.
    std::ofstream(folder.file("broken.ogg")) << "not a sound";
    engine::LogCapture log;
    SdlAudio audio({folder.path()});
    for (int i = 0; i < 3; ++i) {
        audio.playEffect("broken.ogg", 1);
        audio.playMusic("broken.ogg", true);
        EXPECT_FLOAT_EQ(audio.clipLength("broken.ogg"), 0);
    }
    EXPECT_EQ(linesWith(log, "broken.ogg"), 1);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST(SdlAudio, ManyOverlappingEffectsAreFine) {
    sdl_test::TempFolder folder;
    writeWav(folder.file("tap.wav"), 2);
    engine::LogCapture log;
    SdlAudio audio({folder.path()});
    // The clip lasts 2 s, so none ends while the loop runs: of 40 requests 32 get a channel and 8
    // do not.
    for (int i = 0; i < 40; ++i) audio.playEffect("tap.wav", 0.1f * static_cast<float>(i % 10));
    EXPECT_EQ(Mix_Playing(-1), 32);  // every channel busy; the rest were dropped quietly
    EXPECT_EQ(linesWith(log, "tap.wav"), 0);
}

TEST(SdlAudio, EffectPlaysAtItsVolume) {
    sdl_test::TempFolder folder;
    writeWav(folder.file("tap.wav"), 2);
    SdlAudio audio({folder.path()});
    audio.playEffect("tap.wav", 0.5f);
    audio.playEffect("tap.wav", 1.0f);
    // SDL_mixer volumes run from 0 to 128, so 0.5 becomes 64. Passing -1 reads the volume without
    // changing it.
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    EXPECT_EQ(Mix_Volume(1, -1), 128);
}

// A voice's volume changes while it plays; once it has ended, its channel may serve another sound,
// which the voice's later calls must leave alone.
TEST(SdlAudio, AVoiceFollowsItsVolumeAndStopsWithoutTouchingOtherSounds) {
    sdl_test::TempFolder folder;
    writeWav(folder.file("roar.wav"), 2);
    writeWav(folder.file("tap.wav"), 2);
    SdlAudio audio({folder.path()});
    const int voice = audio.startVoice("roar.wav", 1.0f, true);
    // Voice numbers are positive because 0 means that no voice was started, as the last check of
    // this test shows.
    ASSERT_GT(voice, 0);
    EXPECT_EQ(Mix_Volume(0, -1), 128);
    audio.setVoiceVolume(voice, 0.25f);
    EXPECT_EQ(Mix_Volume(0, -1), 32);
    audio.stopVoice(voice);
    EXPECT_EQ(Mix_Playing(0), 0);
    audio.playEffect("tap.wav", 0.5f);  // takes the free channel 0
    // If the ended voice were still tied to channel 0, this call would mute the tap and the next
    // would stop it. The channel still playing at 64 rules out both.
    audio.setVoiceVolume(voice, 0);
    audio.stopVoice(voice);
    EXPECT_EQ(Mix_Playing(0), 1);
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    EXPECT_EQ(audio.startVoice("none.wav", 1, false), 0) << "a missing clip starts no voice";
}

TEST(SdlAudio, MusicPlaysPausesAndStops) {
    sdl_test::TempFolder folder;
    writeWav(folder.file("theme.wav"), 2);
    SdlAudio audio({folder.path()});
    // Set before any music plays, so the check for 32 (0.25 of 128) also shows that the volume
    // carries over to music started later.
    audio.setMusicVolume(0.25f);
    audio.playMusic("theme.wav", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    audio.pauseMusic();
    // Asked separately because SDL_mixer counts paused music as still playing.
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio.resumeMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    audio.stopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
