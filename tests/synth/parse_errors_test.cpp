// Every malformed description is refused with the file, the line and what is wrong there.
#include <gtest/gtest.h>

#include <string>

#include "synth/parser.h"
#include "synth/synth_error.h"

namespace {

// Feeds the parser one malformed description after another from a table and checks the SynthError
// each one raises: its file, its line, a telling part of its message and the prefix of what(). The
// table's text is parsed exactly as written, so its newlines decide the expected line. Two
// separate tests cover a file that cannot be opened and a description that must be accepted.
struct BadDescription {
    const char* label;
    const char* text;
    // Counted from 1; 0 stands for a fault that belongs to no single line.
    int line;
    const char* message;  // a part of the message that says what is wrong
};

// Holds one audible note, because a description with nothing but rests is refused with "nothing to
// play".
constexpr const char* kPlayable = "instrument bell\n osc sine\nend\ntrack t bell\n C4:1\nend\n";

// The text goes in front, so it must end in a newline or its last line would run into "instrument
// bell".
std::string withPlayable(const char* text) { return std::string(text) + kPlayable; }

class ParseErrorTest : public ::testing::TestWithParam<BadDescription> {};

TEST_P(ParseErrorTest, NamesFileLineAndProblem) {
    const BadDescription& bad = GetParam();
    try {
        synth::parseDescription(bad.text, "clip.synth");
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // below and fails the test too.
        FAIL() << "accepted: " << bad.text;
    } catch (const synth::SynthError& error) {
        EXPECT_EQ(error.file(), "clip.synth");
        EXPECT_EQ(error.line(), bad.line) << error.what();
        EXPECT_NE(error.message().find(bad.message), std::string::npos) << error.what();
        const std::string prefix = bad.line > 0 ? "clip.synth:" + std::to_string(bad.line) + ": " : "clip.synth: ";
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(std::string(error.what()).rfind(prefix, 0), 0u) << error.what();
    }
}

const BadDescription kBadDescriptions[] = {
    {"word_for_number", "tempo fast\n", 1, "'tempo' expects a number for the beats per minute, got 'fast'"},
    {"number_out_of_range", "\ntempo 1000\n", 2, "must be between 20 and 400, got 1000"},
    {"unknown_statement", "volume 3\n", 1, "unknown statement 'volume'"},
    {"setting_twice", "tempo 90\nseed 3\ntempo 100\n", 3, "'tempo' is given twice (first on line 1)"},
    {"unknown_wave", "\n\ninstrument a\n osc sinus\nend\n", 4, "unknown wave 'sinus'"},
    {"unknown_osc_option", "instrument a\n osc sine volume 3\nend\n", 2, "unknown osc option 'volume'"},
    {"missing_value", "instrument a\n osc sine ratio\nend\n", 2, "'osc' is missing ratio"},
    {"envelope_short", "instrument a\n osc sine\n env 0.1 0.2 0.5\nend\n", 3, "'env' is missing the release time"},
    {"sustain_above_one", "instrument a\n osc sine\n env 0 0 1.5 0\nend\n", 3, "sustain level must be between 0"},
    {"mixed_cutoff_kinds", "instrument a\n osc sine\n filter lowpass 800 -> 3x over 1\nend\n", 3, "different kinds"},
    {"unknown_filter", "instrument a\n osc sine\n filter notch 800\nend\n", 3, "unknown filter type 'notch'"},
    {"instrument_without_osc", "instrument a\n gain -3\nend\n", 3, "instrument 'a' has no 'osc'"},
    {"block_without_end", "tempo 90\ninstrument a\n osc sine\n", 2, "'instrument a' has no 'end'"},
    {"end_without_block", "end\n", 1, "'end' without an open"},
    {"instrument_twice", "instrument a\n osc sine\nend\ninstrument a\n osc saw\nend\n", 4, "defined twice"},
    {"left_over_word", "tempo 90 fast\n", 1, "unexpected 'fast' at the end of 'tempo'"},
    {"bad_pitch", "instrument a\n osc sine\nend\ntrack t a\n C4:1 H4:1\nend\n", 5, "bad pitch 'H4'"},
    {"zero_length", "instrument a\n osc sine\nend\ntrack t a\n C4:0\nend\n", 5, "bad length '0'"},
    {"loud_velocity", "instrument a\n osc sine\nend\ntrack t a\n C4:1@2\nend\n", 5, "bad velocity '2'"},
    {"unknown_instrument", "instrument a\n osc sine\nend\ntrack t piano\n C4:1\nend\n", 4,
     "track 't' plays unknown instrument 'piano'"},
    {"unknown_pattern", "instrument a\n osc sine\nend\ntrack t a\n C4:1\n verse*2\nend\n", 6,
     "track 't' plays unknown pattern 'verse'"},
    {"bad_repeat", "instrument a\n osc sine\nend\npattern p\n C4:1\nend\ntrack t a\n p*0\nend\n", 8,
     "needs a whole count"},
    {"word_in_pattern", "instrument a\n osc sine\nend\npattern p\n C4:1 D4\nend\ntrack t a\n p\nend\n", 5,
     "expects notes such as C4:1"},
    {"bar_line_off_the_bar", "instrument a\n osc sine\nend\npattern p\n C4:1 | D4:3\nend\ntrack t a\n p\nend\n", 5,
     "bar line in pattern 'p' falls at beat 1"},
    {"track_bar_line_off_the_bar", "meter 3\ninstrument a\n osc sine\nend\ntrack t a\n C4:2 |\nend\n", 6,
     "bar line in track 't' falls at beat 2, which is not the start of a bar of 3 beats"},
    {"grid_cell", "instrument a\n osc sine\nend\npattern p\n grid 1/4 C2 x.y.\nend\ntrack t a\n p\nend\n", 5,
     "unknown cell 'y'"},
    {"track_longer_than_loop", "loop 1\ninstrument a\n osc sine\nend\ntrack t a\n C4:4 D4:4\nend\n", 5,
     "track 't' lasts 8 beats but the loop is 4 beats (1 bars)"},
    {"transposed_out_of_range", "instrument a\n osc sine\nend\npattern p\n C9:1\nend\ntrack t a\n p^48\nend\n", 5,
     "out of range after transposing by 48"},
    {"length_and_loop", "length 2\nloop 4\ninstrument a\n osc sine\nend\ntrack t a\n C4:1\nend\n", 1,
     "'length' and 'loop' cannot both be given"},
    {"nothing_to_play", "instrument a\n osc sine\nend\ntrack t a\n _:4\nend\n", 0, "nothing to play"},
};

// The label becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Descriptions, ParseErrorTest, ::testing::ValuesIn(kBadDescriptions),
                         [](const ::testing::TestParamInfo<BadDescription>& named) { return named.param.label; });

TEST(ParseErrors, MissingFileIsNamed) {
    try {
        synth::loadDescription("/nonexistent/nowhere.synth");
        FAIL();
    } catch (const synth::SynthError& error) {
        // The whole text is compared, which also shows that no line number is added when there was
        // no line to read.
        EXPECT_EQ(std::string(error.what()), "/nonexistent/nowhere.synth: cannot open the file");
    }
}

TEST(ParseErrors, ValidSettingsBeforeAndAfterBlocksAreAccepted) {
    // Tempo and channels stand before the instrument and track blocks, peak and seed after them,
    // and all four must reach the description.
    const auto description =
        synth::parseDescription(withPlayable("tempo 90\nchannels stereo\n") + "peak -3\nseed 12\n", "ok.synth");
    EXPECT_EQ(description.tempo, 90.0);
    EXPECT_EQ(description.channels, 2);
    EXPECT_EQ(description.peakDb, -3.0);
    EXPECT_EQ(description.seed, 12u);
}

}  // namespace
