/*
 * Turns a tween's progress, 0 to 1, into eased progress, by a fixed formula for each named ease or
 * by interpolating the key frames of a curve. Neither route keeps state. Results can leave 0..1:
 * InBack dips below 0 at first and OutBack passes 1 before settling on it.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {
constexpr float kBack = 1.70158f;

// Four parabolas that meet at their ends. At t = 1/2.75 the first reaches 1, and the second,
// centred on 1.5/2.75, starts from 0.25 + 0.75 = 1.
float outBounce(float t) {
    constexpr float kBounceSlope = 7.5625f, kBounceSpan = 2.75f;
    if (t < 1 / kBounceSpan) return kBounceSlope * t * t;
    if (t < 2 / kBounceSpan) {
        t -= 1.5f / kBounceSpan;
        return kBounceSlope * t * t + 0.75f;
    }
    if (t < 2.5f / kBounceSpan) {
        t -= 2.25f / kBounceSpan;
        return kBounceSlope * t * t + 0.9375f;
    }
    t -= 2.625f / kBounceSpan;
    return kBounceSlope * t * t + 0.984375f;
}

const std::pair<const char*, Ease> kNames[] = {
    {"Linear", Ease::Linear},   {"OutQuad", Ease::OutQuad},       {"InQuad", Ease::InQuad},
    {"InCubic", Ease::InCubic}, {"InOutCubic", Ease::InOutCubic}, {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack}, {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce},
};
}  // namespace

// Names match exactly, case included; an unknown one leaves `out` untouched.
bool parseEase(const std::string& name, Ease& out) {
    for (const auto& [n, e] : kNames)
        if (name == n) {
            out = e;
            return true;
        }
    return false;
}

float evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InQuad: return t * t;
        case Ease::InCubic: return t * t * t;
        case Ease::InOutCubic:
            if (t < 0.5f) return 4 * t * t * t;
            // Maps 0.5..1 to -1..0, so the cubic climbs from 0.5 to 1 and joins the first half,
            // where 4 * 0.125 = 0.5.
            t = 2 * t - 2;
            return 0.5f * t * t * t + 1;
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: t -= 1; return t * t * ((kBack + 1) * t + kBack) + 1;
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce:
            // The bounce run backwards and upside down; both halves give 0.5 in the middle.
            if (t < 0.5f) return 0.5f * (1 - outBounce(1 - 2 * t));
            return 0.5f * outBounce(2 * t - 1) + 0.5f;
    }
    return t;
}

float Curve::evaluate(float t) const {
    if (keys.empty()) return t;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& a = keys[i - 1];
        const CurveKey& b = keys[i];
        if (t > b.time) continue;
        const float span = b.time - a.time;
        if (span <= 0) return b.value;
        const float s = (t - a.time) / span;
        const float s2 = s * s, s3 = s2 * s;
        const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
        const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
        // Tangents are slopes per unit of time, while s runs 0..1 over the segment, hence the
        // factor span.
        return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
    }
    return keys.back().value;
}

}  // namespace engine
