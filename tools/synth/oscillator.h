// Waveforms of one oscillator cycle, band-limited where a naive shape would alias harshly.
// Inline, because voices call them for every sample of every layer.
#pragma once

#include <cmath>
#include <cstdint>

#include "synth/description.h"

namespace synth {

constexpr int kSineTableSize = 4096;

// One cycle of a sine in kSineTableSize steps, with the first value repeated at the end.
const float* sineTable();

// Sine from the table with linear interpolation; phase in cycles, 0 <= phase < 1.
inline float sineAt(double phase) {
    const float* table = sineTable();
    const double position = phase * kSineTableSize;
    const int index = static_cast<int>(position);
    const float fraction = static_cast<float>(position - index);
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

// Polynomial correction around a step of the waveform, which removes most of its aliasing.
inline double polyBlep(double phase, double increment) {
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// For 0 <= phase < 2: back into one cycle (cheaper than floor in the inner loop).
inline double wrapPhase(double phase) { return phase >= 1.0 ? phase - 1.0 : phase; }

// One sample of `wave` at `phase` (cycles, 0 <= phase < 1) for a phase step of `increment`
// (above 0) per sample. Every wave but the square starts at 0 for phase 0, so notes begin
// without a step. Noise is not periodic and is drawn by the voice from its own generator.
inline float waveAt(Wave wave, double phase, double increment) {
    switch (wave) {
        case Wave::Sine: return sineAt(phase);
        case Wave::Triangle: {
            const double shifted = wrapPhase(phase + 0.75);
            return static_cast<float>(4.0 * std::fabs(shifted - 0.5) - 1.0);
        }
        case Wave::Saw: {
            const double shifted = wrapPhase(phase + 0.5);
            return static_cast<float>(2.0 * shifted - 1.0 - polyBlep(shifted, increment));
        }
        case Wave::Square: {
            const double naive = phase < 0.5 ? 1.0 : -1.0;
            return static_cast<float>(naive + polyBlep(phase, increment) - polyBlep(wrapPhase(phase + 0.5), increment));
        }
        case Wave::Noise: break;
    }
    return 0.0f;
}

// White noise for noise layers, one value per sample. The voice seeds it from engine::Random;
// the per-sample generator is this small inline one so that noise costs the same in every build
// type and gives the same samples everywhere.
class NoiseSource {
public:
    explicit NoiseSource(std::uint64_t seed) : state_(static_cast<std::uint32_t>(seed ^ (seed >> 32)) | 1u) {}

    float next() {               // uniform in -1 .. 1
        state_ ^= state_ << 13;  // xorshift32
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<std::int32_t>(state_)) * (1.0f / 2147483648.0f);
    }

private:
    std::uint32_t state_;
};

}  // namespace synth
