// Ping-pong echo with a one-pole low pass in the feedback path.
#include "synth/echo.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace synth {

namespace {
constexpr double kFeedbackCutoffHz = 3500.0;
constexpr float kDenormalGuard = 1e-18f;  // flushes values that would decay into slow denormals
}  // namespace

double echoTailSeconds(double delaySeconds, double feedback) {
    if (feedback <= 0.0) return delaySeconds * 2.0;
    // Two bounces make one round trip, so count repeats on both sides.
    const double repeats = std::log(0.001) / std::log(feedback);
    return delaySeconds * (repeats + 2.0);
}

void applyEcho(AudioClip& clip, double delaySeconds, double feedback, double mix) {
    if (clip.channels.size() < 2 || mix <= 0.0) return;
    const std::size_t delay =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(delaySeconds * clip.sampleRate)));
    std::vector<float> lineLeft(delay, 0.0f), lineRight(delay, 0.0f);
    const float smoothing =
        static_cast<float>(1.0 - std::exp(-2.0 * 3.14159265358979323846 * kFeedbackCutoffHz / clip.sampleRate));
    float darkLeft = 0.0f, darkRight = 0.0f;
    const float fb = static_cast<float>(feedback);
    const float wet = static_cast<float>(mix);
    auto& left = clip.channels[0];
    auto& right = clip.channels[1];
    std::size_t at = 0;
    for (std::size_t n = 0; n < clip.frames(); ++n) {
        const float echoLeft = lineLeft[at];
        const float echoRight = lineRight[at];
        darkLeft = (darkLeft + smoothing * (echoLeft - darkLeft) + kDenormalGuard) - kDenormalGuard;
        darkRight = (darkRight + smoothing * (echoRight - darkRight) + kDenormalGuard) - kDenormalGuard;
        // The dry sound enters on the left line; each line feeds the other, so repeats alternate.
        lineLeft[at] = 0.5f * (left[n] + right[n]) + fb * darkRight;
        lineRight[at] = fb * darkLeft;
        left[n] += wet * echoLeft;
        right[n] += wet * echoRight;
        if (++at == delay) at = 0;
    }
}

}  // namespace synth
