// The critically damped glide of one coordinate toward a target, one frame at a time.
#pragma once

namespace moonshift {

// Moves `current` toward `target` over about `smoothTime` seconds without overshooting, carrying
// `velocity` from frame to frame; `deltaTime` is the frame's length. No speed limit.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace moonshift
