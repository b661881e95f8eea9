// Staggers a key-frame animation so that identical objects do not move in step.
#pragma once

#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace moonshift {

// The animator on the same object is off at first start and on again 0.1 to 4.8 s later.
class AnimatorDelay : public engine::Component {
public:
    MOONSHIFT_COMPONENT(AnimatorDelay)
    void start() override;

private:
    engine::Routine delayAnimator();
};

}  // namespace moonshift
