// Rendered notes last as long and sound as high as written, and clips meet their peak.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "clip_measures.h"
#include "synth/mastering.h"
#include "synth/parser.h"
#include "synth/renderer.h"
#include "synth/synth_error.h"
#include "synth/values.h"

namespace {

using synth_test::crossingFrequency;

synth::AudioClip renderText(const std::string& text) {
    return synth::render(synth::parseDescription(text, "test.synth"));
}

struct ToneCase {
    const char* wave;
    const char* note;
    double hertz;
};

class ToneTest : public ::testing::TestWithParam<ToneCase> {};

// One beat at 120 bpm is 0.5 s; with a 0.1 s release and no room the clip ends at 0.6 s.
TEST_P(ToneTest, NoteHasItsLengthAndPitch) {
    const ToneCase& tone = GetParam();
    const auto clip = renderText(std::string("tempo 120\ninstrument tone\n osc ") + tone.wave +
                                 "\n env 0.01 0 1 0.1\nend\ntrack t tone\n " + tone.note + ":1\nend\n");
    ASSERT_EQ(clip.channels.size(), 1u);
    EXPECT_NEAR(clip.seconds(), 0.6, 0.01);
    const auto& samples = clip.channels[0];
    // Measure inside the held part, away from the attack and the release.
    const double measured = crossingFrequency(samples, 2205, 22050, clip.sampleRate);
    EXPECT_NEAR(measured, tone.hertz, tone.hertz * 0.002) << tone.wave << " " << tone.note;
    EXPECT_EQ(samples.back(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Waves, ToneTest,
                         ::testing::Values(ToneCase{"sine", "A4", 440.0}, ToneCase{"sine", "A2", 110.0},
                                           ToneCase{"triangle", "C5", 523.2511}, ToneCase{"saw", "E3", 164.8138},
                                           ToneCase{"square", "G4", 391.9954}, ToneCase{"sine", "1000hz", 1000.0}),
                         [](const ::testing::TestParamInfo<ToneCase>& named) {
                             return std::string(named.param.wave) + "_" + std::to_string(named.index);
                         });

TEST(Render, LaterNotesStartOnTheirBeat) {
    // A rest of 3 beats at 90 bpm: the note starts at 2 s.
    const auto clip = renderText(
        "tempo 90\ninstrument tone\n osc sine\n env 0.001 0 1 0.05\nend\n"
        "track t tone\n _:3 A4:1\nend\n");
    const auto& samples = clip.channels[0];
    std::size_t first = 0;
    while (first < samples.size() && std::fabs(samples[first]) < 1e-6f) ++first;
    EXPECT_NEAR(static_cast<double>(first) / clip.sampleRate, 2.0, 0.001);
}

TEST(Render, PitchSweepGlidesToItsTarget) {
    // From an octave up down to the note within 0.1 s; afterwards the note's own pitch.
    const auto clip = renderText(
        "instrument drop\n osc sine\n pitch 12 -> 0 over 0.1\n env 0.001 0 1 0.05\nend\n"
        "tempo 60\ntrack t drop\n A3:1\nend\n");
    const auto& samples = clip.channels[0];
    const double start = crossingFrequency(samples, 0, 882, clip.sampleRate);  // the first 20 ms
    EXPECT_GT(start, 380.0);
    EXPECT_LT(start, 445.0);
    EXPECT_NEAR(crossingFrequency(samples, 8820, 40000, clip.sampleRate), 220.0, 0.5);
}

TEST(Render, LowPassFilterDarkensASaw) {
    const std::string base = "tempo 60\ninstrument s\n osc saw\n env 0.01 0 1 0.05\n";
    const std::string notes = "end\ntrack t s\n A3:1\nend\n";
    const auto open = renderText(base + notes);
    const auto dark = renderText(base + " filter lowpass 300\n" + notes);
    // A saw's sharp edges give large sample steps; the low pass rounds them off.
    const float openStep = synth_test::largestStep(open.channels[0], 4410, 30000);
    const float darkStep = synth_test::largestStep(dark.channels[0], 4410, 30000);
    EXPECT_LT(darkStep, openStep * 0.25f);
}

struct PeakCase {
    const char* name;
    double peakDb;
    const char* channels;
};

class PeakTest : public ::testing::TestWithParam<PeakCase> {};

TEST_P(PeakTest, ClipIsNormalisedToItsPeak) {
    const PeakCase& peak = GetParam();
    const auto clip = renderText("peak " + std::to_string(peak.peakDb) + "\nchannels " + peak.channels +
                                 "\ninstrument a\n osc triangle gain -20\n osc noise gain -30\n pan 0.6\n reverb 0.4\n"
                                 " env 0.01 0.3 0 0.1\nend\ntrack t a\n C4+E4+G4:1 D5:1/2@0.3\nend\n");
    EXPECT_NEAR(synth::gainToDecibels(synth::peakOf(clip)), peak.peakDb, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Levels, PeakTest,
                         ::testing::Values(PeakCase{"Minus1DbMono", -1.0, "mono"},
                                           PeakCase{"Minus3DbStereo", -3.0, "stereo"},
                                           PeakCase{"Minus12_5DbMono", -12.5, "mono"},
                                           PeakCase{"ZeroDbStereo", 0.0, "stereo"}),
                         [](const ::testing::TestParamInfo<PeakCase>& p) { return std::string(p.param.name); });

TEST(Render, SameDescriptionGivesTheSameSamplesAndTheSeedChangesNoise) {
    const std::string text =
        "instrument hiss\n osc noise\n env 0.01 0.2 0 0.1\n humanize 0.01 0.3\n spread 0.5\nend\n"
        "channels stereo\ntrack t hiss\n C4:1/4 C4:1/4 C4:1/2\nend\n";
    const auto first = renderText(text + "seed 5\n");
    const auto again = renderText(text + "seed 5\n");
    const auto other = renderText(text + "seed 6\n");
    EXPECT_EQ(first.channels, again.channels);
    EXPECT_NE(first.channels, other.channels);
}

TEST(Render, SilenceIsAnError) {
    // Every partial lies above the highest frequency a clip can hold, so nothing sounds.
    try {
        renderText("instrument a\n osc sine ratio 64\nend\ntrack t a\n C8:1\nend\n");
        FAIL() << "rendered silence without complaint";
    } catch (const synth::SynthError& error) {
        EXPECT_EQ(std::string(error.what()), "test.synth: the description renders to silence");
    }
}

}  // namespace
