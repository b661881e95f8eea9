// Measurements the synthesizer tests make on rendered clips.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace synth_test {

// Upward zero crossings per second between `from` and `to` (sample indices): the pitch of a
// plain periodic wave.
inline double crossingFrequency(const std::vector<float>& samples, std::size_t from, std::size_t to, int rate) {
    std::size_t first = 0, last = 0, count = 0;
    for (std::size_t n = from + 1; n < to && n < samples.size(); ++n) {
        if (samples[n - 1] < 0.0f && samples[n] >= 0.0f) {
            if (count == 0) first = n;
            last = n;
            ++count;
        }
    }
    if (count < 2) return 0.0;
    return static_cast<double>(count - 1) * rate / static_cast<double>(last - first);
}

inline double rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t n = from; n < to; ++n) sum += static_cast<double>(samples[n]) * samples[n];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// The largest step between neighbouring samples in [from, to).
inline float largestStep(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float step = 0.0f;
    for (std::size_t n = from + 1; n < to; ++n) step = std::max(step, std::fabs(samples[n] - samples[n - 1]));
    return step;
}

}  // namespace synth_test
