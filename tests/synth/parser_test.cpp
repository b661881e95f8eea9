// Descriptions become the notes and instruments they describe.
#include <gtest/gtest.h>

#include "synth/parser.h"
#include "synth/values.h"

namespace {

// Parses single words and whole descriptions and compares the results with values worked out by
// hand. The word parsers return an empty optional for a word they refuse. The description tests
// look at the finished notes, where patterns, repeats and transpositions are already unfolded into
// beats counted from the start of the track, and at the fields of an instrument.
struct PitchCase {
    const char* name;
    const char* word;
    double midi;
};

class PitchWordTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PitchWordTest, ConvertsToMidi) {
    const auto pitch = synth::parsePitch(GetParam().word);
    ASSERT_TRUE(pitch.has_value()) << GetParam().word;
    EXPECT_NEAR(*pitch, GetParam().midi, 1e-9) << GetParam().word;
}

// Twelve numbers per octave with C4 at 60. The octave belongs to the letter, so Cb4 is 59, one
// below C4, and not in octave 3 by name. Hertz words count from 440 = 69, so 220hz is 69 - 12 =
// 57.
INSTANTIATE_TEST_SUITE_P(Words, PitchWordTest,
                         ::testing::Values(PitchCase{"C4", "C4", 60}, PitchCase{"A4", "A4", 69},
                                           PitchCase{"CSharp4", "C#4", 61}, PitchCase{"BFlat3", "Bb3", 58},
                                           PitchCase{"CFlat4", "Cb4", 59}, PitchCase{"CMinus1", "C-1", 0},
                                           PitchCase{"G9", "G9", 127}, PitchCase{"Hz440", "440hz", 69},
                                           PitchCase{"Hz220", "220hz", 57}),
                         [](const ::testing::TestParamInfo<PitchCase>& p) { return std::string(p.param.name); });

TEST(PitchWords, MalformedWordsAreRefused) {
    // Among these are a lower-case letter, names without an octave and C10, which would be 132,
    // above the MIDI top of 127. Zero and negative frequencies have no pitch.
    for (const char* word : {"", "H4", "C", "c4", "C#", "C10", "C4.5", "0hz", "-3hz", "Cx4"})
        EXPECT_FALSE(synth::parsePitch(word).has_value()) << word;
}

TEST(ValueWords, NumbersDurationsAndCutoffs) {
    EXPECT_DOUBLE_EQ(*synth::parseNumber("3/4"), 0.75);
    EXPECT_DOUBLE_EQ(*synth::parseNumber("-1.5"), -1.5);
    // The C library's strtod would read "nan" and "0x10" as numbers; here they are refused.
    EXPECT_FALSE(synth::parseNumber("1/0").has_value());
    EXPECT_FALSE(synth::parseNumber("nan").has_value());
    EXPECT_FALSE(synth::parseNumber("0x10").has_value());
    EXPECT_FALSE(synth::parseNumber("2.5.1").has_value());

    const auto beats = synth::parseDuration("3/4b");
    ASSERT_TRUE(beats.has_value());
    EXPECT_TRUE(beats->inBeats);
    // The argument is the length of a beat in seconds: 0.75 * 0.5 = 0.375.
    EXPECT_DOUBLE_EQ(beats->seconds(0.5), 0.375);
    EXPECT_DOUBLE_EQ(synth::parseDuration("250ms")->seconds(1.0), 0.25);
    EXPECT_DOUBLE_EQ(synth::parseDuration("2s")->seconds(1.0), 2.0);

    EXPECT_DOUBLE_EQ(synth::parseCutoff("2.5k")->value, 2500.0);
    const auto relative = synth::parseCutoff("3x");
    ASSERT_TRUE(relative.has_value());
    EXPECT_TRUE(relative->relativeToNote);
    // A relative cutoff is a multiple of the note's frequency: 3 * 200 = 600.
    EXPECT_DOUBLE_EQ(relative->hertz(200.0), 600.0);
}

TEST(Arrangement, PatternsRepeatTransposeAndFollowEachOther) {
    // One pass of rise lasts 1 + 1/2 + 1/2 + 2 = 4 beats. After the opening rest of 4, the passes
    // start at beats 4, 8 and 12, and D5 falls on 16.
    const auto description = synth::parseDescription(
        "tempo 100\n"
        "instrument keys\n osc triangle\nend\n"
        "pattern rise\n C4:1 E4:1/2 _:1/2 G4+B4:2@0.5 |\nend\n"
        "track lead keys\n _:4 | rise rise^2*2 D5:1\nend\n",
        "arrangement.synth");
    ASSERT_EQ(description.tracks.size(), 1u);
    const auto& notes = description.tracks[0].notes;
    ASSERT_EQ(notes.size(), 10u);  // three notes per pattern, three patterns, one inline note
    EXPECT_DOUBLE_EQ(notes[0].beat, 4.0);
    EXPECT_EQ(notes[0].pitches, std::vector<double>{60});
    EXPECT_DOUBLE_EQ(notes[1].beat, 5.0);
    EXPECT_DOUBLE_EQ(notes[1].lengthBeats, 0.5);
    EXPECT_DOUBLE_EQ(notes[2].beat, 6.0);
    // A chord is one note with several pitches, and a rest adds no note but still moves the time
    // on.
    EXPECT_EQ(notes[2].pitches, (std::vector<double>{67, 71}));
    EXPECT_DOUBLE_EQ(notes[2].velocity, 0.5);
    EXPECT_DOUBLE_EQ(notes[3].beat, 8.0);  // second pass, transposed up a tone
    EXPECT_EQ(notes[3].pitches, std::vector<double>{62});
    EXPECT_DOUBLE_EQ(notes[6].beat, 12.0);  // the repeat of the transposed pass
    // Third note of the third pass: 67 and 71, each raised by 2.
    EXPECT_EQ(notes[8].pitches, (std::vector<double>{69, 73}));
    EXPECT_DOUBLE_EQ(notes[9].beat, 16.0);
    EXPECT_EQ(notes[9].pitches, std::vector<double>{74});
}

