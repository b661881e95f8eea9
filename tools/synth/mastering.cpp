// Master chain helpers.
#include "synth/mastering.h"

#include <algorithm>
#include <cmath>

#include "synth/values.h"

namespace synth {

namespace {
// Finishing steps for a rendered clip, each altering it in place except peakOf(), which only
// measures. Trimming and normalising both work from that peak, taken across all channels, so the
// balance between left and right is kept.
constexpr double kDcCutoffHz = 8.0;
}

void removeDc(AudioClip& clip) {
    const double pole = 1.0 - 2.0 * 3.14159265358979323846 * kDcCutoffHz / clip.sampleRate;
    for (auto& channel : clip.channels) {
        double previousIn = 0.0, previousOut = 0.0;
        for (auto& sample : channel) {
            // A one-pole high pass: a constant input cancels in the difference, and what is left
            // of it shrinks by the pole, about 0.9989 at 44100 Hz, on each sample.
            const double out = sample - previousIn + pole * previousOut;
            previousIn = sample;
            previousOut = out;
            sample = static_cast<float>(out);
        }
    }
}

void mixToMono(AudioClip& clip) {
    if (clip.channels.size() != 2) return;
    auto& left = clip.channels[0];
    const auto& right = clip.channels[1];
    // Averaging instead of summing keeps the result within the range of the inputs: 0.8 and 0.6
    // give 0.7.
    for (std::size_t n = 0; n < left.size(); ++n) left[n] = 0.5f * (left[n] + right[n]);
    clip.channels.resize(1);
}

float peakOf(const AudioClip& clip) {
    float peak = 0.0f;
    for (const auto& channel : clip.channels)
        for (const float sample : channel) peak = std::max(peak, std::fabs(sample));
    return peak;
}

void trimTrailingSilence(AudioClip& clip, double belowPeakDb) {
    // The sign of the argument does not matter: 60 and -60 both put the threshold at a thousandth
    // of the peak.
    const float threshold = peakOf(clip) * static_cast<float>(decibelsToGain(-std::fabs(belowPeakDb)));
    std::size_t keep = 0;
    for (const auto& channel : clip.channels) {
        // Scans backwards and stops at the longest length found so far, so the channels stay
        // equally long and no channel loses a sound above the threshold.
        for (std::size_t n = channel.size(); n > keep; --n) {
            if (std::fabs(channel[n - 1]) > threshold) {
                keep = n;
                break;
            }
        }
    }
    // A silent clip keeps one frame instead of becoming empty.
    for (auto& channel : clip.channels) channel.resize(std::max<std::size_t>(keep, 1));
}

void fadeOutEnd(AudioClip& clip, double seconds) {
    const std::size_t frames = clip.frames();
    // A fade longer than the clip is shortened to cover the whole of it.
    const std::size_t fade = std::min(frames, static_cast<std::size_t>(seconds * clip.sampleRate));
    for (auto& channel : clip.channels) {
        for (std::size_t i = 0; i < fade; ++i) {
            // i = 0 is the last sample, which ends at silence.
            const double gain =
                0.5 - 0.5 * std::cos(3.14159265358979323846 * static_cast<double>(i) / static_cast<double>(fade));
            channel[frames - 1 - i] *= static_cast<float>(gain);
        }
    }
}

bool normalisePeak(AudioClip& clip, double peakDb) {
    const float peak = peakOf(clip);
    // A practically silent clip is left as it is, which avoids dividing by a peak near zero.
    if (peak <= 1e-9f) return false;
    const float scale = static_cast<float>(decibelsToGain(peakDb)) / peak;
    for (auto& channel : clip.channels)
        for (auto& sample : channel) sample *= scale;
    return true;
}

}  // namespace synth
