// Encoded clips decode to the same length, layout and sound, and encoding is repeatable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "clip_measures.h"
#include "ogg_reading.h"
#include "synth/ogg_encoder.h"
#include "synth/parser.h"
#include "synth/renderer.h"
#include "synth/synth_error.h"

namespace {

namespace fs = std::filesystem;

// Renders short clips from text, writes them as Ogg files and decodes them again to compare
// length, channels, sound and tags with the clip that went in. The fixture derives a scratch
// folder from the test's name; SetUp clears it but does not create it, so writeOgg has to make the
// folders. Other tests compare two encodings byte for byte, measure the loop seam after decoding
// and check the error for a path that cannot be created.
class OggTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Parameterised tests are named "Name/0"; every test gets a folder of its own.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A slash left in "DecodesToTheSameFramesAndSound/Mono" would add a folder level, and
        // TearDown would then remove only the inner one.
        std::replace(name.begin(), name.end(), '/', '_');
        folder_ = fs::temp_directory_path() / ("moonshift-synth-" + name);
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct LayoutCase {
    const char* name;
    const char* channels;
    const char* extra;  // makes the clip a loop or a one-shot
};

class OggLayoutTest : public OggTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(OggLayoutTest, DecodesToTheSameFramesAndSound) {
    // The extra text is pasted right before "tempo", so it must be empty or end in a newline. The
    // four one-beat notes exactly fill the single bar of "loop 1".
    const auto description = synth::parseDescription(
        std::string("channels ") + GetParam().channels + "\n" + GetParam().extra +
            "tempo 100\ninstrument bell\n osc sine\n osc sine ratio 2.76 gain -10 decay 0.4\n env 0.003 1.2 0 0.4\n"
            " reverb 0.3\n spread 0.6\nend\ntrack t bell\n C5:1 E5:1 G5:1 C6:1 |\nend\n",
        "bell.synth");
    const auto clip = synth::render(description);
    synth::OggOptions options;
    options.title = "bell";
    options.loop = description.isLoop();
    const std::string file = path("sub/folder/bell.ogg");  // the folders do not exist yet
    synth::writeOgg(clip, file, options);

    const auto decoded = synth_test::decodeOgg(file);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.rate, 44100);
    ASSERT_EQ(static_cast<std::size_t>(decoded.channels), clip.channels.size());
    for (std::size_t c = 0; c < clip.channels.size(); ++c) {
        const auto& original = clip.channels[c];
        const auto& heard = decoded.samples[c];
        // The loop below indexes both vectors by the original's length, so a mismatch has to stop
        // the test here.
        ASSERT_EQ(heard.size(), original.size());
        double error = 0.0, signal = 0.0;
        for (std::size_t n = 0; n < original.size(); ++n) {
            error += std::pow(heard[n] - original[n], 2.0);
            signal += std::pow(original[n], 2.0);
        }
        // Lossy, but the difference stays far below the sound itself (better than 20 dB).
        EXPECT_LT(error / signal, 0.01);
    }
    EXPECT_NE(std::find(decoded.comments.begin(), decoded.comments.end(), "TITLE=bell"), decoded.comments.end());
    // For the loop, four beats at 100 bpm last 2.4 s, which gives LOOPLENGTH=105840 at 44100 Hz.
    // The one-shots must not carry the tag.
    const bool tagged = std::find(decoded.comments.begin(), decoded.comments.end(),
                                  "LOOPLENGTH=" + std::to_string(clip.frames())) != decoded.comments.end();
    EXPECT_EQ(tagged, description.isLoop());
    EXPECT_FALSE(fs::exists(file + ".part"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, OggLayoutTest,
                         ::testing::Values(LayoutCase{"Mono", "mono", ""}, LayoutCase{"Stereo", "stereo", ""},
                                           LayoutCase{"StereoLoop", "stereo", "loop 1\n"}),
                         [](const ::testing::TestParamInfo<LayoutCase>& p) { return std::string(p.param.name); });

TEST_F(OggTest, SameClipGivesTheSameBytes) {
    // Rendered once and encoded twice, so a difference in the bytes can come only from the
    // encoding.
    const auto clip = synth::render(
        synth::parseDescription("instrument hiss\n osc noise\n env 0.01 0.3 0 0.1\nend\ntrack t hiss\n C4:1\nend\n",
                                "hiss.synth"));
    synth::OggOptions options;
    options.title = "hiss";
    synth::writeOgg(clip, path("a.ogg"), options);
    synth::writeOgg(clip, path("b.ogg"), options);
    const std::string first = readBytes(path("a.ogg"));
    // Two unreadable files would both read as empty strings and compare equal.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, readBytes(path("b.ogg")));
}

TEST_F(OggTest, LoopSeamSurvivesEncoding) {
    // The chord is held for all four beats of the loop, so its one-second release falls past the
    // end and reaches the start only by folding.
    const auto clip = synth::render(synth::parseDescription(
        "loop 1\ntempo 120\nchannels stereo\ninstrument pad\n osc triangle\n osc triangle cents 8\n env 0.2 0 1 1\n"
        " reverb 0.5\nend\ntrack t pad\n A3+E4:4\nend\n",
        "pad.synth"));
    synth::OggOptions options;
    options.loop = true;
    synth::writeOgg(clip, path("pad.ogg"), options);
    const auto decoded = synth_test::decodeOgg(path("pad.ogg"));
    ASSERT_TRUE(decoded.ok);
    for (const auto& channel : decoded.samples) {
        const std::size_t frames = channel.size();
        // On repeat the last sample is followed by the first, so this is the step a listener would
        // hear.
        const float seam = std::fabs(channel.front() - channel.back());
        const float around =
            std::max(synth_test::largestStep(channel, frames - 400, frames), synth_test::largestStep(channel, 0, 400));
        EXPECT_LE(seam, around * 1.5f);
    }
}

TEST_F(OggTest, UnwritablePathIsNamed) {
    synth::AudioClip clip = synth::silentClip(1, 100);
    clip.channels[0][10] = 0.5f;
    const std::string blocked = path("file");
    fs::create_directories(folder_);
    // The temporary stream closes at the end of this statement, leaving a regular file where
    // writeOgg needs a folder.
    std::ofstream(blocked) << "not a folder";
    try {
        synth::writeOgg(clip, blocked + "/clip.ogg", {});
        FAIL();
    } catch (const synth::SynthError& error) {
        EXPECT_EQ(error.file(), blocked + "/clip.ogg");
        EXPECT_EQ(error.message(), "cannot create the file");
    }
}

}  // namespace
