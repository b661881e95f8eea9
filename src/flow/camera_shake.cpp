/*
 * While shaking time is left, each update moves the object by a random offset and takes the
 * frame's time off; the first update after that puts the object at its parent's centre once.
 */
#include "flow/camera_shake.h"

#include "engine/math/vec.h"
#include "engine/platform/random.h"
#include "engine/scene/fields.h"
#include "engine/time/clock.h"

namespace {

// Draws points from the surrounding cube until one lies in the ball, which about 52 in 100 do, so
// no direction is favoured.
engine::Vec3 insideUnitSphere() {
    for (;;) {
        const engine::Vec3 p{engine::random().range(-1.0f, 1.0f), engine::random().range(-1.0f, 1.0f),
                             engine::random().range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
    }
}

}  // namespace

void CameraShake::fields(engine::FieldVisitor& v) {
    v.field("shakeAmount", shakeAmount);
    v.field("decreaseFactor", decreaseFactor);
    v.field("shake", shake);
}

void CameraShake::update() {
    if (shake > 0) {
        i = 1;
        // The offsets add up from frame to frame.
        object().localPosition += insideUnitSphere() * shakeAmount;
        shake -= clock().delta * decreaseFactor;
    } else if (i) {
        shake = 0;
        object().localPosition = {};
        i = 0;
    }
}
