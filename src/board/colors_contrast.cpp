#include "board/colors_contrast.h"

#include <algorithm>
#include <cmath>

namespace colors {

namespace {
float linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Fine enough that the lift overshoots the wanted contrast by well under 1 %.
constexpr int kLiftSteps = 512;
}  // namespace

float relativeLuminance(const engine::Color& c) {
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float contrastRatio(const engine::Color& a, const engine::Color& b) {
    const float la = relativeLuminance(a);
    const float lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color over(const engine::Color& c, const engine::Color& background) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {engine::lerp(background.r, c.r, a), engine::lerp(background.g, c.g, a), engine::lerp(background.b, c.b, a),
            1.0f};
}

float contrastOnSky(const engine::Color& c, const std::vector<engine::Color>& sky) {
    float lowest = 21.0f;
    for (const engine::Color& s : sky) lowest = std::min(lowest, contrastRatio(over(c, s), s));
    return lowest;
}

engine::Color readableOnSky(const engine::Color& c, const std::vector<engine::Color>& sky, float minContrast) {
    const engine::Color white = engine::Color::white().withAlpha(c.a);
    // Lifting a colour that is darker than some sky colour first lowers its contrast there, so
    // the first good step is searched for rather than bisected.
    for (int step = 0; step <= kLiftSteps; ++step) {
        const engine::Color lifted = engine::lerp(c, white, static_cast<float>(step) / kLiftSteps);
        if (contrastOnSky(lifted, sky) >= minContrast) return lifted;
    }
    return white;
}

}  // namespace colors
