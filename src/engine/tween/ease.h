// Easing curves: the named ones, and a curve given as data (key frames with tangents).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class Ease { Linear, OutQuad, InQuad, InCubic, InOutCubic, InBack, OutBack, OutBounce, InOutBounce };

// Parses a scene-data name ("Linear", "OutQuad", ...); false when unknown.
bool parseEase(const std::string& name, Ease& out);
float evaluate(Ease ease, float t);

// A curve of key frames, evaluated with cubic Hermite segments between keys.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};
struct Curve {
    std::vector<CurveKey> keys;  // sorted by time
    float evaluate(float t) const;
};

// A named ease or a curve.
class Easing {
public:
    Easing(Ease e = Ease::OutQuad) : ease_(e) {}
    explicit Easing(std::shared_ptr<const Curve> curve) : curve_(std::move(curve)) {}
    float operator()(float t) const { return curve_ ? curve_->evaluate(t) : evaluate(ease_, t); }

private:
    Ease ease_ = Ease::OutQuad;
    std::shared_ptr<const Curve> curve_;
};

}  // namespace engine
