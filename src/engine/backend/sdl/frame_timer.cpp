#include "engine/backend/sdl/frame_timer.h"

namespace engine::sdl {

float FrameTimer::next(std::uint64_t now) {
    // A counter that went backwards counts as no time.
    const std::uint64_t ticks = now > last_ ? now - last_ : 0;
    last_ = now;
    if (ticksPerSecond_ == 0) return 0;
    const double seconds = static_cast<double>(ticks) / static_cast<double>(ticksPerSecond_);
    return seconds > kLongestFrame ? kLongestFrame : static_cast<float>(seconds);
}

}  // namespace engine::sdl
