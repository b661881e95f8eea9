// One filter of a voice: a biquad (low, high or band pass, after the audio-EQ cookbook) or a
// gentle one-pole low or high pass; the cutoff may change while it runs.
#pragma once

#include "synth/description.h"

namespace synth {

class Filter {
public:
    Filter(FilterType type, double q, double sampleRate);

    void setCutoff(double hertz);

    // Filters `count` samples in place.
    void processBlock(float* samples, int count) {
        if (onePole_) {
            for (int i = 0; i < count; ++i) samples[i] = process(samples[i]);
            return;
        }
        double z1 = z1_, z2 = z2_;
        for (int i = 0; i < count; ++i) {
            const double x = samples[i];
            const double y = b0_ * x + z1;
            z1 = b1_ * x - a1_ * y + z2;
            z2 = b2_ * x - a2_ * y;
            samples[i] = static_cast<float>(y);
        }
        z1_ = z1;
        z2_ = z2;
    }

    float process(float input) {
        const double x = input;
        if (onePole_) {
            low_ += alpha_ * (x - low_);
            return static_cast<float>(type_ == FilterType::Lowpass1 ? low_ : x - low_);
        }
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    FilterType type_;
    bool onePole_;
    double q_;
    double sampleRate_;
    // Biquad coefficients (normalised) and transposed direct form II state.
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double z1_ = 0.0, z2_ = 0.0;
    // One-pole coefficient and state.
    double alpha_ = 1.0;
    double low_ = 0.0;
};

}  // namespace synth
