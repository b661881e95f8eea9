// Real seconds between frames from SDL's performance counter, clamped so a stall (a dragged
// window, a breakpoint) does not throw the game's timing forward.
#pragma once

#include <cstdint>

namespace engine::sdl {

constexpr float kLongestFrame = 0.1f;

class FrameTimer {
public:
    FrameTimer(std::uint64_t now, std::uint64_t ticksPerSecond) : last_(now), ticksPerSecond_(ticksPerSecond) {}
    // Seconds since the previous call (or since construction), in 0..kLongestFrame.
    float next(std::uint64_t now);

private:
    std::uint64_t last_;
    std::uint64_t ticksPerSecond_;
};

}  // namespace engine::sdl
