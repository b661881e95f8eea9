// Comb and all-pass reverb. Delay lengths are mutually prime-ish so the echoes never line up;
// the right channel's lines are a little longer, which makes the room wide.
#include "synth/reverb.h"

#include <array>
#include <cmath>
#include <iterator>
#include <vector>

namespace synth {

namespace {

constexpr std::array<int, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPassLengths = {556, 441, 341, 225};
constexpr int kStereoOffset = 23;
constexpr float kInputGain = 0.015f;
constexpr float kWetGain = 3.0f;
constexpr float kAllPassFeedback = 0.5f;
constexpr float kDenormalGuard = 1e-18f;

double feedbackFor(double size) { return 0.7 + 0.28 * size; }
double dampFor(double damping) { return 0.4 * damping; }

class Comb {
public:
    Comb(int length, float feedback, float damp)
        : line_(static_cast<std::size_t>(length), 0.0f), feedback_(feedback), damp_(damp) {}
    float process(float input) {
        const float output = line_[at_];
        // Adding and removing a tiny offset flushes values that would decay into slow denormals.
        stored_ = (output * (1.0f - damp_) + stored_ * damp_ + kDenormalGuard) - kDenormalGuard;
        line_[at_] = input + stored_ * feedback_;
        if (++at_ == line_.size()) at_ = 0;
        return output;
    }

private:
    std::vector<float> line_;
    float feedback_, damp_;
    float stored_ = 0.0f;
    std::size_t at_ = 0;
};

class AllPass {
public:
    explicit AllPass(int length) : line_(static_cast<std::size_t>(length), 0.0f) {}
    float process(float input) {
        const float delayed = line_[at_];
        line_[at_] = input + delayed * kAllPassFeedback;
        if (++at_ == line_.size()) at_ = 0;
        return delayed - input;
    }

private:
    std::vector<float> line_;
    std::size_t at_ = 0;
};

std::vector<float> reverberateChannel(const std::vector<float>& input, int offset, double size, double damping) {
    const float feedback = static_cast<float>(feedbackFor(size));
    const float damp = static_cast<float>(dampFor(damping));
    std::vector<Comb> combs;
    combs.reserve(std::size(kCombLengths));
    for (const int length : kCombLengths) combs.emplace_back(length + offset, feedback, damp);
    std::vector<AllPass> allPasses;
    allPasses.reserve(std::size(kAllPassLengths));
    for (const int length : kAllPassLengths) allPasses.emplace_back(length + offset);
    std::vector<float> output(input.size());
    for (std::size_t n = 0; n < input.size(); ++n) {
        const float in = input[n] * kInputGain;
        float sum = 0.0f;
        for (auto& comb : combs) sum += comb.process(in);
        for (auto& allPass : allPasses) sum = allPass.process(sum);
        output[n] = sum * kWetGain;
    }
    return output;
}

}  // namespace

double reverbTailSeconds(double size, double damping) {
    // Damping only shortens the tail, so the undamped comb decay is a safe bound.
    (void)damping;
    double meanLength = 0.0;
    for (const int length : kCombLengths) meanLength += length;
    meanLength /= kCombLengths.size();
    const double passes = std::log(0.001) / std::log(feedbackFor(size));
    return passes * meanLength / 44100.0 + 0.1;
}

AudioClip reverberate(const AudioClip& send, double size, double damping) {
    AudioClip wet;
    wet.sampleRate = send.sampleRate;
    if (send.channels.size() < 2) return wet;
    // Both sides hear the same (mono) input; their different line lengths decorrelate them.
    std::vector<float> mono(send.frames());
    for (std::size_t n = 0; n < mono.size(); ++n) mono[n] = 0.5f * (send.channels[0][n] + send.channels[1][n]);
    wet.channels.push_back(reverberateChannel(mono, 0, size, damping));
    wet.channels.push_back(reverberateChannel(mono, kStereoOffset, size, damping));
    return wet;
}

}  // namespace synth
