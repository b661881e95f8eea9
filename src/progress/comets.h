// The comets of the star field: switched on one by one at start, each then crossing the sky on
// its own, again and again.
#pragma once

#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace moonshift {

// The comets start switched off; each waits 0.1 s to 1 s (at random) after the one before.
class Comets : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Comets)
    void fields(engine::FieldVisitor& v) override;
    void start() override;

    std::vector<engine::Ref<engine::Object>> cometsGrp;

    static constexpr float kShortestWait = 0.1f;
    static constexpr float kLongestWait = 1.0f;

private:
    engine::Routine switchOnInTurn();
};

// One comet's flight: from where it stands, `travel` away over `duration` seconds, fading in and out
// with its tail, then a rest of restMin..restMax seconds and again from the start.
class CometFlight : public engine::Component {
public:
    MOONSHIFT_COMPONENT(CometFlight)
    void fields(engine::FieldVisitor& v) override;
    void start() override;

    engine::Vec3 travel{24, -6, 0};
    float duration = 3.5f;
    float restMin = 6;
    float restMax = 16;
    float firstRest = 0;  // before the first flight
    float peakAlpha = 0.85f;

private:
    engine::Vec3 home_;
    engine::Routine fly();
};

}  // namespace moonshift