TEST(Arrangement, GridCellsGiveVelocitiesOnTheirSteps) {
    // Each cell lasts a quarter beat, while spaces and the bar sign take no time. The last X is
    // cell 11, so it falls on 11 / 4 = 2.75. X, x and o give velocities 1.0, 0.7 and 0.4, and a
    // dot is silent.
    const auto description = synth::parseDescription(
        "instrument drum\n osc noise\nend\n"
        "pattern beat\n grid 1/4 C2 X... o.x. | x..X\nend\n"
        "track drums drum\n beat\nend\n",
        "grid.synth");
    const auto& notes = description.tracks[0].notes;
    // Must stop the test on a mismatch, since more than five notes would read past the two arrays
    // below.
    ASSERT_EQ(notes.size(), 5u);
    const double beats[] = {0.0, 1.0, 1.5, 2.0, 2.75};
    const double velocities[] = {1.0, 0.4, 0.7, 0.7, 1.0};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_DOUBLE_EQ(notes[i].beat, beats[i]) << i;
        EXPECT_DOUBLE_EQ(notes[i].velocity, velocities[i]) << i;
        EXPECT_DOUBLE_EQ(notes[i].lengthBeats, 0.25) << i;
    }
}

TEST(Comments, AHashStartsACommentOnlyAtTheStartOfAWord) {
    // The sharps in F#4 and C#5+G#5 stand inside words and stay part of the pitch; the C4:1 after
    // the lone hash must not become a third note.
    const auto description = synth::parseDescription(
        "# a whole-line comment\n"
        "tempo 90   # the beat\n"
        "instrument keys # a comment after a name\n osc sine\nend\n"
        "track t keys\n F#4:1 C#5+G#5:1 # and C4:1 is not played\nend\n",
        "comments.synth");
    EXPECT_EQ(description.tempo, 90.0);
    ASSERT_EQ(description.tracks.at(0).notes.size(), 2u);
    EXPECT_EQ(description.tracks[0].notes[0].pitches, std::vector<double>{66});
    EXPECT_EQ(description.tracks[0].notes[1].pitches, (std::vector<double>{73, 80}));
}

TEST(Instruments, StatementsFillTheInstrument) {
    const auto description = synth::parseDescription(
        "tempo 120\n"
        "instrument pad\n"
        " osc saw cents -7 pan -0.5 gain -3\n"
        " osc sine ratio 2 decay 0.4\n"
        " env 0.5 1 0.6 2\n"
        " filter lowpass 4x -> 1x over 0.5 q 1.2\n"
        " pitch 12 -> 0 over 0.05\n"
        " vibrato 5 10 delay 0.3\n"
        " echo 3/4b 0.4 0.3\n"
        " reverb 0.5\n"
        "end\n"
        "track t pad\n C3+G3:4\nend\n",
        "pad.synth");
    const auto& pad = description.instruments.at(0);
    ASSERT_EQ(pad.layers.size(), 2u);
    EXPECT_EQ(pad.layers[0].wave, synth::Wave::Saw);
    EXPECT_DOUBLE_EQ(pad.layers[0].cents, -7.0);
    EXPECT_DOUBLE_EQ(pad.layers[0].pan, -0.5);
    EXPECT_DOUBLE_EQ(pad.layers[1].ratio, 2.0);
    EXPECT_DOUBLE_EQ(pad.layers[1].decaySeconds, 0.4);
    EXPECT_DOUBLE_EQ(pad.envelope.sustain, 0.6);
    ASSERT_EQ(pad.filters.size(), 1u);
    EXPECT_TRUE(pad.filters[0].from.relativeToNote);
    // Stays the bare multiple from "1x", not a frequency.
    EXPECT_DOUBLE_EQ(pad.filters[0].to.value, 1.0);
    EXPECT_DOUBLE_EQ(pad.filters[0].sweepSeconds, 0.5);
    EXPECT_DOUBLE_EQ(pad.pitch.fromSemitones, 12.0);
    EXPECT_DOUBLE_EQ(pad.vibrato.delaySeconds, 0.3);
    // At 120 bpm a beat is 0.5 s, so 3/4 of a beat is 0.375 s.
    EXPECT_DOUBLE_EQ(pad.echo.time.seconds(description.secondsPerBeat()), 0.375);
    EXPECT_DOUBLE_EQ(pad.reverbSend, 0.5);
}

}  // namespace
