// Biquad and one-pole filters.
#include "synth/filter.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {
// Derives the coefficients that process() and processBlock() apply to samples. Changing the cutoff
// leaves the running state alone, so a sweep can move it mid-note without restarting the filter.
constexpr double kPi = 3.14159265358979323846;
}

Filter::Filter(FilterType type, double q, double sampleRate)
    : type_(type),
      onePole_(type == FilterType::Lowpass1 || type == FilterType::Highpass1),
      q_(q),
      sampleRate_(sampleRate) {
    // Needs the members initialised above; it replaces the pass-through default coefficients with
    // a usable set.
    setCutoff(1000.0);
}

void Filter::setCutoff(double hertz) {
    // Keeps the cutoff above zero and below half the sample rate, where the formulas hold: at
    // 44100 Hz the ceiling is 19845 Hz.
    const double cutoff = std::clamp(hertz, 10.0, 0.45 * sampleRate_);
    if (onePole_) {
        alpha_ = 1.0 - std::exp(-2.0 * kPi * cutoff / sampleRate_);
        return;
    }
    const double w = 2.0 * kPi * cutoff / sampleRate_;
    const double cosW = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q_);
    const double a0 = 1.0 + alpha;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    switch (type_) {
        case FilterType::Lowpass:
            b0 = (1.0 - cosW) / 2.0;
            b1 = 1.0 - cosW;
            b2 = b0;
            break;
        case FilterType::Highpass:
            b0 = (1.0 + cosW) / 2.0;
            b1 = -(1.0 + cosW);
            b2 = b0;
            break;
        case FilterType::Bandpass:  // 0 dB at the centre
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
        case FilterType::Lowpass1:
        case FilterType::Highpass1: break;
    }
    // Dividing by a0 here lets the per-sample code leave that term out.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cosW / a0;
    a2_ = (1.0 - alpha) / a0;
}

}  // namespace synth
