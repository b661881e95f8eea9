// Note envelopes rise, hold and fall as written and always end in exact silence.
#include <gtest/gtest.h>

#include <vector>

#include "synth/envelope.h"

namespace {

constexpr double kRate = 1000.0;  // one sample per millisecond keeps the arithmetic readable

std::vector<float> run(const synth::Envelope& envelope, double gateSeconds) {
    synth::EnvelopeGenerator generator(envelope, gateSeconds, kRate);
    std::vector<float> levels;
    while (!generator.finished() && levels.size() < 100000) levels.push_back(generator.next());
    return levels;
}

struct EnvelopeCase {
    const char* label;
    synth::Envelope envelope;
    double gate;
};

class EnvelopeTest : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(EnvelopeTest, LastsItsSoundingTimeAndEndsSilent) {
    const auto& param = GetParam();
    const auto levels = run(param.envelope, param.gate);
    const double expected = synth::EnvelopeGenerator::soundingSeconds(param.envelope, param.gate);
    EXPECT_NEAR(levels.size() / kRate, expected, 0.0015);
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.back(), 0.0f);
    for (const float level : levels) {
        EXPECT_GE(level, 0.0f);
        EXPECT_LE(level, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, EnvelopeTest,
                         ::testing::Values(EnvelopeCase{"held", {0.01, 0.1, 0.5, 0.2}, 0.5},
                                           EnvelopeCase{"pluck_dies_before_release", {0.002, 0.3, 0.0, 0.1}, 1.0},
                                           EnvelopeCase{"pluck_cut_short", {0.002, 0.3, 0.0, 0.1}, 0.1},
                                           EnvelopeCase{"released_during_attack", {0.2, 0.1, 1.0, 0.05}, 0.05},
                                           EnvelopeCase{"organ", {0.0, 0.0, 1.0, 0.0}, 0.02}),
                         [](const ::testing::TestParamInfo<EnvelopeCase>& named) { return named.param.label; });

TEST(Envelope, ReachesPeakThenSustainThenFalls) {
    const auto levels = run({0.01, 0.1, 0.5, 0.2}, 0.5);
    EXPECT_FLOAT_EQ(levels[9], 1.0f);                       // end of the 10 ms attack
    EXPECT_NEAR(levels[4], 0.5f, 0.01f);                    // halfway up, linearly
    EXPECT_NEAR(levels[60], 0.5f + 0.5f * 0.0316f, 0.01f);  // halfway through the decay: -30 dB of the way
    EXPECT_FLOAT_EQ(levels[300], 0.5f);                     // holding
    EXPECT_NEAR(levels[599], 0.5f * 0.0316f, 0.005f);       // halfway through the release
}

TEST(Envelope, ReleaseFallsFromWhereTheGateLeftIt) {
    // Released 50 ms into a 200 ms attack, at a quarter of full level; it never rises after.
    const auto levels = run({0.2, 0.1, 1.0, 0.05}, 0.05);
    EXPECT_NEAR(levels[49], 0.25f, 0.01f);
    for (std::size_t n = 50; n < levels.size(); ++n) EXPECT_LE(levels[n], levels[n - 1]);
}

}  // namespace
