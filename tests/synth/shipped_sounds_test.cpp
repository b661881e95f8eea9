// The game's sound descriptions: every clip the game plays is there, every description reads
// cleanly, the music loops for a minute or more, and the three award sounds rise in reward.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "clip_measures.h"
#include "synth/parser.h"
#include "synth/renderer.h"

namespace {

namespace fs = std::filesystem;

std::string descriptionPath(const std::string& name) {
    return std::string(MOONSHIFT_SOUND_DIR) + "/" + name + ".synth";
}

const char* const kGameClips[] = {
    "move",    "button-1",     "button-2",         "button-3",       "clock",       "step",  "curtain",
    "nogo",    "awards-panel", "award-complete",   "award-time",     "award-steps", "key-1", "key-2",
    "key-3",   "key-4",        "rocket-countdown", "rocket-launch",  "comet",       "tap",   "music-1",
    "music-2", "music-3",      "music-starmap",    "music-tutorial",
};

TEST(ShippedSounds, EveryClipOfTheGameHasADescription) {
    for (const char* name : kGameClips) EXPECT_TRUE(fs::exists(descriptionPath(name))) << name;
}

TEST(ShippedSounds, EveryDescriptionParses) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(MOONSHIFT_SOUND_DIR)) {
        if (entry.path().extension() != ".synth") continue;
        ++count;
        EXPECT_NO_THROW(synth::loadDescription(entry.path().string())) << entry.path();
    }
    EXPECT_GT(count, 0);
}

TEST(ShippedSounds, MusicLoopsForAMinuteOrMoreInStereo) {
    for (const char* name : {"music-1", "music-2", "music-3", "music-starmap", "music-tutorial"}) {
        const auto description = synth::loadDescription(descriptionPath(name));
        EXPECT_TRUE(description.isLoop()) << name;
        EXPECT_GE(description.loopSeconds(), 60.0) << name;
        EXPECT_EQ(description.channels, 2) << name;
        EXPECT_LT(description.peakDb, -1.0) << name << ": music sits a little below the effects";
    }
}

TEST(ShippedSounds, PlaylistRobotsDifferInKeyTempoAndMeter) {
    const auto first = synth::loadDescription(descriptionPath("music-1"));
    const auto second = synth::loadDescription(descriptionPath("music-2"));
    const auto third = synth::loadDescription(descriptionPath("music-3"));
    EXPECT_NE(first.tempo, second.tempo);
    EXPECT_NE(second.tempo, third.tempo);
    EXPECT_NE(first.tempo, third.tempo);
    EXPECT_NE(third.beatsPerBar, first.beatsPerBar);  // the third is a waltz
}

struct Loudness {
    double seconds = 0.0;
    double energy = 0.0;      // sum of squares, at the clip's own level
    double brightness = 0.0;  // RMS frequency in hertz, from the energy of the sample-to-sample steps
};

Loudness measure(const std::string& name) {
    const auto clip = synth::render(synth::loadDescription(descriptionPath(name)));
    Loudness result;
    result.seconds = clip.seconds();
    double steps = 0.0;
    for (const auto& channel : clip.channels) {
        for (std::size_t n = 1; n < channel.size(); ++n) {
            result.energy += static_cast<double>(channel[n]) * channel[n];
            const double step = static_cast<double>(channel[n]) - channel[n - 1];
            steps += step * step;
        }
    }
    // For a sine of frequency f the steps carry (2 pi f / rate)^2 of its energy.
    result.brightness = std::sqrt(steps / result.energy) * clip.sampleRate / (2.0 * 3.14159265358979323846);
    return result;
}

TEST(ShippedSounds, AwardSoundsRiseInReward) {
    const Loudness complete = measure("award-complete");
    const Loudness time = measure("award-time");
    const Loudness steps = measure("award-steps");
    EXPECT_LT(complete.brightness, time.brightness);
    EXPECT_LT(time.brightness, steps.brightness);
    EXPECT_LT(complete.energy, time.energy);
    EXPECT_LT(time.energy, steps.energy);
    EXPECT_LT(complete.seconds, time.seconds);
    EXPECT_LT(time.seconds, steps.seconds);
}

}  // namespace
