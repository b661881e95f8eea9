// Music loops: the tail of the last bars is folded onto the start, so the end flows into the
// beginning without a jump, and the clip is exactly as long as its bars.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "clip_measures.h"
#include "synth/loop_fold.h"
#include "synth/parser.h"
#include "synth/renderer.h"

namespace {

struct FoldCase {
    const char* name;
    std::vector<float> samples;
    std::size_t loopFrames;
    std::vector<float> folded;
};

class FoldTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldTest, TailIsAddedOntoTheStart) {
    synth::AudioClip clip;
    clip.channels = {GetParam().samples};
    synth::foldIntoLoop(clip, GetParam().loopFrames);
    EXPECT_EQ(clip.channels[0], GetParam().folded);
}

INSTANTIATE_TEST_SUITE_P(Cases, FoldTest,
                         ::testing::Values(FoldCase{"ShortTail", {1, 2, 3, 4, 5}, 3, {5, 7, 3}},
                                           FoldCase{"TailOverTwoPasses", {1, 2, 3, 4, 5, 6, 7}, 3, {12, 7, 9}},
                                           FoldCase{"NoTail", {1, 2, 3}, 3, {1, 2, 3}},
                                           FoldCase{"ShorterThanTheLoop", {1, 2}, 4, {1, 2, 0, 0}}),
                         [](const ::testing::TestParamInfo<FoldCase>& p) { return std::string(p.param.name); });

// Two bars at 120 bpm (4 s); a long pad chord rings across the end of the loop into the room.
const char* kLoop =
    "tempo 120\nloop 2\nchannels stereo\nroom 0.8 0.3\n"
    "instrument pad\n osc saw cents -6\n osc saw cents 6\n filter lowpass 1200\n env 0.3 0 1 1.5\n reverb 0.6\n"
    " echo 1/2b 0.5 0.4\nend\n"
    "instrument pluck\n osc sine\n osc sine ratio 3 gain -12 decay 0.2\n env 0.002 0.8 0 0.3\n reverb 0.3\nend\n"
    "track chords pad\n _:2 C3+G3+E4:6 |\nend\n"
    "track tune pluck\n | E5:1 G5:1 A5:2 | C6:3 B5:1 |\nend\n";

TEST(Loop, ClipIsExactlyItsBars) {
    const auto clip = synth::render(synth::parseDescription(kLoop, "loop.synth"));
    EXPECT_EQ(clip.frames(), 4u * 44100u);
    EXPECT_EQ(clip.channels.size(), 2u);
}

TEST(Loop, EndJoinsTheStartWithoutAJump) {
    const auto clip = synth::render(synth::parseDescription(kLoop, "loop.synth"));
    const std::size_t frames = clip.frames();
    for (const auto& channel : clip.channels) {
        // The seam step is no larger than the steps just around it: the wave simply goes on.
        const float seam = std::fabs(channel.front() - channel.back());
        const float around =
            std::max(synth_test::largestStep(channel, frames - 200, frames), synth_test::largestStep(channel, 0, 200));
        EXPECT_LE(seam, around * 1.5f);
        EXPECT_GT(around, 0.0f);
        // And the tail really arrived: the chord rings at the start although it is played from beat 2.
        EXPECT_GT(synth_test::rms(channel, 0, 4410), 0.05);
    }
}

TEST(Loop, FoldedStartMatchesWhatFollowsTheEndInALongerRender) {
    // Rendering the two bars twice in a row without folding gives what a listener hears when
    // the loop repeats; its second pass must equal the folded loop wherever the tail has settled.
    const std::string once = kLoop;
    std::string twice = once;
    twice.replace(twice.find("loop 2"), 6, "tail 8");
    twice.replace(twice.find("track chords pad\n _:2 C3+G3+E4:6 |"), 34,
                  "track chords pad\n _:2 C3+G3+E4:6 | _:2 C3+G3+E4:6 |");
    twice.replace(twice.find("| E5:1 G5:1 A5:2 | C6:3 B5:1 |"), 30,
                  "| E5:1 G5:1 A5:2 | C6:3 B5:1 | E5:1 G5:1 A5:2 | C6:3 B5:1 |");
    auto looped = synth::render(synth::parseDescription(once, "loop.synth"));
    auto played = synth::render(synth::parseDescription(twice, "twice.synth"));
    // Both are normalised on their own, so compare shapes after matching their levels at one point.
    const std::size_t frames = looped.frames();
    const auto& a = looped.channels[0];
    const auto& b = played.channels[0];
    ASSERT_GT(b.size(), 2 * frames);
    double dot = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t n = 0; n < frames; ++n) {
        dot += static_cast<double>(a[n]) * b[frames + n];
        aa += static_cast<double>(a[n]) * a[n];
        bb += static_cast<double>(b[frames + n]) * b[frames + n];
    }
    // Folded, the two agree to better than 0.1 %; without the fold they would differ by some 4 %.
    EXPECT_GT(dot / std::sqrt(aa * bb), 0.999);
}

}  // namespace
